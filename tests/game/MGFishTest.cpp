// SPDX-License-Identifier: MIT
// The fishing game played through the real screens: the swing, the cast and its return, what the
// hook takes, the points on reeling in and the blinking fish's five seconds.
#include "MiniGame/MGFishScreen.h"
#include "engine/Director.h"
#include "support/GameFlow.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A practice round pushed over the title as Play would (the picker shows the fishing button only
// once scrolled), in play after its countdown.
MGFishScreen* startFishRound(GameHarness& h) {
    settle(h);
    Director::instance().pushScene(MGFishScreen::scene());
    h.frames(1);
    h.lookAtNewScreen();
    h.advance(MGRoundScreen::kCountdownSeconds + 0.05);
    auto* game = h.screen<MGFishScreen>();
    if (game) {
        EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    }
    return game;
}

// Where the hook is at a length along the line's present angle.
Vec2 alongLine(const MGFishScreen* game, float length) {
    double a = double(game->getAngle()) * M_PI / 180.0;
    return {float(270 - length * std::sin(a)), float(850 - length * std::cos(a))};
}

void cast(GameHarness& h) {
    h.tap(600, 700);
}

// Frames until the line is back at rest (at most `seconds`).
void untilBack(GameHarness& h, const MGFishScreen* game, double seconds = 6) {
    for (int f = 0; f < int(seconds * 60) && game->isCasting(); ++f)
        h.frames(1);
}

// Takes every creature the clock brought out of the water, so a test fish alone.
// (they stop swimming and wait far off the screen); `keep` stays where it is.
void clearWater(MGFishScreen* game, std::initializer_list<const Sprite*> keep = {}) {
    for (const Ptr<Sprite>& c : game->getCreatures()) {
        if (std::find(keep.begin(), keep.end(), c.get()) != keep.end()) continue;
        c->stopAllActions();
        c->setPosition(-1000, -1000);
    }
}

} // namespace

TEST(MGFishTest, TheLineSwingsBetweenItsLimitsAndTheHookHangsAtItsEnd) {
    GameHarness h;
    MGFishScreen* game = startFishRound(h);
    ASSERT_NE(game, nullptr);
    float lowest = 0, highest = 0;
    for (int f = 0; f < 60 * 8; ++f) {
        h.frames(1);
        lowest = std::min(lowest, game->getAngle());
        highest = std::max(highest, game->getAngle());
        Vec2 expected = alongLine(game, 200);
        ASSERT_NEAR(game->getHookPosition().x, expected.x, 0.01f);
        ASSERT_NEAR(game->getHookPosition().y, expected.y, 0.01f);
    }
    EXPECT_NEAR(highest, 40, 0.6f);
    EXPECT_NEAR(lowest, -60, 0.6f);
    EXPECT_FALSE(game->isCasting());
}

TEST(MGFishTest, ACastGoesOutAlongItsAngleToTheEdgeOfTheWaterAndComesBackEmpty) {
    GameHarness h;
    MGFishScreen* game = startFishRound(h);
    ASSERT_NE(game, nullptr);
    cast(h);
    ASSERT_TRUE(game->isCasting());
    const float angle = game->getAngle();
    float longest = 0;
    bool leftWater = false;
    for (int f = 0; f < 60 * 8 && game->isCasting(); ++f) {
        h.frames(1);
        EXPECT_EQ(game->getAngle(), angle) << "no swing while the line is out";
        longest = std::max(longest, game->getLineLength());
        Vec2 p = game->getHookPosition();
        leftWater = leftWater || p.x < 0 || p.x > 800 || p.y < 0;
        clearWater(game);
    }
    EXPECT_TRUE(leftWater);
    EXPECT_GT(longest, 600);
    EXPECT_FALSE(game->isCasting());
    EXPECT_EQ(game->getLineLength(), 200);
    EXPECT_EQ(game->getScore(), 0);
}

TEST(MGFishTest, ATapWhileTheLineIsOutDoesNothing) {
    GameHarness h;
    MGFishScreen* game = startFishRound(h);
    ASSERT_NE(game, nullptr);
    cast(h);
    h.advance(0.5);
    clearWater(game);
    float length = game->getLineLength();
    cast(h); // a second tap: the line goes on out at its own speed
    EXPECT_NEAR(game->getLineLength(), length + 2 * 300.0f / 60, 0.5f);
    untilBack(h, game);
    EXPECT_FALSE(game->isCasting());
    cast(h);
    EXPECT_TRUE(game->isCasting()) << "back at rest, the next tap casts";
}

