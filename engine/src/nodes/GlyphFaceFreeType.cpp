// SPDX-License-Identifier: MIT
#include "engine/Base.h"
#include "nodes/GlyphFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {

// Draws glyphs through FreeType behind the GlyphFace interface. One library handle, started on
// first use and never retried after a failure, serves every face opened here. A face needs its
// pixel size set before metrics or glyphs are read, and each load overwrites the face's single
// glyph slot.
FT_Library freeTypeLibrary() {
    static FT_Library library = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&library) != 0) {
            log("Label: FreeType does not start");
            library = nullptr;
        }
    }
    return library;
}

class FreeTypeFace final : public GlyphFace {
public:
    // Takes ownership of the face; the destructor releases it.
    explicit FreeTypeFace(FT_Face face) : face_(face) {}
    ~FreeTypeFace() override { FT_Done_Face(face_); }

    // A width of 0 tells FreeType to use the same value as the height.
    void setPixelSize(int pixels) override { FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels)); }
    // FreeType gives these metrics in 1/64 pixel, so the shift drops the fraction: 850 becomes 13.
    int ascender() const override { return int(face_->size->metrics.ascender >> 6); }
    int lineHeight() const override { return int(face_->size->metrics.height >> 6); }
    int advance(char32_t cp) override {
        if (FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) != 0) return 0;
        return int(face_->glyph->advance.x >> 6);
    }
    bool render(char32_t cp, GlyphBitmap* out) override {
        if (FT_Load_Char(face_, cp, FT_LOAD_RENDER) != 0) return false;
        const FT_GlyphSlot g = face_->glyph;
        const FT_Bitmap& bm = g->bitmap;
        out->width = int(bm.width);
        out->rows = int(bm.rows);
        out->left = g->bitmap_left;
        out->top = g->bitmap_top;
        out->advance = int(g->advance.x >> 6);
        out->coverage.resize(size_t(bm.width) * bm.rows);
        // Rows in FreeType's buffer are pitch bytes apart, which can be more than the width; the
        // copy packs them without gaps.
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col)
                out->coverage[size_t(row) * bm.width + col] = bm.buffer[long(row) * bm.pitch + long(col)];
        return true;
    }

private:
    FT_Face face_;
};

} // namespace

std::unique_ptr<GlyphFace> openFreeTypeFace(const std::string& path) {
    FT_Library library = freeTypeLibrary();
    if (!library) return nullptr;
    FT_Face face = nullptr;
    // Index 0 picks the first face in the file.
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        log("Label: cannot open the font file %s", path.c_str());
        return nullptr;
    }
    return std::make_unique<FreeTypeFace>(face);
}

} // namespace engine
