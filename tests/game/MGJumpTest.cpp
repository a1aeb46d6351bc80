// SPDX-License-Identifier: MIT
// The jump game: the start on the first touch, the climb, the steering with wrap-around, the
// bounces off the blocks, the block patterns and the end of the round.
#include "MiniGame/MGJumpScreen.h"
#include "engine/Director.h"
#include "support/GameHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The push takes effect in the frame that follows, so the harness is pointed at the new screen
// after it and not before. The result can be null, so each test checks it before use.
MGJumpScreen* pushJump(GameHarness& h) {
    Director::instance().pushScene(MGJumpScreen::scene());
    h.frames(1);
    h.lookAtNewScreen();
    return h.screen<MGJumpScreen>();
}

// Started and put in the scrolling phase at once: the character at 600, no blocks but those a
// test lays, and no new pattern for a long way.
MGJumpScreen* scrollingJump(GameHarness& h) {
    // A failed push is handed on as null, so the caller's ASSERT reports it instead of a crash in
    // here.
    MGJumpScreen* game = pushJump(h);
    if (!game) return nullptr;
    h.tap(400, 640);
    // One unit below 600 and rising, so a single frame carries the character across: with gravity
    // taking about 0.16 off the speed and 4 units of way per unit of speed, 599 + 4 x 0.84 is
    // about 602.
    game->getCharacter()->setPosition(400, 599);
    game->setVerticalSpeed(1);
    h.frames(1);
    // The opening blocks are cleared after the frame that starts the scrolling. A test must then
    // lay a block before it runs frames if the round is to go on, since the height of the lowest
    // block decides the end.
    game->removeAllBlocks();
    game->setPatternTop(100000);
    return game;
}

// With no blocks the answer is 1e9, which passes a "greater than 1000" check and fails an "at most
// 1000" one.
float lowestBlock(const MGJumpScreen* game) {
    float y = 1e9f;
    for (const auto& b : game->getBlocks())
        y = std::min(y, b->getPositionY());
    return y;
}

} // namespace

TEST(MGJumpTest, TheFirstTouchOnlyStartsTheRoundAndLaterTouchesDoNothing) {
    GameHarness h;
    MGJumpScreen* game = pushJump(h);
    ASSERT_NE(game, nullptr);
    h.advance(1);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_STARTING);
    EXPECT_TRUE(game->isHintShown());
    EXPECT_TRUE(game->isTouchEnabled());
    EXPECT_TRUE(game->isAccelerometerEnabled());
    EXPECT_EQ(game->getCharacter()->getPosition(), Vec2(400, 150)) << "still until the touch";
    EXPECT_EQ(lowestBlock(game), 560);

    h.press(400, 640);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    EXPECT_FALSE(game->isHintShown());
    // The touch lifts the character by 200, from 150 to about 350. The tolerance of 2 leaves room
    // for the fall during the press.
    EXPECT_NEAR(game->getCharacter()->getPositionY(), 350, 2);
    h.release(400, 640);
    // Read after the release, so the tap below is a fresh touch and the speed difference belongs
    // to that tap alone.
    const float speed = game->getVerticalSpeed();
    h.tap(400, 640);
    // The tap lasts two frames, hence two sixtieths of a second of gravity. A second lift would
    // show as a jump in speed.
    EXPECT_NEAR(game->getVerticalSpeed(), speed + 2 * MGJumpScreen::kGravity / 60, 1e-4) << "only gravity";
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
}