TEST(MGFishTest, TheHookTakesOnlyTheFirstOfTwoCreaturesAndScoresItWhenItIsBack) {
    struct Case {
        int kind;
        int points;
    } cases[] = {
        {MGFishScreen::MGFISH_SURFACE, 2}, {MGFishScreen::MGFISH_OTHER, 5}, {MGFishScreen::MGFISH_CLAM, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameHarness h;
        MGFishScreen* game = startFishRound(h);
        ASSERT_NE(game, nullptr);
        cast(h);
        clearWater(game);
        Vec2 spot = alongLine(game, 350);
        Sprite* first = game->addCreature("fish_fish1.png", c.kind, spot);
        // The same picture, so the hook enters both boxes in the same frame.
        Sprite* second = game->addCreature("fish_fish1.png", MGFishScreen::MGFISH_CLAM, spot);
        for (int f = 0; f < 120 && !game->getHooked(); ++f) {
            clearWater(game, {first, second});
            h.frames(1);
        }
        ASSERT_EQ(game->getHooked(), first);
        EXPECT_EQ(game->getCreatures().back().get(), second) << "the second stays in the water";
        EXPECT_EQ(first->getRotation(), -45);
        EXPECT_EQ(game->getScore(), 0) << "nothing scores before the line is back";
        h.frames(1);
        EXPECT_EQ(first->getPosition(), game->getHookPosition()) << "it hangs on the hook";
        second->setPosition(-1000, -1000); // out of the way of the line coming back
        for (int f = 0; f < 6 * 60 && game->isCasting(); ++f) {
            clearWater(game);
            h.frames(1);
        }
        EXPECT_EQ(game->getScore(), c.points);
        EXPECT_EQ(game->getHooked(), nullptr);
    }
}

TEST(MGFishTest, ABlinkingFishGivesItsSecondsWhenHookedAndItsPointsWhenBack) {
    GameHarness h;
    MGFishScreen* game = startFishRound(h);
    ASSERT_NE(game, nullptr);
    cast(h);
    clearWater(game);
    Sprite* blinking =
        game->addCreature("fish_fish2.png", MGFishScreen::MGFISH_BLINKING, alongLine(game, 300));
    int time = game->getTimeLeft();
    for (int f = 0; f < 120 && !game->getHooked(); ++f) {
        time = game->getTimeLeft();
        clearWater(game, {blinking});
        h.frames(1);
    }
    ASSERT_EQ(game->getHooked(), blinking);
    // Five seconds at once (one fewer if the clock ticked in the same frame).
    EXPECT_GE(game->getTimeLeft(), time + 4);
    EXPECT_LE(game->getTimeLeft(), time + 5);
    EXPECT_EQ(game->getTimeLabel()->getString(), std::to_string(game->getTimeLeft()));
    EXPECT_EQ(game->getScore(), 0);
    for (int f = 0; f < 6 * 60 && game->isCasting(); ++f) {
        clearWater(game);
        h.frames(1);
    }
    EXPECT_EQ(game->getScore(), 5);
}

TEST(MGFishTest, FishComeTwoAfterAMultipleOfThreeAndClamsOnMultiplesOfEight) {
    GameHarness h;
    MGFishScreen* game = startFishRound(h);
    ASSERT_NE(game, nullptr);
    int fishSeconds = 0, clamSeconds = 0;
    std::vector<const Sprite*> before;
    for (const auto& c : game->getCreatures())
        before.push_back(c.get());
    while (game->getPhase() == MGRoundScreen::ROUND_PLAYING) {
        int t = game->getTimeLeft();
        while (game->getTimeLeft() == t && game->getPhase() == MGRoundScreen::ROUND_PLAYING)
            h.frames(1);
        t = game->getTimeLeft();
        for (const auto& c : game->getCreatures()) {
            if (std::find(before.begin(), before.end(), c.get()) != before.end()) continue;
            before.push_back(c.get());
            if (c->getTag() == MGFishScreen::MGFISH_CLAM) {
                EXPECT_EQ(t % 8, 0) << "a clam at " << t;
                ++clamSeconds;
            } else {
                EXPECT_EQ(t % 3, 2) << "a fish at " << t;
                EXPECT_EQ(c->getTag() == MGFishScreen::MGFISH_SURFACE, c->getPositionY() > 550);
                ++fishSeconds;
            }
        }
    }
    EXPECT_GT(fishSeconds, 0);
    EXPECT_GT(clamSeconds, 0);
    // The round is over: the line no longer moves.
    float angle = game->getAngle();
    h.advance(0.5);
    EXPECT_EQ(game->getAngle(), angle);
}
