// SPDX-License-Identifier: MIT
// The station pictures, read back from the generated resources, fit together the way the
// stations lay them: the hand and the close-up finger leave bare skin where the nail pane lays
// its nail, every necklace's pendant shows above the neckline of every dress, and no hair style
// has a hole through which the room behind her shows.
#include "GeneratedPictures.h"
#include "engine/Textures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using engine::Image;

namespace {

std::string numbered(const char* format, int a, int b = 0) {
    char name[128];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

uint8_t alphaAt(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return image.pixel(x, y).a;
}

bool sameSkin(engine::Color4B a, engine::Color4B b) {
    return a.a == 255 && b.a == 255 && std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 &&
           std::abs(a.b - b.b) <= 6;
}

} // namespace

// The nail pane lays the whole nail (240 x 320 around design (400, 628), a quarter of that on the
// hand) over the finger, so any nail drawn into the finger would show round the smaller shapes
// as a second nail, and round every polish.
TEST(StationPictures, FingersAreBareSkinWhereTheNailGoes) {
    // The close-up finger is 600 x 1280 at (370, 640): picture x = design x - 70, and the rows
    // run down from design y 1280. The finger's skin is shaded top to bottom, so each pixel
    // under the nail is compared with the skin of its own row beside the nail.
    if (std::optional<Image> finger = loadGenerated("nailsalon_finger.png")) {
        int wrong = 0;
        for (int y = 1280 - 788; y < 1280 - 468; ++y)
            for (int x = 400 - 120 - 70; x < 400 + 120 - 70; ++x)
                if (!sameSkin(finger->pixel(x, y), finger->pixel(185, y))) ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels of the close-up finger under the nail are not its skin";
    }

    // On the hand (800 x 1280 at (400, 640)) each pane sits at its point, turned by its angle and
    // scaled 0.25, so its nail box is 60 x 80 round these centres.
    struct Nail {
        double x, y, angle;
    };
    const Nail nails[] = {{202, 504, -30}, {313, 769, -10}, {433, 841, 0}, {551, 779, 10}, {618, 658, 6}};
    std::optional<Image> hand = loadGenerated("nailsalon_hand.png");
    if (!hand) return;
    for (const Nail& n : nails) {
        double a = n.angle * M_PI / 180;
        // along the finger (towards its tip) and across it, in design space (y up)
        double upX = std::sin(a), upY = std::cos(a), acrossX = std::cos(a), acrossY = -std::sin(a);
        auto at = [&](double across, double up) {
            double x = n.x + across * acrossX + up * upX, y = n.y + across * acrossY + up * upY;
            return hand->pixel(int(std::lround(x)), int(std::lround(1280 - y)));
        };
        engine::Color4B skin = at(0, -70); // further down the same finger
        int wrong = 0;
        for (int up = -40; up <= 40; up += 2)
            for (int across = -30; across <= 30; across += 2)
                if (!sameSkin(at(across, up), skin)) ++wrong;
        EXPECT_EQ(wrong, 0) << "the finger under the nail at (" << n.x << ", " << n.y << ") is not bare skin";
    }
}

// The dresses lie over the necklaces (the rules' z-orders), so a pendant is worth winning only if
// it hangs where no dress covers it.
TEST(StationPictures, EveryPendantShowsAboveEveryNeckline) {
    for (int n = 1; n <= 6; ++n) {
        std::optional<Image> necklace = loadGenerated(numbered("dress_necklace%d.png", n));
        if (!necklace) continue;
        // the pendant: the necklace's pixels in the lower half of its extent
        int top = necklace->height, bottom = -1;
        for (int y = 0; y < necklace->height; ++y)
            for (int x = 0; x < necklace->width; ++x)
                if (necklace->pixel(x, y).a >= 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, top) << "necklace " << n << " is empty";
        int pendantTop = (top + bottom) / 2;
        for (int d = 1; d <= 7; ++d) {
            std::optional<Image> dress = loadGenerated(numbered("dress_dress%d.png", d));
            if (!dress) continue;
            ASSERT_EQ(dress->width, necklace->width);
            ASSERT_EQ(dress->height, necklace->height);
            int pendant = 0, shown = 0;
            for (int y = pendantTop; y <= bottom; ++y)
                for (int x = 0; x < necklace->width; ++x)
                    if (necklace->pixel(x, y).a >= 128) {
                        ++pendant;
                        if (dress->pixel(x, y).a < 128) ++shown;
                    }
            EXPECT_GE(shown, pendant * 0.8) << "necklace " << n << " under dress " << d << ": " << shown
                                            << " of " << pendant << " pendant pixels show";
        }
    }
}

// A hole in the hair is a clear patch that the hair surrounds: the clear pixels not connected to
// the picture's edge. The face shows through one such hole on purpose; a hole over a clear pixel of
// the body picture (no face, neck or cape under it) lets the room behind her show.
TEST(StationPictures, HairStylesHaveNoHoles) {
    std::optional<Image> body = loadGenerated("haircolor_body.png");
    if (!body) return;
    for (int style = 1; style <= 7; ++style)
        for (int colour = 1; colour <= 4; ++colour) {
            std::optional<Image> hair = loadGenerated(numbered("haircolor_hair%d_%d.png", style, colour));
            if (!hair) continue;
            ASSERT_EQ(hair->width, body->width);
            ASSERT_EQ(hair->height, body->height);
            int w = hair->width, h = hair->height;
            // flood the clear pixels from the edge
            std::vector<uint8_t> outside(size_t(w) * h, 0);
            std::vector<int> todo;
            auto visit = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= w || y >= h) return;
                size_t i = size_t(y) * w + x;
                if (outside[i] || alphaAt(*hair, x, y) >= 128) return;
                outside[i] = 1;
                todo.push_back(int(i));
            };
            for (int x = 0; x < w; ++x) {
                visit(x, 0);
                visit(x, h - 1);
            }
            for (int y = 0; y < h; ++y) {
                visit(0, y);
                visit(w - 1, y);
            }
            while (!todo.empty()) {
                int i = todo.back();
                todo.pop_back();
                int x = i % w, y = i / w;
                visit(x + 1, y);
                visit(x - 1, y);
                visit(x, y + 1);
                visit(x, y - 1);
            }
            int holes = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (!outside[size_t(y) * w + x] && alphaAt(*hair, x, y) < 128 &&
                        alphaAt(*body, x, y) < 128)
                        ++holes;
            // a few pixels of smoothing where two outlines meet are not a hole a child sees
            EXPECT_LT(holes, 20) << "style " << style << " colour " << colour << ": " << holes
                                 << " pixels of the room show through the hair";
        }
}

