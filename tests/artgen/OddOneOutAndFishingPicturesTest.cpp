// SPDX-License-Identifier: MIT
// The odd-one-out cells and the fishing sea, read back from the generated resources: each odd
// picture is its kind's ordinary picture with one small change of shape (no badge, no turn, not
// a colour alone), and the fishing line hangs from a rod above the water.
#include "GeneratedPictures.h"

#include <string>

using engine::Color4B;
using engine::Image;

namespace {

int distance(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

} // namespace

// A cell is a tile of one flat colour with the object on it. What may differ between the two
// pictures of a kind is the object's outline (so the silhouettes differ, which a colour change
// alone would not do), by a small part of it (a turned or another object changes far more), and
// nowhere outside the object's box (a badge in the tile's corner is the old tell).
TEST(OddOneOutPictures, EachOddPictureIsANearTwinThatDiffersInShape) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        std::optional<Image> plain = loadGenerated("special_object" + std::to_string(n) + ".png");
        std::optional<Image> odd = loadGenerated("special_object" + std::to_string(n) + "_.png");
        if (!plain || !odd) continue;
        ASSERT_EQ(plain->width, odd->width);
        ASSERT_EQ(plain->height, odd->height);
        const int w = plain->width, h = plain->height;
        const Color4B tile = plain->pixel(14, h / 2);
        ASSERT_EQ(distance(tile, odd->pixel(14, h / 2)), 0) << "both on the same tile";
        // The object's box: the middle of the tile, clear of its rounded corners.
        const int lo = w / 8, hi = w - w / 8;
        int outside = 0, shapeA = 0, shapeB = 0, either = 0, onlyOne = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color4B a = plain->pixel(x, y), b = odd->pixel(x, y);
                const bool inBox = x >= lo && x < hi && y >= lo && y < hi;
                if (!inBox && distance(a, b) > 24) ++outside;
                if (!inBox) continue;
                const bool objectA = distance(a, tile) > 60, objectB = distance(b, tile) > 60;
                shapeA += objectA;
                shapeB += objectB;
                either += objectA || objectB;
                onlyOne += objectA != objectB;
            }
        EXPECT_EQ(outside, 0) << "pixels changed outside the object";
        ASSERT_GT(either, 0);
        const double share = double(onlyOne) / double(either);
        EXPECT_GE(share, 0.02) << "the silhouettes must differ, not only the colours";
        EXPECT_LE(share, 0.25) << "a near twin, not a turned or another picture";
        EXPECT_GT(shapeA, w * h / 8) << "the object fills its tile";
        (void)shapeB;
    }
}

namespace {

// A colour of open water or open sky: blue over red, the pastel sea's and sky's mark.
bool skyOrWater(Color4B c) {
    return c.b > c.r + 40 && c.b >= c.g;
}

} // namespace

// The line hangs from (270, 850) and a catch flies to (474, 765) (design points, y up): the rod's
// tip must be drawn at the first, above the water's surface, and something to land in at the
// second. Under the surface the sea has things in it, not only a gradient.
TEST(FishingPictures, TheLineHangsFromARodAboveTheWaterOverASeaWithThingsInIt) {
    std::optional<Image> back = loadGenerated("fish_back.png");
    if (!back) return;
    ASSERT_EQ(back->width, 800);
    ASSERT_EQ(back->height, 1280);
    auto at = [&](int x, int designY) { return back->pixel(x, 1280 - designY); };
    EXPECT_FALSE(skyOrWater(at(270, 850))) << "the rod's tip where the line begins";
    // Straight below the tip, open air first (the line swings in it), then the water.
    int surface = -1;
    for (int y = 849; y > 0 && surface < 0; --y) {
        Color4B c = at(270, y);
        if (skyOrWater(c) && c.g < 225 && c.r < 190) surface = y; // the sea is deeper than the sky
    }
    EXPECT_GT(surface, 630) << "above every fish (they swim up to about 630)";
    EXPECT_LT(surface, 800) << "well below the rod's tip";
    EXPECT_FALSE(skyOrWater(at(474, 755))) << "something in the boat where a catch lands";

    // Under water, away from the boat: pixels that stand out from their row's usual colour.
    long detail = 0, total = 0;
    for (int y = 130; y < 620; y += 2) {
        const Color4B row = at(330, y); // open water at every height
        for (int x = 0; x < 800; x += 2) {
            const Color4B c = at(x, y);
            ++total;
            detail += distance(c, row) > 60;
        }
    }
    const double share = double(detail) / double(total);
    EXPECT_GE(share, 0.08) << "weeds, coral, light and bubbles in the sea";
}
