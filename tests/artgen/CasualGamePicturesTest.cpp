// SPDX-License-Identifier: MIT
// The pictures of the sorting, tap and jump games, read back from the generated resources, fit
// the places the rounds give them: the top band reaches the screen's top edge, the tap game's
// things come up out of their tubes, the sorting tip shows the game's crates, and the jump game's
// blocks fill their columns.
#include "GeneratedPictures.h"
#include "engine/Textures.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using engine::Color4B;
using engine::Image;

namespace {

uint8_t alphaAt(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return image.pixel(x, y).a;
}

// Columns of a picture that hold at least one opaque pixel: its drawn width.
int drawnWidth(const Image& image) {
    int first = image.width, last = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y).a > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < first ? 0 : last - first + 1;
}

} // namespace

// The rounds centre the band at y 1110 (70 below the mini-games' top edge, 1180). Everything
// above the labels' row, up to the screen's top edge, must be band: a clear row there is where
// blocks and things showed above a bar that floated below the top.
TEST(CasualGamePictures, TheScoreBarCoversTheScreenAboveTheLabels) {
    std::optional<Image> bar = loadGenerated("minigame_scorebar.png");
    if (!bar) return;
    EXPECT_EQ(bar->width, 800);
    int clear = 0;
    for (int y = 1125; y < 1280; ++y) {
        int row = bar->height / 2 - (y - 1110) - 1;
        for (int x = 0; x < 800; ++x)
            if (alphaAt(*bar, x, row) < 255) ++clear;
    }
    EXPECT_EQ(clear, 0) << "pixels above the labels that the band does not cover";
}

// A thing starts 10 above its tube's centre and rises 100; its tube and the tube's front share
// the tube's centre. Down, a thing must be all but hidden inside the tube (the front covers it, or
// it shows only inside the opening); up, most of it must show above the front.
TEST(CasualGamePictures, TapThingsStayInsideTheirTubeUntilTheyRise) {
    std::optional<Image> front = loadGenerated("tap_halftube.png");
    std::optional<Image> tube = loadGenerated("tap_tube.png");
    if (!front || !tube) return;
    ASSERT_EQ(front->width, tube->width);
    ASSERT_EQ(front->height, tube->height);
    for (const char* name :
         {"tap_bomb.png", "tap_locked_object.png", "tap_object.png", "tap_coin.png", "tap_clock.png"}) {
        std::optional<Image> thing = loadGenerated(name);
        if (!thing) continue;
        // shown: a pixel of the thing the front does not cover; outside: one that also lies off
        // the tube, so it shows against the background
        auto count = [&](int rise, int* shownOut, int* outsideOut) {
            int drawn = 0, shown = 0, outside = 0;
            for (int ty = 0; ty < thing->height; ++ty)
                for (int tx = 0; tx < thing->width; ++tx) {
                    if (thing->pixel(tx, ty).a <= 128) continue;
                    ++drawn;
                    int dx = tx - thing->width / 2, dy = 10 + rise + thing->height / 2 - ty;
                    int px = front->width / 2 + dx, py = front->height / 2 - dy;
                    if (alphaAt(*front, px, py) >= 128) continue;
                    ++shown;
                    if (alphaAt(*tube, px, py) < 128) ++outside;
                }
            *shownOut = 100 * shown / std::max(drawn, 1);
            *outsideOut = 100 * outside / std::max(drawn, 1);
        };
        int shown = 0, outside = 0;
        count(0, &shown, &outside);
        EXPECT_LE(outside, 2) << name << ": per cent of it showing outside its tube while down";
        EXPECT_LE(shown, 15) << name << ": per cent of it showing while down";
        count(100, &shown, &outside);
        EXPECT_GE(shown, 50) << name << ": per cent of it showing while up";
    }
}

// The sorting tip's scene shows the crates the round shows ("sort_box.png"), not something else:
// a good share of it is the crate's own wood.
TEST(CasualGamePictures, TheSortingTipShowsTheGamesCrates) {
    std::optional<Image> box = loadGenerated("sort_box.png");
    std::optional<Image> tip = loadGenerated("sort_tip.png");
    if (!box || !tip) return;
    const Color4B wood = box->pixel(box->width / 2, box->height / 2 + 5); // between two slats
    ASSERT_EQ(wood.a, 255);
    int woodPixels = 0;
    for (int y = 0; y < tip->height; ++y)
        for (int x = 0; x < tip->width; ++x) {
            Color4B p = tip->pixel(x, y);
            if (p.a == 255 && std::abs(p.r - wood.r) <= 14 && std::abs(p.g - wood.g) <= 14 &&
                std::abs(p.b - wood.b) <= 14)
                ++woodPixels;
        }
    EXPECT_GE(woodPixels, 5000) << "the tip shows no crate";
}

// Blocks stand 70 apart in a row (the patterns lay them so), so each must fill its 70 without
// reaching into the next; the jumper bounces off them and is at least as wide as one.
TEST(CasualGamePictures, JumpBlocksFillTheirColumnAndTheJumperIsAsWideAsOne) {
    for (int n = 1; n <= 15; ++n) {
        std::optional<Image> block = loadGenerated("jump_tool" + std::to_string(n) + ".png");
        if (!block) continue;
        EXPECT_LE(block->width, 70) << n;
        EXPECT_GE(drawnWidth(*block), 64) << n;
    }
    if (std::optional<Image> jumper = loadGenerated("jump_character1.png")) {
        EXPECT_GE(drawnWidth(*jumper), 70);
        EXPECT_GE(jumper->height, 150);
    }
}
