// SPDX-License-Identifier: MIT
// Small pictures share pages: textures of 1024 x 1024 into which the texture cache packs every
// picture of at most 256 pixels a side as it loads. Sprites of pictures on one page, one blend
// and one shader are consecutive quads of one texture to the renderer, so a strip of icons,
// locks and coins, or a game's screen of blocks, is one draw call instead of one per picture.
//
// Each picture sits in its box with a border of one pixel copied from its own edge, so linear
// filtering at the picture's edge reads what clamping to the edge of a texture of its own would
// read, and never a neighbour. A picture's box is given back when its texture goes, and a page
// goes when its last picture does.
#pragma once

#include "engine/Textures.h"

#include <optional>
#include <vector>

namespace engine {

// Places boxes on a page in shelves (rows of one height, filled left to right). A box given back
// leaves a gap its shelf fills again; a shelf left empty takes any box up to its height, and the
// top shelf, once empty, gives its height back to the page.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}
    struct Place {
        int x = 0, y = 0;
    };
    std::optional<Place> insert(int w, int h);
    void remove(int x, int y, int w);
    bool empty() const { return boxes_ == 0; }
    int usedHeight() const { return usedHeight_; }

private:
    struct Span {
        int x, w;
    };
    struct Shelf {
        int y, h;
        std::vector<Span> free; // gaps, by x
        int boxes = 0;
    };
    static std::optional<int> takeFrom(Shelf& shelf, int w);
    int width_, height_;
    int usedHeight_ = 0;
    int boxes_ = 0;
    std::vector<Shelf> shelves_; // by y
};

class TextureAtlas {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMaxSide = 256; // larger pictures keep a texture of their own
    static constexpr int kBorder = 1;

    // A texture for a picture (premultiplied, row 0 at t = 0) on a page with room for it (a new
    // page when none has), or null for a picture too large to share.
    static Ptr<Texture2D> add(const Image& premultiplied, const std::string& path);
    // The picture's box is free again (its texture is going).
    static void release(Texture2D* page, int x, int y, int w, int h);
    // The page is going: forget it.
    static void forgetPage(Texture2D* page);
    static size_t pageCount(); // pages alive now
    // The picture with its border, premultiplied, row 0 first: (w + 2) x (h + 2) pixels.
    static std::vector<uint8_t> withBorder(const uint8_t* rgba, int w, int h);
};

} // namespace engine
