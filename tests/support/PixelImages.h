// SPDX-License-Identifier: MIT
// Pictures a test works out pixel by pixel, so that every expected pixel can be checked by hand.
// Header-only: the engine and the game tests both use it.
#pragma once

#include "engine/Textures.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace salontest {

// A straight-alpha picture of w x h filled by fn(x, y), y from the top, as a PNG holds it.
template <class Fn> engine::Image makeImage(int w, int h, Fn fn) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = fn(x, y);
            uint8_t* p = &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return image;
}

// FNV-1a over a picture's bytes: a pin of every pixel in one number.
inline uint64_t pixelHash(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace salontest