// The dressing room is also the spa's and the hair station's room, whose customers are seen from
// the shoulders up: whatever lies on its floor shows round their shoulders. So the floor, from the
// skirting (design y 305) down, is level across the room: each row's middle looks like its sides.
TEST(StationPictures, TheDressingRoomFloorIsLevelAcrossTheRoom) {
    std::optional<Image> room = loadGenerated("dress_back.png");
    if (!room) return;
    auto lightness = [&](int x0, int row) {
        double sum = 0;
        for (int x = x0; x < x0 + 24; ++x) {
            engine::Color4B p = room->pixel(x, row);
            sum += p.r + p.g + p.b;
        }
        return sum / (3 * 24);
    };
    int uneven = 0;
    for (int y = 10; y < 290; y += 4) {
        int row = 1280 - y;
        double side = (lightness(130, row) + lightness(646, row)) / 2;
        for (int x0 : {230, 388, 546})
            if (std::abs(lightness(x0, row) - side) > 8) ++uneven;
    }
    EXPECT_EQ(uneven, 0) << "places on the floor that stand out from the floor beside them";
}

// The furnishing screen lays the hall's picture as it is and blinks its hint arrow (142 x 120 at
// design (270, 950)) beside the first tool button: the wall there is bare, with no mirror, window or
// shelf under the arrow. Their frames are gold, white and wood; the wallpapers are none of these.
TEST(StationPictures, TheFurnishingHintArrowBlinksOnBareWall) {
    for (int hall = 1; hall <= 4; ++hall) {
        std::optional<Image> room = loadGenerated(numbered("hall%d.png", hall));
        if (!room) continue;
        int framed = 0;
        for (int y = 1280 - 1010; y < 1280 - 890; ++y)
            for (int x = 199; x < 341; ++x) {
                engine::Color4B p = room->pixel(x, y);
                bool gold = p.r > 230 && p.g > 160 && p.g < 220 && p.b < 130;
                bool white = p.r > 248 && p.g > 248 && p.b > 248;
                bool wood =
                    std::abs(p.r - 0xD9) < 12 && std::abs(p.g - 0x9A) < 12 && std::abs(p.b - 0x6C) < 12;
                if (gold || white || wood) ++framed;
            }
        EXPECT_LT(framed, 20) << "hall " << hall << ": pixels of furnishing under the hint arrow";
    }
}
