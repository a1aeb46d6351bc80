// SPDX-License-Identifier: MIT
// The odd-one-out game played through the real screens: how the grids grow, where a tap lands,
// the fade that refuses taps, and the points.
#include "MiniGame/MGOddOneOutScreen.h"
#include "support/GameFlow.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <gtest/gtest.h>

using namespace engine;
using Grid = MGSpecialOneScreen::GridSize;

namespace {

MGSpecialOneScreen* startSpecialRound(GameHarness& h, ROUND_KIND kind = PRACTICE_ROUND) {
    return startRound<MGSpecialOneScreen>(h, MGSpecialOneScreen::kIndex + 1, kind);
}

Vec2 cellCentre(const MGSpecialOneScreen* game, int cell) {
    Rect r = MGSpecialOneScreen::cellTapArea(cell, game->getGridSize());
    return {r.getMidX(), r.getMidY()};
}

// Taps the odd cell (or another one), then waits out the fade.
void tapCell(GameHarness& h, MGSpecialOneScreen* game, bool odd) {
    int cell = odd ? game->getOddCell() : (game->getOddCell() + 1) % game->cellCount();
    Vec2 p = cellCentre(game, cell);
    h.tap(p.x, p.y);
    h.advance(1.05);
}

} // namespace

TEST(MGSpecialOneTest, GridsGrowInThreesAndWrongTapsCountTowardTheGrowth) {
    GameHarness h;
    MGSpecialOneScreen* game = startSpecialRound(h);
    ASSERT_NE(game, nullptr);
    // Grid n (1-based) and its size; grid 1 is dealt with the countdown.
    const Grid expected[] = {{2, 2}, {2, 2}, {2, 2}, {2, 3}, {2, 3}, {2, 3}, {3, 3}, {3, 3},
                             {3, 3}, {3, 4}, {3, 4}, {3, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}};
    int previousKind = 0;
    for (int n = 1; n <= 16; ++n) {
        ASSERT_EQ(game->getGridsShown(), n);
        Grid g = game->getGridSize();
        EXPECT_EQ(g.rows, expected[n - 1].rows) << "grid " << n;
        EXPECT_EQ(g.columns, expected[n - 1].columns) << "grid " << n;
        EXPECT_EQ(game->cellCount(), g.rows * g.columns);
        EXPECT_NE(game->getPictureKind(), previousKind) << "grid " << n;
        previousKind = game->getPictureKind();
        tapCell(h, game, n % 2 == 0); // every other tap is wrong
    }
    EXPECT_EQ(game->getScore(), 16);
}

TEST(MGSpecialOneTest, TapAreasTileTheGridAndABorderGoesToTheEarlierCell) {
    Grid g23{2, 3};
    // Cell 0's picture corner is at (150, 375); areas begin at (145, 370), 170 square.
    ASSERT_EQ(MGSpecialOneScreen::cellCorner(0, g23), Vec2(150, 375));
    struct Case {
        Vec2 point;
        int cell;
    } cases[] = {
        {{145, 370}, 0},     {{315, 400}, 0},     {{315.5f, 400}, 1}, // between columns 0 and 1
        {{200, 540}, 0},     {{200, 540.5f}, 3},                      // between rows 0 and 1
        {{315, 540}, 0},     {{655, 710}, 5},     {{144.9f, 400}, -1},
        {{655.1f, 400}, -1}, {{200, 369.9f}, -1}, {{200, 710.1f}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MGSpecialOneScreen::cellAt(c.point, g23), c.cell) << c.point.x << "," << c.point.y;
    // The biggest grid is centred the same way: its areas reach from (60, 200) to (740, 880).
    Grid g44{4, 4};
    EXPECT_EQ(MGSpecialOneScreen::cellAt({60, 200}, g44), 0);
    EXPECT_EQ(MGSpecialOneScreen::cellAt({740, 880}, g44), 15);
    EXPECT_EQ(MGSpecialOneScreen::cellAt({740.1f, 880}, g44), -1);
}

TEST(MGSpecialOneTest, TapsDuringTheFadeAndOutsideTheGridAreRefused) {
    GameHarness h;
    MGSpecialOneScreen* game = startSpecialRound(h);
    ASSERT_NE(game, nullptr);
    h.tap(60, 100); // outside every tap area
    EXPECT_EQ(game->getGridsShown(), 1);
    EXPECT_TRUE(game->isClickable());

    Vec2 odd = cellCentre(game, game->getOddCell());
    h.tap(odd.x, odd.y);
    EXPECT_EQ(game->getScore(), 2);
    EXPECT_EQ(game->getGridsShown(), 2);
    EXPECT_TRUE(game->getRightMark()->isVisible());
    EXPECT_FALSE(game->isClickable());
    h.advance(0.9);
    Vec2 next = cellCentre(game, game->getOddCell());
    h.tap(next.x, next.y); // still fading in
    EXPECT_EQ(game->getScore(), 2);
    EXPECT_EQ(game->getGridsShown(), 2);
    h.advance(0.2);
    EXPECT_TRUE(game->isClickable());
    h.tap(next.x, next.y);
    EXPECT_EQ(game->getScore(), 4);
}

TEST(MGSpecialOneTest, TenRightTapsReachTheTargetOfAReportingRound) {
    GameHarness h;
    AskingScreen* asker = nullptr;
    auto* game = startRound<MGSpecialOneScreen>(h, 1, UNLOCK_ROUND, &asker);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 10; ++i)
        tapCell(h, game, true);
    EXPECT_EQ(game->getScore(), 20);
    h.advance(46);
    ASSERT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    tapOk(h);
    EXPECT_EQ(h.describe()["resultPicture"], "minigame_dialog_success.png");
    EXPECT_EQ(h.store().getInt("MINIGAMEHIGHSCORE0", 0), 20);
    tapDone(h);
    ASSERT_NE(h.screen<AskingScreen>(), nullptr);
    EXPECT_EQ(asker->unlockAnswers, std::vector<int>{1});
}
