// SPDX-License-Identifier: MIT
#include "engine/Files.h"
#include "engine/Nodes.h"
#include "nodes/GlyphFace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

namespace engine {

namespace {

// The bundled comic face stands in for the family name the game asks for; any other name
// falls back to a sans face of the machine.
constexpr const char* kComicFamily = "Comic Sans MS";
constexpr const char* kComicFile = "ComicNeue-Bold.otf";
constexpr const char* kFallbackFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool endsWithFontExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf";
}

// The file of the font the game names, or "" when the search paths have none.
std::string namedFontPath(const std::string& fontName) {
    FileUtils& files = FileUtils::instance();
    if (endsWithFontExtension(fontName)) return files.fullPathForFilename(fontName);
    if (fontName == kComicFamily) return files.fullPathForFilename(kComicFile);
    return "";
}

// One face per font file for the whole run (null for a file that is not a readable font).
GlyphFace* faceFor(const std::string& path) {
    static std::map<std::string, std::unique_ptr<GlyphFace>> faces;
    if (auto it = faces.find(path); it != faces.end()) return it->second.get();
    return (faces[path] = openGlyphFace(path)).get();
}

// The named font's face; when its file is missing or cannot be read (a damaged file), the first
// fallback face of the machine that opens, said once per font name.
GlyphFace* resolveFace(const std::string& fontName) {
    const std::string path = namedFontPath(fontName);
    if (!path.empty())
        if (GlyphFace* face = faceFor(path)) return face;
    for (const char* fallback : kFallbackFaces) {
        if (!FileUtils::instance().isFileExist(fallback)) continue;
        GlyphFace* face = faceFor(fallback);
        if (!face) continue;
        static std::set<std::string> warned;
        if (warned.insert(fontName).second) {
            if (path.empty())
                log("Label: font \"%s\" not found on the search paths; using %s", fontName.c_str(), fallback);
            else
                log("Label: font \"%s\" (%s) cannot be read; using %s", fontName.c_str(), path.c_str(),
                    fallback);
        }
        return face;
    }
    return nullptr;
}

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0)) { // bad lead byte or cut short
            out.push_back(U'?'); // a broken sequence shows as one replacement, not garbage
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

struct Line {
    std::vector<char32_t> glyphs;
    int width = 0;
};

int widthOf(GlyphFace* face, const std::vector<char32_t>& glyphs) {
    int w = 0;
    for (char32_t cp : glyphs)
        w += face->advance(cp);
    return w;
}

// Splits at newlines, then wraps each paragraph greedily at spaces to maxWidth (0: no wrap); a
// word wider than the line is broken between characters.
std::vector<Line> layoutLines(GlyphFace* face, const std::vector<char32_t>& text, int maxWidth) {
    std::vector<Line> lines;
    std::vector<std::vector<char32_t>> paragraphs(1);
    for (char32_t cp : text) {
        if (cp == U'\n')
            paragraphs.emplace_back();
        else if (cp != U'\r')
            paragraphs.back().push_back(cp);
    }
    for (const auto& paragraph : paragraphs) {
        if (maxWidth <= 0) {
            lines.push_back({paragraph, widthOf(face, paragraph)});
            continue;
        }
        Line current;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t end = i;
            while (end < paragraph.size() && paragraph[end] != U' ')
                ++end;
            std::vector<char32_t> word(paragraph.begin() + long(i), paragraph.begin() + long(end));
            int wordWidth = widthOf(face, word);
            int spaceWidth = current.glyphs.empty() ? 0 : face->advance(U' ');
            if (!current.glyphs.empty() && current.width + spaceWidth + wordWidth > maxWidth) {
                lines.push_back(current);
                current = Line{};
                spaceWidth = 0;
            }
            if (current.glyphs.empty() && wordWidth > maxWidth) {
                for (char32_t cp : word) {
                    int a = face->advance(cp);
                    if (!current.glyphs.empty() && current.width + a > maxWidth) {
                        lines.push_back(current);
                        current = Line{};
                    }
                    current.glyphs.push_back(cp);
                    current.width += a;
                }
            } else {
                if (spaceWidth) current.glyphs.push_back(U' ');
                current.glyphs.insert(current.glyphs.end(), word.begin(), word.end());
                current.width += spaceWidth + wordWidth;
            }
            i = end;
            while (i < paragraph.size() && paragraph[i] == U' ')
                ++i;
        }
        lines.push_back(current);
    }
    return lines;
}

