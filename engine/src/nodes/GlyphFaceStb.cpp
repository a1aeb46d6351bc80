// SPDX-License-Identifier: MIT
#include "engine/Base.h"
#include "nodes/GlyphFace.h"

#include <cmath>
#include <cstdio>

// The implementation is compiled here, private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {

// A font file is read whole; the bundled face is about 40 KiB.
constexpr long kMaxFontBytes = 64L << 20;

bool readFile(const std::string& path, std::vector<unsigned char>* bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char chunk[64 * 1024];
    size_t got;
    bool ok = true;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
        if (bytes->size() > size_t(kMaxFontBytes)) ok = false;
        if (!ok) break;
    }
    ok = ok && !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Metrics are rounded as FreeType rounds them for a scalable face, so that both rasterisers lay
// text out on the same lines: the ascender up, the line height to the nearest pixel.
class StbFace final : public GlyphFace {
public:
    std::vector<unsigned char> bytes; // stb_truetype reads the font in place
    stbtt_fontinfo info{};

    void setPixelSize(int pixels) override {
        scale_ = stbtt_ScaleForMappingEmToPixels(&info, float(pixels));
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        ascender_ = int(std::ceil(float(ascent) * scale_));
        lineHeight_ = int(std::lround(float(ascent - descent + lineGap) * scale_));
    }
    int ascender() const override { return ascender_; }
    int lineHeight() const override { return lineHeight_; }
    int advance(char32_t cp) override {
        int advanceWidth = 0, leftBearing = 0;
        stbtt_GetCodepointHMetrics(&info, int(cp), &advanceWidth, &leftBearing);
        return int(std::lround(float(advanceWidth) * scale_));
    }
    bool render(char32_t cp, GlyphBitmap* out) override {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, int(cp), scale_, scale_, &x0, &y0, &x1, &y1);
        out->width = std::max(0, x1 - x0);
        out->rows = std::max(0, y1 - y0);
        out->left = x0;
        out->top = -y0;
        out->advance = advance(cp);
        out->coverage.assign(size_t(out->width) * size_t(out->rows), 0);
        if (out->width > 0 && out->rows > 0)
            stbtt_MakeCodepointBitmap(&info, out->coverage.data(), out->width, out->rows, out->width, scale_,
                                      scale_, int(cp));
        return true;
    }

private:
    float scale_ = 0;
    int ascender_ = 0, lineHeight_ = 0;
};

} // namespace

std::unique_ptr<GlyphFace> openStbFace(const std::string& path) {
    auto face = std::make_unique<StbFace>();
    if (!readFile(path, &face->bytes)) {
        log("Label: cannot open the font file %s", path.c_str());
        return nullptr;
    }
    // stb_truetype trusts the tables it is given: only the bundled face is ever read, and a file
    // too short to hold a table directory is refused here.
    const int offset = face->bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        log("Label: cannot open the font file %s", path.c_str());
        return nullptr;
    }
    return face;
}

} // namespace engine
