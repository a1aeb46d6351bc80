// SPDX-License-Identifier: MIT
// The labels that rise where a tap or a catch scored: readable against the games' own
// backgrounds.
#include "MiniGame/EffectLabel.h"

#include "GameState.h"
#include "MiniGame/MGFishScreen.h"
#include "MiniGame/MGTapScreen.h"
#include "engine/Director.h"
#include "support/GameFlow.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Straight RGB of a premultiplied pixel drawn over an opaque background.
Color3B rgbAt(const std::vector<uint8_t>& px, int w, int x, int y) {
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

} // namespace

// Every label colour the games use, on the picture it rises over: the pixels two points outside
// every pixel the glyphs cover by a quarter or more (what the eye sees beside each stroke) must
// stand at 4.5 : 1 or more from the glyphs' colour.
TEST(EffectLabelTest, EveryRisingLabelReadsAtFourAndAHalfToOneOnItsGamesBackground) {
    GameHarness h(GameHarness::fullFrame());
    ASSERT_TRUE(h.started()) << h.error();
    struct Case {
        const char* background;
        const char* text;
        Color3B colour;
        Vec2 at;
    } cases[] = {
        {"special_back.png", "40", {255, 255, 0}, {399, 789}},
        {"special_back.png", "200", {255, 255, 0}, {132, 562}},
        {"special_back.png", "- 5s", {255, 0, 255}, {666, 562}},
        {"special_back.png", "+ 5s", {0, 255, 255}, {399, 562}},
        {"fish_back.png", "+10", {0, 128, 0}, {300, 820}},
        {"fish_back.png", "+5s", {0, 128, 0}, {420, 300}},
        {"fish_back.png", "+2", {0, 128, 0}, {200, 560}},
    };
    constexpr int kW = 400, kH = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.background) + " " + c.text);
        Ptr<Sprite> back = Sprite::create(c.background);
        ASSERT_TRUE(back->hasTexture());
        back->setPosition(400 - (c.at.x - kW / 2), 640 - (c.at.y - kH / 2));
        Ptr<Label> label = EffectLabel::create(c.text, 60, c.colour);
        label->setPosition(kW / 2, kH / 2);
        Ptr<RenderTexture> shown = RenderTexture::create(kW, kH);
        shown->beginWithClear(0, 0, 0, 1);
        back->visit();
        label->visit();
        shown->end();
        // Where the glyphs are: the same text without its ring, alone.
        Ptr<Label> glyphs = Label::create(c.text, "Comic Sans MS", 60);
        glyphs->setPosition(kW / 2, kH / 2);
        Ptr<RenderTexture> mask = RenderTexture::create(kW, kH);
        mask->beginWithClear(0, 0, 0, 0);
        glyphs->visit();
        mask->end();
        const std::vector<uint8_t> px = shown->readPixels(), m = mask->readPixels();
        auto inGlyph = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < kW && y < kH && m[(size_t(y) * kW + size_t(x)) * 4 + 3] >= 64;
        };
        auto near = [&](int x, int y, int r) {
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (inGlyph(x + dx, y + dy)) return true;
            return false;
        };
        int ring = 0, weak = 0;
        double worst = 21;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!near(x, y, 2) || near(x, y, 1)) continue;
                ++ring;
                const double k = EffectLabel::contrast(c.colour, rgbAt(px, kW, x, y));
                worst = std::min(worst, k);
                if (k < 4.5) ++weak;
            }
        ASSERT_GT(ring, 100);
        EXPECT_EQ(weak, 0) << "of " << ring << " pixels beside the glyphs; the worst at " << worst << " : 1";
    }
}