// The glyphs' coverage spread by `radius` pixels in every direction, as white with alpha: each
// pixel takes the strongest coverage within the radius, softened over its last pixel so the
// ring's edge is as smooth as the glyphs'. A glyph's faint edge pixels count four times over, so
// the ring is solid right up to them and nothing of the background shows between.
Image outlineOf(const Image& glyphs, int radius) {
    const int w = glyphs.width, h = glyphs.height;
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const float weight =
                std::clamp(float(radius) + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (weight > 0) disc.push_back({dx, dy, weight});
        }
    Image ring = glyphs;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (const Tap& t : disc) {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                const float coverage = float(glyphs.rgba[(size_t(sy) * size_t(w) + size_t(sx)) * 4 + 3]);
                best = std::max(best, t.weight * std::min(255.0f, 4 * coverage));
                if (best >= 255) break;
            }
            ring.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = uint8_t(std::lround(best));
        }
    return ring;
}

} // namespace

Ptr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextAlignment alignment) {
    return make<Label>(text, fontName, fontSize, dimensions, alignment);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                 TextAlignment alignment) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize > 0 ? fontSize : 12;
    dimensions_ = dimensions;
    alignment_ = alignment;
    rebuildTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_ && (hasTexture() || text.empty())) return;
    text_ = text;
    rebuildTexture();
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == fontSize_) return;
    fontSize_ = size;
    rebuildTexture();
}

void Label::enableOutline(Color3B color, int width) {
    width = std::clamp(width, 0, 64);
    if (color == outlineColor_ && width == outlineWidth_) return;
    outlineColor_ = color;
    outlineWidth_ = width;
    rebuildTexture();
}

void Label::draw(const AffineTransform& t) {
    if (outline_) drawQuad(t, outline_, outlineColor_);
    Sprite::draw(t);
}

void Label::rebuildTexture() {
    outline_ = nullptr;
    GlyphFace* face = resolveFace(fontName_);
    if (!face) {
        log("Label: no font for \"%s\"; the label shows nothing", fontName_.c_str());
        setTexture(nullptr);
        setContentSize(dimensions_);
        return;
    }
    face->setPixelSize(int(std::lround(fontSize_)));
    const int ascender = face->ascender();
    const int lineHeight = std::max(1, face->lineHeight());
    const int maxWidth = int(std::ceil(dimensions_.width));
    std::vector<Line> lines = layoutLines(face, decodeUtf8(text_), maxWidth);

    int textWidth = maxWidth;
    if (textWidth <= 0)
        for (const Line& line : lines)
            textWidth = std::max(textWidth, line.width);
    int textHeight =
        dimensions_.height > 0 ? int(std::ceil(dimensions_.height)) : lineHeight * int(lines.size());
    if (textWidth <= 0 || textHeight <= 0) {
        // Nothing to show (empty text): no texture, but the label keeps a line's height.
        setTexture(nullptr);
        setContentSize(Size(float(std::max(textWidth, 0)), float(textHeight)));
        return;
    }
    // An outline needs room around the text.
    const int pad = outlineWidth_;
    const int width = textWidth + 2 * pad, height = textHeight + 2 * pad;

    // White glyphs with coverage as alpha: the sprite's colour tints them.
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        int x = pad + (alignment_ == TextAlignment::Left    ? 0
                       : alignment_ == TextAlignment::Right ? textWidth - line.width
                                                            : (textWidth - line.width) / 2);
        const int baseline = pad + ascender + int(l) * lineHeight;
        GlyphBitmap glyph;
        for (char32_t cp : line.glyphs) {
            if (!face->render(cp, &glyph)) continue;
            for (int row = 0; row < glyph.rows; ++row) {
                int py = baseline - glyph.top + row;
                if (py < 0 || py >= height) continue;
                for (int col = 0; col < glyph.width; ++col) {
                    int px = x + glyph.left + col;
                    if (px < 0 || px >= width) continue;
                    uint8_t coverage = glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(col)];
                    uint8_t& a = image.rgba[(size_t(py) * size_t(width) + size_t(px)) * 4 + 3];
                    a = std::max(a, coverage);
                }
            }
            x += glyph.advance;
        }
    }
    if (pad > 0) outline_ = Texture2D::createWithImage(outlineOf(image, pad));
    setTexture(Texture2D::createWithImage(std::move(image)));
}

} // namespace engine
