// SPDX-License-Identifier: MIT
// The shape a desktop window gives the game's frame: the centred box and the size a resized
// window takes.
#include "engine/Platform.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FrameShape, TheFrameIsTheLargestCentredBoxOfTheShape) {
    struct Case {
        int outerWidth, outerHeight;
        FrameBox expected;
    } cases[] = {
        {450, 720, {0, 0, 450, 720}},      // already the shape: filled
        {1920, 1080, {622, 0, 675, 1080}}, // a wide screen: pillars beside the frame
        {500, 1200, {0, 200, 500, 800}},   // a tall one: bands above and below
        {451, 720, {0, 0, 451, 720}},      // within a pixel of the shape: filled, nothing left over
        {0, 720, {0, 0, 0, 0}},            // nothing to draw in
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredFrameBox(c.outerWidth, c.outerHeight, 800, 1280), c.expected)
            << c.outerWidth << " x " << c.outerHeight;
}

TEST(FrameShape, AResizedWindowTakesTheShapeAgainLedByTheSideThatChangedMore) {
    struct Case {
        Size before, requested, limit, expected;
    } cases[] = {
        {{450, 720}, {600, 720}, {}, {600, 960}},          // the width dragged: the height follows
        {{450, 720}, {450, 960}, {}, {600, 960}},          // the height dragged: the width follows
        {{450, 720}, {900, 600}, {}, {900, 1440}},         // the width changed more
        {{450, 720}, {900, 600}, {1024, 768}, {480, 768}}, // ... but the display is 768 high
        {{450, 720}, {40, 30}, {}, {200, 320}},            // never below the smallest window
        {{375, 600}, {375, 600}, {1024, 768}, {375, 600}}, // already the shape: kept
    };
    for (const Case& c : cases) {
        Size kept = keptShapeOnResize(c.before, c.requested, c.limit, 800, 1280);
        EXPECT_EQ(kept, c.expected) << c.requested.width << " x " << c.requested.height << " gave "
                                    << kept.width << " x " << kept.height;
    }
}
