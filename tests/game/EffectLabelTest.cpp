// SPDX-License-Identifier: MIT
// The labels that rise where a tap or a catch scored: readable against the games' own
// backgrounds, and never over the score, clock or target bars.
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

constexpr float kPanelBottom = 1180 - 155 - 65; // the target panel, 130 high at top - 155
constexpr float kScoreBarBottom = 1180 - 70 - 55;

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

// The tap game's middle top tube puts its label right under the target panel: at its largest
// and highest it must still end below the panel, while a tube further down keeps the rules' rise.
TEST(EffectLabelTest, TapLabelsRiseBelowTheTargetPanel) {
    GameHarness h;
    auto* game = startRound<MGTapScreen>(h, MGTapScreen::kIndex + 1, UNLOCK_ROUND);
    ASSERT_NE(game, nullptr);
    struct Case {
        int tube;
        float ceiling; // the lowest bar over the label
        bool fullRise;
    } cases[] = {{7, kPanelBottom, false}, {6, kScoreBarBottom, false}, {4, kPanelBottom, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tube);
        h.advance(2.1); // every thing of earlier ticks has gone
        for (int tries = 0; game->getHoles()[c.tube] == 0 && tries < 40; ++tries)
            game->popUp(MGTapScreen::MGTAP_OBJECT);
        ASSERT_NE(game->getHoles()[c.tube], 0);
        Label* label = nullptr;
        for (int taps = 0; taps < 2 && !label; ++taps) { // a locked thing speaks at its second tap
            Vec2 p = MGTapScreen::tubePosition(c.tube);
            h.tap(p.x, p.y);
            for (const Ptr<Node>& child : game->getChildren())
                if (auto* l = dynamic_cast<Label*>(child.get()); l && l->getZOrder() == 7) label = l;
        }
        ASSERT_NE(label, nullptr);
        Ptr<Node> keep(label);
        const float startY = label->getPositionY();
        float highest = 0;
        for (int f = 0; f < 28 && label->getParent(); ++f) {
            highest = std::max(highest, label->getBoundingBox().getMaxY());
            h.frames(1);
        }
        EXPECT_LE(highest, c.ceiling);
        EXPECT_GT(highest, startY);
        const float rulesStart = 562.0f + 227.0f * float(c.tube / 3);
        if (c.fullRise) { // it rose a frame or two during the tap
            EXPECT_NEAR(startY, rulesStart, 50.0f / 30 * 2) << "a label with room keeps the rules' place";
        }
    }
}

// The fishing game's catch label starts by the rod, at (300, 800), and rises 250; in a reporting
// round it stops under the target panel, in practice under the score bar. A time label at a
// fish deep in the sea keeps its whole rise.
TEST(EffectLabelTest, FishingLabelsStopBelowTheBarsOverThem) {
    for (bool reporting : {true, false}) {
        GameHarness h;
        settle(h);
        // Pushed over the title as Play would (the picker shows the fishing button only once
        // scrolled); the flag makes it an unlock round.
        g_isGameForUnlock = reporting;
        Director::instance().pushScene(MGFishScreen::scene());
        h.frames(1);
        auto* game = h.screen<MGFishScreen>();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->isReportingRound(), reporting);
        const float ceiling = reporting ? kPanelBottom : kScoreBarBottom;
        Ptr<Label> catchLabel = EffectLabel::create("+10", 50, {0, 128, 0});
        const Size s = catchLabel->getContentSize();
        MGRoundScreen::RisePath path = game->risePathBelowHud({300, 800}, 250, s);
        EXPECT_LE(path.start.y + path.rise + s.height / 2, ceiling);
        EXPECT_GE(path.rise, 125.0f);
        EXPECT_LE(path.start.y, 800.0f);
        MGRoundScreen::RisePath deep = game->risePathBelowHud({420, 400}, 200, s);
        EXPECT_EQ(deep.start, Vec2(420, 400));
        EXPECT_EQ(deep.rise, 200.0f);
    }
}
