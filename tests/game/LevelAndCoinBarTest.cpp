// SPDX-License-Identifier: MIT
// The level rule and the two bars that show the player's level and coins.
#include "Controls/CoinBar.h"
#include "Controls/LevelBar.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LevelRule, ExperienceToLevelAndFill) {
    struct Case {
        int experience, level;
        float fill;
    };
    // Level L spans L + 2 points, and the fill is the share of them already earned. With 6 points,
    // level 2 began at 3, so 3 of its 4 points are in and the fill is 3/4; the 7th point starts
    // level 3 at 0.
    const Case cases[] = {
        {0, 1, 0},         {2, 1, 2.0f / 3},  {3, 2, 0},  {6, 2, 3.0f / 4}, {7, 3, 0},
        {11, 3, 4.0f / 5}, {12, 4, 0},        {18, 5, 0}, {25, 6, 0},       {32, 6, 7.0f / 8},
        {33, 7, 0},        {41, 7, 8.0f / 9}, {42, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("experience " + std::to_string(c.experience));
        const LevelProgress p = levelForExperience(c.experience);
        EXPECT_EQ(p.level, c.level);
        EXPECT_FLOAT_EQ(p.fill, c.fill);
    }
    // Level L is first reached at (L - 1)(L + 4) / 2 points, and the fill never gets full.
    for (int level = 1; level <= 40; ++level) {
        // The two factors differ by 5, so one of them is even and the division is exact. Level 3
        // gives 2 * 7 / 2 = 7.
        const int from = (level - 1) * (level + 4) / 2;
        EXPECT_EQ(levelForExperience(from).level, level);
        // The last point of the level: for level 3 that is 7 + 4 = 11, and 12 already belongs to
        // level 4.
        EXPECT_EQ(levelForExperience(from + level + 1).level, level);
        EXPECT_LT(levelForExperience(from + level + 1).fill, 1.0f);
    }
}

TEST(LevelBar, ShowsLevelAndFill) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    Ptr<LevelBar> bar = LevelBar::create({250, 1100}, 6);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPosition(), Vec2(250, 1100));
    EXPECT_EQ(bar->getLevelLabel()->getString(), "2");
    EXPECT_EQ(bar->getLevelLabel()->getColor(), kBlack);
    EXPECT_FLOAT_EQ(bar->getFill()->getScaleX(), 0.75f);
    // Anchored at its left edge, the fill grows rightwards from x 95 when scaled.
    EXPECT_EQ(bar->getFill()->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(bar->getFill()->getPosition(), Vec2(95, 55));
    bar->updateExperience(7);
    EXPECT_EQ(bar->getLevelLabel()->getString(), "3");
    EXPECT_FLOAT_EQ(bar->getFill()->getScaleX(), 0);
}

TEST(CoinBar, ShowsEveryDigitAndIsAButton) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    int tapped = 0;
    // The callback holds a reference to tapped, which is declared before bar and so outlives it.
    Ptr<CoinBar> bar = CoinBar::create({550, 1100}, 17, [&](MenuItem*) { ++tapped; });
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getCoinText(), "17");
    EXPECT_EQ(bar->getCoinLabel()->getColor(), kWhite);
    EXPECT_EQ(bar->getCoinLabel()->getPosition(), Vec2(123, 58));
    // From one digit to seven, so a shortened or clipped number would show.
    for (int coins : {0, 4, 1234, 1000000}) {
        bar->updateCoin(coins);
        EXPECT_EQ(bar->getCoinText(), std::to_string(coins));
        EXPECT_EQ(bar->getCoin(), coins);
    }
    // Fires the item directly, without a touch, after the updates, so they must have left the
    // callback in place.
    bar->activate();
    EXPECT_EQ(tapped, 1);
}