TEST(MGJumpTest, ClimbingPassesThroughBlocksAndTheFloorThrowsTheCharacterUp) {
    GameHarness h;
    MGJumpScreen* game = pushJump(h);
    ASSERT_NE(game, nullptr);
    h.tap(400, 640);
    const size_t blocks = game->getBlocks().size();
    bool bounced = false;
    // The limit of 1200 frames, 20 seconds at 60 a second, turns a climb that never reaches the
    // scrolling phase into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 1200 && !game->isScrolling(); ++frame) {
        const float before = game->getVerticalSpeed();
        h.frames(1);
        EXPECT_EQ(game->getBlocks().size(), blocks) << "no block is used while climbing";
        if (game->getCharacter()->getPositionY() < 0) {
            // The comparison is exact because the floor sets the speed outright: neither the speed
            // of the fall nor gravity is added to it in that frame.
            EXPECT_EQ(game->getVerticalSpeed(), MGJumpScreen::kFloorSpeed);
            bounced = true;
        }
        // The flag is set before this check, so the frame of the bounce, in which the speed goes
        // up, is already left out.
        if (!bounced) {
            EXPECT_LT(game->getVerticalSpeed(), before);
            EXPECT_EQ(game->getScore(), 0) << "no score while falling";
        }
    }
    EXPECT_TRUE(bounced);
    ASSERT_TRUE(game->isScrolling());
    // Exactly 600, however far the last step would have gone: from here on the character is held
    // at that height and the blocks move instead.
    EXPECT_EQ(game->getCharacter()->getPositionY(), 600);
    EXPECT_GT(game->getScore(), 0) << "the rise from the floor scored";
}

TEST(MGJumpTest, TiltingPastAnEdgeBringsTheCharacterInAtTheOther) {
    struct Case {
        float from;
        double tilt;
        float to;
    };
    // A tilt of 0.6 gives a speed of 600, which is 10 units a frame. So 795 goes to 805 and wraps
    // at the width of 800 to 5, and 5 goes to -5 and comes in at 795. The last two cases move 10
    // without wrapping.
    for (Case c : {Case{795, 0.6, 5}, Case{5, -0.6, 795}, Case{400, 0.6, 410}, Case{798, -0.6, 788}}) {
        GameHarness h;
        MGJumpScreen* game = pushJump(h);
        ASSERT_NE(game, nullptr);
        h.tap(400, 640);
        h.tilt(c.tilt);
        EXPECT_FLOAT_EQ(game->getHorizontalSpeed(), float(c.tilt * 1000));
        // Placed after the tap and the tilt, so any frames those take do not shift the starting
        // point.
        game->getCharacter()->setPositionX(c.from);
        h.frames(1);
        EXPECT_NEAR(game->getCharacter()->getPositionX(), c.to, 0.01) << c.from << " tilted " << c.tilt;
    }
}

TEST(MGJumpTest, OfTwoTouchedBlocksOnlyTheFirstIsUsedAndTheOtherOnALaterFrame) {
    GameHarness h;
    MGJumpScreen* game = scrollingJump(h);
    ASSERT_NE(game, nullptr);
    Sprite* first = game->addBlock({400, 600});
    // Ten units off the first block in both directions, close enough for the character at (400,
    // 600) to touch both at once.
    Sprite* second = game->addBlock({410, 610});
    game->addBlock({100, 900}); // keeps the round going
    // From a standstill gravity makes the character fall within this frame, so the blocks are met
    // on the way down.
    game->setVerticalSpeed(0);
    h.frames(1);
    ASSERT_EQ(game->getBlocks().size(), 2u);
    // The first block may be destroyed by now, so its pointer is compared as an address and must
    // not be followed.
    EXPECT_NE(game->getBlocks()[0].get(), first);
    EXPECT_EQ(game->getBlocks()[0].get(), second);
    EXPECT_FLOAT_EQ(game->getVerticalSpeed(), MGJumpScreen::kBounceSpeed);
    // The second block is still within reach one frame later and is used then, which leaves the
    // one at (100, 900).
    h.frames(1);
    EXPECT_EQ(game->getBlocks().size(), 1u);
}

