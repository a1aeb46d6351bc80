// SPDX-License-Identifier: MIT
// The tap game played through the real screens: what each kind of thing does when tapped, the
// locked object's two taps, a bomb near the end of the clock, which tube a tap goes to, and
// which kinds each second may bring.
#include "MiniGame/MGTapScreen.h"
#include "support/GameFlow.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;

namespace {

MGTapScreen* startTapRound(GameHarness& h, ROUND_KIND kind = PRACTICE_ROUND) {
    return startRound<MGTapScreen>(h, MGTapScreen::kIndex + 1, kind);
}

void tapTube(GameHarness& h, int tube) {
    Vec2 p = MGTapScreen::tubePosition(tube);
    h.tap(p.x, p.y);
}

// Lets the next clock tick pass and then stops, so a test starts between two ticks.
void toJustAfterATick(GameHarness& h, MGTapScreen* game) {
    int t = game->getTimeLeft();
    while (game->getTimeLeft() == t)
        h.frames(1);
}

// A tube with nothing in it, after the things of the last tick have been placed.
int freeTube(const MGTapScreen* game) {
    for (int i = 0; i < MGTapScreen::kTubeCount; ++i)
        if (game->getHoles()[i] == 0) return i;
    return -1;
}

} // namespace

TEST(MGTapTest, EachKindOfThingScoresOrMovesTheClockWhenTapped) {
    struct Case {
        int kind;
        int points;
        int seconds;
    } cases[] = {
        {MGTapScreen::MGTAP_OBJECT, 40, 0},
        {MGTapScreen::MGTAP_COIN, 200, 0},
        {MGTapScreen::MGTAP_CLOCK, 0, 5},
        {MGTapScreen::MGTAP_BOMB, 0, -5},
    };
    GameHarness h;
    MGTapScreen* game = startTapRound(h);
    ASSERT_NE(game, nullptr);
    for (const Case& c : cases) {
        toJustAfterATick(h, game);
        int tube = game->popUp(c.kind);
        ASSERT_GE(tube, 0);
        int score = game->getScore(), time = game->getTimeLeft();
        tapTube(h, tube);
        EXPECT_EQ(game->getScore() - score, c.points) << "kind " << c.kind;
        EXPECT_EQ(game->getTimeLeft() - time, c.seconds) << "kind " << c.kind;
        EXPECT_EQ(game->getHoles()[tube], c.kind + 1) << "tapped: no further taps";
        // Tapping it again while it bounces is not claimed and changes nothing.
        tapTube(h, tube);
        EXPECT_EQ(game->getScore() - score, c.points);
        h.advance(0.45);
        EXPECT_EQ(game->getHoles()[tube], 0) << "the bounce ends and frees the tube";
    }
}

TEST(MGTapTest, ALockedObjectScoresOnlyOnItsSecondTapWhileItIsUp) {
    GameHarness h;
    MGTapScreen* game = startTapRound(h);
    ASSERT_NE(game, nullptr);
    toJustAfterATick(h, game);
    int tube = game->popUp(MGTapScreen::MGTAP_LOCKED);
    tapTube(h, tube);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getHoles()[tube], 106);
    EXPECT_EQ(h.describe()["tubes"][tube]["kind"], "unlocked");
    tapTube(h, tube);
    EXPECT_EQ(game->getScore(), 100);

    // One that sinks before its second tap scores nothing.
    toJustAfterATick(h, game);
    int other = game->popUp(MGTapScreen::MGTAP_LOCKED);
    const Sprite* sinking = game->getThings().back();
    tapTube(h, other);
    int before = game->getScore();
    h.advance(2.0);
    EXPECT_EQ(game->getScore(), before);
    for (const auto& thing : game->getThings())
        EXPECT_NE(thing.get(), sinking) << "its show is over";
}

TEST(MGTapTest, NothingUpInATubeIsNotClaimed) {
    GameHarness h;
    MGTapScreen* game = startTapRound(h);
    ASSERT_NE(game, nullptr);
    toJustAfterATick(h, game);
    int tube = freeTube(game);
    ASSERT_GE(tube, 0);
    auto holes = game->getHoles();
    tapTube(h, tube);
    EXPECT_EQ(game->getHoles(), holes);
    EXPECT_EQ(game->getScore(), 0);
}

TEST(MGTapTest, ABombWithThreeSecondsLeftEndsTheRoundAtTheNextTick) {
    GameHarness h;
    MGTapScreen* game = startTapRound(h);
    ASSERT_NE(game, nullptr);
    while (game->getTimeLeft() != 3)
        h.frames(1);
    int tube = game->popUp(MGTapScreen::MGTAP_BOMB);
    tapTube(h, tube);
    EXPECT_EQ(game->getTimeLeft(), -2);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING) << "the bomb itself ends nothing";
    h.advance(1.0);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    EXPECT_FALSE(game->isTouchEnabled());
}

TEST(MGTapTest, ATapOnABorderBetweenTubesGoesToTheLowerIndex) {
    struct Case {
        Vec2 point;
        int tube;
    } cases[] = {
        {{-1, 299}, 0},  {{266, 400}, 0},     {{266.5f, 400}, 1}, // between columns 0 and 1
        {{533, 400}, 1}, {{533.5f, 400}, 2},  {{100, 526}, 0},     {{100, 526.5f}, 3},  {{266, 526}, 0},
        {{800, 980}, 8}, {{100, 298.9f}, -1}, {{100, 980.1f}, -1}, {{800.1f, 400}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MGTapScreen::tubeAt(c.point), c.tube) << c.point.x << "," << c.point.y;
}

TEST(MGTapTest, ClocksComeOnlyInMultiplesOfFiveAndCoinsNeverInTheOtherOddSeconds) {
    GameHarness h;
    MGTapScreen* game = startTapRound(h);
    ASSERT_NE(game, nullptr);
    std::set<const Sprite*> seen;
    std::set<std::string> kindsSeen;
    for (const auto& thing : game->getThings())
        seen.insert(thing.get()); // from ticks before this one
    while (game->getPhase() == MGRoundScreen::ROUND_PLAYING) {
        toJustAfterATick(h, game);
        const int t = game->getTimeLeft();
        Json tubes = h.describe()["tubes"];
        for (const auto& thing : game->getThings()) {
            if (!seen.insert(thing.get()).second) continue;
            std::string kind = tubes[thing->getTag() - 1]["kind"];
            kindsSeen.insert(kind);
            if (kind == "clock") {
                EXPECT_EQ(t % 5, 0) << "a clock at " << t;
            }
            // Any kind may come in a multiple of 5; else odd seconds bring no coins.
            if (kind == "coin") {
                EXPECT_TRUE(t % 5 == 0 || t % 2 == 0) << "a coin at " << t;
            }
        }
        EXPECT_LE(game->getThings().size(), 9u);
    }
    EXPECT_GE(kindsSeen.size(), 3u);
}
