// SPDX-License-Identifier: MIT
// The font rasteriser behind Label: metrics, advances and coverage bitmaps of one font file at
// one pixel size. Two implementations: FreeType (the desktop) and the header-only stb_truetype
// (the browser build). SALON_STB_CODECS picks the one labels use; the desktop compiles both so
// that tests can hold them to the same text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One glyph's coverage (0..255), rows top first, placed relative to the pen on the baseline:
// its top-left pixel is at (pen + left, baseline - top).
struct GlyphBitmap {
    int width = 0, rows = 0;
    int left = 0, top = 0;
    int advance = 0; // whole pixels to the next pen position
    std::vector<uint8_t> coverage;
};

class GlyphFace {
public:
    virtual ~GlyphFace() = default;
    // The em square becomes `pixels` pixels high.
    virtual void setPixelSize(int pixels) = 0;
    virtual int ascender() const = 0;   // whole pixels above the baseline
    virtual int lineHeight() const = 0; // whole pixels from one baseline to the next
    virtual int advance(char32_t cp) = 0;
    // False when the face cannot draw cp (the label skips it).
    virtual bool render(char32_t cp, GlyphBitmap* out) = 0;
};

// Null, with a log line, when the file is missing or not a font the rasteriser reads.
std::unique_ptr<GlyphFace> openFreeTypeFace(const std::string& path);
std::unique_ptr<GlyphFace> openStbFace(const std::string& path);

inline std::unique_ptr<GlyphFace> openGlyphFace(const std::string& path) {
#if defined(SALON_STB_CODECS) || defined(SALON_WEB)
    return openStbFace(path);
#else
    return openFreeTypeFace(path);
#endif
}

} // namespace engine