TEST(MGJumpTest, TheRoundEndsInTheFrameTheLowestBlockPassesAboveOneThousand) {
    GameHarness h;
    MGJumpScreen* game = scrollingJump(h);
    ASSERT_NE(game, nullptr);
    game->addBlock({100, 995});
    // This block is above 1000 from the start, yet the round goes on: the lowest block decides,
    // not the highest.
    game->addBlock({100, 1100});
    // The character stays at 600 while scrolling, so its fall shows as the blocks rising.
    game->setVerticalSpeed(-1);
    h.frames(1); // rises by 4 x 1.16 to 999.7
    EXPECT_LE(lowestBlock(game), 1000);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    // Gravity has raised the falling speed to about 1.32, so this frame adds some 5.3 and takes
    // the block from 999.7 to about 1005.
    h.frames(1);
    EXPECT_GT(lowestBlock(game), 1000);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    EXPECT_FALSE(game->isAccelerometerEnabled());
    EXPECT_FALSE(game->isTouchEnabled());
    EXPECT_EQ(game->getGameOverLayer()->getZOrder(), 3);
}

TEST(MGJumpTest, EachPatternLaysItsBlocksFromSixtyAboveAndReturnsWhereTheNextMayFollow) {
    struct Case {
        int pattern, blocks, returns;
    };
    // The base is 500 for each pattern, so a return of 1700 means the next may follow 1200 higher,
    // 1220 means 720 and 2060 means 1560.
    const Case cases[] = {{0, 40, 1700}, {1, 21, 1220}, {2, 21, 1220}, {3, 55, 1700},
                          {4, 26, 2060}, {5, 10, 1700}, {6, 10, 1700}};
    GameHarness h;
    MGJumpScreen* game = pushJump(h);
    ASSERT_NE(game, nullptr);
    for (const Case& c : cases) {
        // Emptied for each case, so the count and the edges belong to one pattern.
        game->removeAllBlocks();
        EXPECT_EQ(game->addObject(c.pattern, 500), c.returns) << c.pattern;
        ASSERT_EQ(int(game->getBlocks().size()), c.blocks) << c.pattern;
        EXPECT_EQ(lowestBlock(game), 560) << c.pattern;
        float left = 1e9f, right = -1e9f;
        for (const auto& b : game->getBlocks()) {
            left = std::min(left, b->getPositionX());
            right = std::max(right, b->getPositionX());
            EXPECT_GE(b->getTag(), 1);
            EXPECT_LE(b->getTag(), 15);
        }
        // Patterns 1 and 2 agree in count and return value. What tells them apart here is the side
        // they reach: 765 is 35 short of the right edge, and 35 is as far from the left.
        if (c.pattern == 1) {
            EXPECT_EQ(right, 765);
        }
        if (c.pattern == 2) {
            EXPECT_EQ(left, 35);
        }
        if (c.pattern == 3) {
            EXPECT_EQ(left + right, 800) << "centred on x 400";
        }
    }
}

// The round loads the sorting game's background, whose pale lane runs down the middle; the jump
// game has no lane, so nothing of it may show: below the first pattern (y 560) and above the
// jumper, the middle of the screen looks like its sides.
TEST(MGJumpTest, NoSortingLaneShowsDownTheMiddle) {
    GameHarness h(GameHarness::fullFrame()); // reads the frame's pixels
    ASSERT_NE(pushJump(h), nullptr);
    h.frames(1);
    const Image shot = h.frame();
    // Pixels can stand for design units only at this width; the sampling below relies on it.
    ASSERT_EQ(shot.width, 800);
    auto meanLightness = [&](int x0) {
        double sum = 0;
        int n = 0;
        // Image rows count from the top and design heights from the bottom, so 330 to 470 becomes
        // rows 810 to 950. Every second pixel of a strip 40 wide gives 20 x 70 = 1400 samples.
        for (int y = 1280 - 470; y < 1280 - 330; y += 2) // design y 330 to 470
            for (int x = x0; x < x0 + 40; x += 2) {
                Color4B p = shot.pixel(x, y);
                sum += p.r + p.g + p.b;
                ++n;
            }
        return sum / (3.0 * n);
    };
    // The strips lie evenly around x 400, each side one 200 away from the middle one. Averaging
    // the two sides cancels a steady change of light from left to right.
    const double middle = meanLightness(380), left = meanLightness(180), right = meanLightness(580);
    EXPECT_NEAR(middle, (left + right) / 2, 4) << "the middle is lighter or darker than its sides";
}
