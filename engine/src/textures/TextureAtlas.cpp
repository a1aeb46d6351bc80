// SPDX-License-Identifier: MIT
#include "textures/TextureAtlas.h"

#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstring>

namespace engine {

// --- shelves ---

std::optional<int> ShelfPacker::takeFrom(Shelf& shelf, int w) {
    // First gap that is wide enough, filled from its left end: with gaps {0, 100} and {300, 724},
    // a box of 200 gets x = 300 and leaves {500, 524}.
    for (size_t i = 0; i < shelf.free.size(); ++i) {
        Span& gap = shelf.free[i];
        if (gap.w < w) continue;
        const int x = gap.x;
        gap.x += w;
        gap.w -= w;
        if (gap.w == 0) shelf.free.erase(shelf.free.begin() + std::ptrdiff_t(i));
        ++shelf.boxes;
        return x;
    }
    return std::nullopt;
}

std::optional<ShelfPacker::Place> ShelfPacker::insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The lowest shelf that is tall enough without wasting more than a quarter of its height;
    // an empty shelf takes anything up to its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.h < h) continue;
        // The quarter is an integer division: a shelf of 40 takes boxes 30 to 40 high, while one
        // of 29 would waste 11 and fits only if the shelf is empty.
        const bool fits = shelf.boxes == 0 || shelf.h - h <= shelf.h / 4;
        if (!fits || (best && best->h <= shelf.h)) continue;
        bool room = false;
        for (const Span& gap : shelf.free)
            room = room || gap.w >= w;
        if (room) best = &shelf;
    }
    if (!best) {
        if (usedHeight_ + h > height_) return std::nullopt;
        shelves_.push_back(Shelf{usedHeight_, h, {Span{0, width_}}, 0});
        usedHeight_ += h;
        best = &shelves_.back();
    }
    const std::optional<int> x = takeFrom(*best, w);
    if (!x) return std::nullopt; // cannot happen: the shelf was chosen for its room
    ++boxes_;
    return Place{*x, best->y};
}

void ShelfPacker::remove(int x, int y, int w) {
    // The shelf is found by the exact y that insert returned, so x, y and w must be those of the
    // box as placed. An unknown y or an empty shelf changes nothing.
    auto shelf = std::find_if(shelves_.begin(), shelves_.end(), [y](const Shelf& s) { return s.y == y; });
    if (shelf == shelves_.end() || shelf->boxes == 0) return;
    // Back into the gaps, joined with its neighbours.
    auto at = std::lower_bound(shelf->free.begin(), shelf->free.end(), x,
                               [](const Span& s, int value) { return s.x < value; });
    at = shelf->free.insert(at, Span{x, w});
    // Right neighbour first, then left: giving back {100, 50} between {0, 100} and {150, 874}
    // makes {100, 924}, then {0, 1024}. Left unjoined, the gaps would refuse a box wider than each
    // of them.
    if (at + 1 != shelf->free.end() && at->x + at->w == (at + 1)->x) {
        at->w += (at + 1)->w;
        shelf->free.erase(at + 1);
    }
    if (at != shelf->free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
        (at - 1)->w += at->w;
        shelf->free.erase(at);
    }
    --shelf->boxes;
    --boxes_;
    // Empty shelves at the top give their height back, so a page can take a taller shelf.
    while (!shelves_.empty() && shelves_.back().boxes == 0) {
        usedHeight_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

// --- pages ---

namespace {

struct Page {
    Texture2D* texture; // the page's own texture; its pictures hold it
    ShelfPacker shelves;
};

// Never destroyed: textures held by statics may outlive any other static.
std::vector<Page>& pages() {
    static auto* all = new std::vector<Page>();
    return *all;
}

// The result points into the vector, so it holds only until a page is added or erased.
Page* pageOf(Texture2D* texture) {
    for (Page& page : pages())
        if (page.texture == texture) return &page;
    return nullptr;
}

} // namespace

std::vector<uint8_t> TextureAtlas::withBorder(const uint8_t* rgba, int w, int h) {
    const int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
    std::vector<uint8_t> out(size_t(bw) * size_t(bh) * 4);
    for (int y = 0; y < bh; ++y) {
        // Clamping repeats the first and last rows in the border: for h = 2 the four output rows
        // read source rows 0, 0, 1, 1.
        const int sy = std::clamp(y - kBorder, 0, h - 1);
        const uint8_t* src = rgba + size_t(sy) * size_t(w) * 4;
        uint8_t* dst = out.data() + size_t(y) * size_t(bw) * 4;
        std::memcpy(dst + kBorder * 4, src, size_t(w) * 4);
        // The end pixels of each row fill its side borders; on the top and bottom border rows this
        // fills the corners too.
        for (int b = 0; b < kBorder; ++b) {
            std::memcpy(dst + b * 4, src, 4);
            std::memcpy(dst + (size_t(kBorder) + size_t(w) + size_t(b)) * 4, src + (size_t(w) - 1) * 4, 4);
        }
    }
    return out;
}

Ptr<Texture2D> TextureAtlas::add(const Image& premultiplied, const std::string& path) {
    const int w = premultiplied.width, h = premultiplied.height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        premultiplied.rgba.size() != size_t(w) * size_t(h) * 4)
        return nullptr;
    const int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
    Page* page = nullptr;
    std::optional<ShelfPacker::Place> place;
    for (Page& candidate : pages()) {
        place = candidate.shelves.insert(bw, bh);
        if (place) {
            page = &candidate;
            break;
        }
    }
    // The page list holds raw pointers, so this reference keeps a new page alive until the
    // picture's page_ shares it.
    Ptr<Texture2D> pageTexture;
    if (page) {
        pageTexture = page->texture;
    } else {
        pageTexture = Texture2D::createPage(kPageSide);
        if (!pageTexture) return nullptr;
        pages().push_back(Page{pageTexture.get(), ShelfPacker(kPageSide, kPageSide)});
        // Looked up after push_back, which may move every Page in the vector.
        page = &pages().back();
        place = page->shelves.insert(bw, bh);
        if (!place) return nullptr; // cannot happen: a picture of at most kMaxSide fits a new page
    }
    Ptr<Texture2D> t(new Texture2D());
    t->width_ = w;
    t->height_ = h;
    t->path_ = path;
    t->page_ = pageTexture;
    // The picture starts inside its border: a box at (66, 0) puts it at (67, 1).
    t->pageX_ = place->x + kBorder;
    t->pageY_ = place->y + kBorder;
    t->uploadIntoPage(premultiplied.rgba.data());
    return t;
}

void TextureAtlas::release(Texture2D* page, int x, int y, int w, int h) {
    (void)h;
    // Undoes the border added on placing: a picture at x = 67 and 64 wide gives back x = 66 and
    // width 66. The height is not needed, since y alone finds the shelf.
    if (Page* p = pageOf(page)) p->shelves.remove(x - kBorder, y - kBorder, w + 2 * kBorder);
}

void TextureAtlas::forgetPage(Texture2D* page) {
    // Called from the page's destructor; an entry left behind would have add use a dead texture.
    auto& all = pages();
    all.erase(std::remove_if(all.begin(), all.end(), [page](const Page& p) { return p.texture == page; }),
              all.end());
}

size_t TextureAtlas::pageCount() {
    return pages().size();
}

} // namespace engine
