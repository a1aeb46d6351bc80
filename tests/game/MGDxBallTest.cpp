// SPDX-License-Identifier: MIT
// The brick breaker: the wall, the paddle, the balls' bounces, the power-ups and the end of the
// round, on the real screen at 60 frames per second.
#include "MiniGame/MGDxBallScreen.h"
#include "engine/Director.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <gtest/gtest.h>
#include <map>

using namespace engine;

namespace {

// Runs one frame between pushing the scene and asking for it, then hands back the screen by type.
// Callers check the result for null before using it, so a wrong screen fails the test rather than
// crashing it.
MGDxBallScreen* pushDxBall(GameHarness& h) {
    Director::instance().pushScene(MGDxBallScreen::scene());
    h.frames(1);
    h.lookAtNewScreen();
    return h.screen<MGDxBallScreen>();
}

// Leaves one ball, still, far from everything, so that only what a test sets up moves.
MGDxBall* parkedBall(MGDxBallScreen* game) {
    // Removal and replacement happen with no frame between them, because a single frame without
    // balls ends the round. The speeds are then zeroed so that the ball stays put for as long as
    // the test runs.
    game->removeAllBalls();
    MGDxBall* ball = game->addBall({110, 600});
    ball->xSpeed = 0;
    ball->ySpeed = 0;
    return ball;
}

} // namespace

TEST(MGDxBallTest, MapsHoldTheirBricksAndEachWallRotatesItsColoursByOneShift) {
    EXPECT_EQ(MGDxBallScreen::brickCount(0), 35);
    EXPECT_EQ(MGDxBallScreen::brickCount(1), 42);
    EXPECT_EQ(MGDxBallScreen::brickCount(2), 48);
    // The two corners fix the whole grid. With seven cells to a row, cell 69 is column 6 of row 9,
    // so the spacing is (664 - 136) / 6 = 88 across and (850 - 391) / 9 = 51 down.
    EXPECT_EQ(MGDxBallScreen::cellPosition(0), Vec2(136, 850));
    EXPECT_EQ(MGDxBallScreen::cellPosition(69), Vec2(664, 391));

    GameHarness h;
    MGDxBallScreen* game = pushDxBall(h);
    ASSERT_NE(game, nullptr);
    std::map<int, int> mapsSeen;
    for (int deal = 0; deal < 12; ++deal) {
        game->initProblem();
        const int m = game->getMapIndex(), s = game->getColourShift();
        ++mapsSeen[m];
        ASSERT_EQ(int(game->getBricks().size()), MGDxBallScreen::brickCount(m));
        // Counts bricks, not cells: it moves on only at a filled cell, so the check also demands
        // that the bricks are stored in cell order. The size assertion above keeps the index
        // within the list.
        size_t b = 0;
        for (int i = 0; i < MGDxBallScreen::kMapCells; ++i) {
            const int v = MGDxBallScreen::fixed_map[size_t(m * MGDxBallScreen::kMapCells + i)];
            if (v == 0) continue;
            const Sprite* brick = game->getBricks()[b++];
            EXPECT_EQ(brick->getPosition(), MGDxBallScreen::cellPosition(i));
            // Map values 1 to 4 turn in a circle by the shift and stay within 1 to 4. A 4 with
            // shift 1 gives (4 + 1 - 1) % 4 + 1 = 1, and with shift 0 each value keeps its own
            // colour.
            EXPECT_EQ(brick->getTag(), (v + s - 1) % 4 + 1) << "map " << m << " shift " << s << " cell " << i;
        }
    }
    EXPECT_EQ(mapsSeen.size(), 3u);
}

TEST(MGDxBallTest, APlayStartsAtOnceWithOneBallOverTheCentredPaddle) {
    GameHarness h;
    MGDxBallScreen* game = pushDxBall(h);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    EXPECT_TRUE(game->isTouchEnabled());
    EXPECT_EQ(game->getTimeLabel(), nullptr);
    ASSERT_EQ(game->getBalls().size(), 1u);
    const MGDxBall* ball = game->getBalls()[0];
    EXPECT_EQ(ball->ySpeed, 200);
    // The sideways speed differs from play to play and may point either way, so only its size is
    // held to a range, while the upward speed is exact.
    EXPECT_GE(std::abs(ball->xSpeed), 125);
    EXPECT_LE(std::abs(ball->xSpeed), 174);
    EXPECT_EQ(game->getPaddle()->getPosition(), Vec2(400, 80));
    Json d = h.describe();
    EXPECT_EQ(d["class"], "MGDxBallScreen");
    EXPECT_EQ(d["bricks"].size(), game->getBricks().size());
    EXPECT_EQ(d["balls"].size(), 1u);
    EXPECT_EQ(d["paddle"]["centreX"], 400);
}

TEST(MGDxBallTest, BallsBounceOffTheWallsAndThePaddleWindowAndFallPastItsEnds) {
    struct Case {
        const char* what;
        Vec2 from;
        int xSpeed, ySpeed;
        int xAfter, yAfter; // signs of the speeds after one frame
    };
    // A frame moves a ball by a sixtieth of its speed: 150 gives 2.5 points and 200 gives 3.33.
    // The left wall case thus goes from 91 to 88.5 and the window case from 148 to 144.67. The
    // paddle stands at 400, and a ball starting exactly 80 to either side of it falls on even when
    // heading inwards, so the ends do not count as paddle.
    const Case cases[] = {
        {"left wall", {91, 500}, -150, 200, 1, 1},
        {"right wall", {709, 500}, 150, 200, -1, 1},
        {"top wall", {400, 929}, 150, 200, 1, -1},
        {"paddle window, inside the span", {400, 148}, 150, -200, 1, 1},
        {"the paddle's left end", {320, 148}, 150, -200, 1, -1},
        {"the paddle's right end", {480, 148}, -150, -200, -1, -1},
        {"below the window", {400, 136}, 150, -200, 1, -1},
    };
    for (const Case& c : cases) {
        GameHarness h;
        MGDxBallScreen* game = pushDxBall(h);
        ASSERT_NE(game, nullptr);
        game->removeAllBricks();
        game->addBrick({664, 850}, 1); // the wall stays standing, out of the way
        game->removeAllBalls();
        MGDxBall* ball = game->addBall(c.from);
        ball->xSpeed = c.xSpeed;
        ball->ySpeed = c.ySpeed;
        h.frames(1);
        // Reads a speed of 0 as negative; the size check below rules that out, since no case
        // starts with a zero speed.
        EXPECT_EQ(ball->xSpeed > 0 ? 1 : -1, c.xAfter) << c.what;
        EXPECT_EQ(ball->ySpeed > 0 ? 1 : -1, c.yAfter) << c.what;
        EXPECT_EQ(std::abs(ball->xSpeed), std::abs(c.xSpeed)) << c.what << ": the speeds keep their size";
    }
}

TEST(MGDxBallTest, ABallOverhangingThePaddleIsLostBelowTwentyAndTheLastLostBallEndsTheRound) {
    GameHarness h;
    MGDxBallScreen* game = pushDxBall(h);
    ASSERT_NE(game, nullptr);
    game->removeAllBalls();
    // Starts at 480, the paddle's right end, and drifts outwards by one point a second, so it
    // never comes back over the paddle.
    MGDxBall* falling = game->addBall({480, 200});
    falling->xSpeed = 1;
    falling->ySpeed = -200;
    MGDxBall* parked = game->addBall({110, 600});
    parked->xSpeed = 0;
    parked->ySpeed = 0;
    h.advance(0.8); // 160 points down: through the window at the paddle's end
    // 200 - 160 leaves it near 40, already under the paddle's height of 80 but still in play.
    EXPECT_GT(falling->getPositionY(), 20.0f);
    // Another 40 points would take it to about 0, so it passes 20 on the way and is removed. From
    // here on only the parked ball is looked at.
    h.advance(0.2);
    ASSERT_EQ(game->getBalls().size(), 1u);
    EXPECT_EQ(game->getBalls()[0].get(), parked);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING) << "one ball left plays on";

    game->removeAllBalls();
    h.frames(1);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    EXPECT_FALSE(game->isTouchEnabled());
}

TEST(MGDxBallTest, ABrickIsHitOnTheSideTheBallReachesFirstAndScoresOne) {
    struct Case {
        const char* what;
        Vec2 from;
        int xSpeed, ySpeed;
        bool xTurned, yTurned;
    };
    // Each ball starts just short of the brick and closes the gap in one frame: from 38 below it
    // rises 3.33 points, and from 57 to the left it moves 2.5. Only the speed across the side that
    // was hit changes sign.
    const Case cases[] = {
        {"from below", {400, 600 - 38}, 150, 200, false, true},
        {"from the left", {400 - 57, 600}, 150, 200, true, false},
    };
    for (const Case& c : cases) {
        GameHarness h;
        MGDxBallScreen* game = pushDxBall(h);
        ASSERT_NE(game, nullptr);
        game->removeAllBricks();
        game->addBrick({400, 600}, 2);
        // A second brick far from the ball keeps the wall from being empty once the first is hit,
        // and it is the one still counted below.
        game->addBrick({664, 850}, 1);
        game->removeAllBalls();
        MGDxBall* ball = game->addBall(c.from);
        ball->xSpeed = c.xSpeed;
        ball->ySpeed = c.ySpeed;
        h.frames(1);
        EXPECT_EQ(game->getScore(), 1) << c.what;
        EXPECT_EQ(game->getBricks().size(), 1u) << c.what;
        EXPECT_EQ(ball->xSpeed, c.xTurned ? -c.xSpeed : c.xSpeed) << c.what;
        EXPECT_EQ(ball->ySpeed, c.yTurned ? -c.ySpeed : c.ySpeed) << c.what;
    }
}

TEST(MGDxBallTest, ClearingTheWallEndsTheRoundInTheNextFrame) {
    GameHarness h;
    MGDxBallScreen* game = pushDxBall(h);
    ASSERT_NE(game, nullptr);
    // The opening ball is still in play here, so the empty wall alone ends the round. This is why
    // other tests add a brick straight after clearing the wall.
    game->removeAllBricks();
    h.frames(1);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
}

TEST(MGDxBallTest, ThePaddleFollowsTheFingerFromAnywhereLowWithinItsLimits) {
    GameHarness h;
    MGDxBallScreen* game = pushDxBall(h);
    ASSERT_NE(game, nullptr);
    parkedBall(game);
    h.press(700, 400);
    // The paddle moves by as much as the finger does, not to where the finger is: 100 to the left
    // takes it from 400 to 300. The finger's height has no effect on it.
    h.move(600, 410);
    EXPECT_EQ(game->getPaddle()->getPositionX(), 300);
    h.move(1500, 410);
    // The limits keep the paddle's centre between 160 and 640, however far the finger goes beyond
    // them.
    EXPECT_EQ(game->getPaddle()->getPositionX(), 640);
    h.move(-900, 410);
    EXPECT_EQ(game->getPaddle()->getPositionX(), 160);
    h.release(-900, 410);
    EXPECT_EQ(game->getPaddle()->getPositionY(), 80);

    // A touch that begins over the bars moves nothing.
    h.press(300, 950);
    h.move(700, 950);
    h.release(700, 950);
    EXPECT_EQ(game->getPaddle()->getPositionX(), 160);
}

TEST(MGDxBallTest, CaughtPowerUpsGiveABallOrOneRocketThatRidesThePaddleUntilFired) {
    GameHarness h;
    MGDxBallScreen* game = pushDxBall(h);
    ASSERT_NE(game, nullptr);
    game->removeAllBricks();
    game->addBrick({664, 850}, 1);
    parkedBall(game);
    game->addPowerUp(MGDxBallScreen::POWER_UP_BALL, {400, 110});
    h.frames(1);
    EXPECT_TRUE(game->getPowerUps().empty());
    ASSERT_EQ(game->getBalls().size(), 2u);
    // New balls go to the end of the list, after the parked one. The tolerance of 3 covers one
    // frame at the highest starting speed, 174 / 60 = 2.9.
    EXPECT_NEAR(game->getBalls()[1]->getPositionX(), 400, 3) << "made at the paddle, moved in the same frame";

    // Back to a single ball, so that the count at the end of the test shows whether the missed
    // power-up gave another.
    parkedBall(game);
    game->addPowerUp(MGDxBallScreen::POWER_UP_ROCKET, {400, 110});
    h.frames(1);
    ASSERT_NE(game->getRocket(), nullptr);
    Sprite* rocket = game->getRocket();
    // The rocket rests 97 above the paddle's centre, 80 + 97 = 177, and keeps that height as the
    // paddle moves sideways.
    EXPECT_EQ(rocket->getPosition(), Vec2(400, 177));
    game->addPowerUp(MGDxBallScreen::POWER_UP_ROCKET, {400, 110});
    h.frames(1);
    EXPECT_TRUE(game->getPowerUps().empty());
    EXPECT_EQ(game->getRocket(), rocket) << "a second rocket is used up for nothing";

    h.press(300, 400);
    h.move(200, 400);
    h.release(200, 400);
    EXPECT_EQ(rocket->getPosition(), Vec2(300, 177)) << "a resting rocket rides on the paddle";

    // A power-up that misses the paddle falls away.
    game->addPowerUp(MGDxBallScreen::POWER_UP_BALL, {600, 300});
    // The paddle now stands at 300 and reaches to about 380, so a power-up coming down at 600
    // passes well clear of it.
    h.advance(1.6);
    EXPECT_TRUE(game->getPowerUps().empty());
    EXPECT_EQ(game->getBalls().size(), 1u);
}

TEST(MGDxBallTest, AFiredRocketDestroysAtMostFiveBricksOrVanishesAboveNineHundred) {
    GameHarness h;
    MGDxBallScreen* game = pushDxBall(h);
    ASSERT_NE(game, nullptr);
    game->removeAllBricks();
    // Cells 3, 10, 17 and so on form one column at x = 400, right above the paddle, from y = 850
    // down to 544.
    for (int row = 0; row < 7; ++row)
        game->addBrick(MGDxBallScreen::cellPosition(3 + 7 * row), 1);
    game->addBrick({664, 850}, 1);
    parkedBall(game);
    game->addPowerUp(MGDxBallScreen::POWER_UP_ROCKET, {400, 110});
    h.frames(1);
    ASSERT_NE(game->getRocket(), nullptr);
    h.tap(400, 177); // fires it
    EXPECT_NE(game->getRocket()->getPositionY(), 177.0f);
    h.advance(4);
    EXPECT_EQ(game->getRocket(), nullptr);
    EXPECT_EQ(game->getScore(), 5);
    // Eight bricks stood: seven in the rocket's path and one off to the side. Five destroyed leave
    // two in the column and the one at the side.
    EXPECT_EQ(game->getBricks().size(), 3u);

    // One that meets nothing rises out of play.
    game->addPowerUp(MGDxBallScreen::POWER_UP_ROCKET, {400, 110});
    h.frames(1);
    h.press(400, 300);
    h.move(200, 300);
    h.release(200, 300);
    ASSERT_NE(game->getRocket(), nullptr);
    // The drag took the paddle and its rocket to 200, away from the bricks left at 400 and 664.
    // From 177 to 900 is 723 points, which takes about 3.6 seconds at 200 a second, so the rocket
    // is still there after 3.4 seconds and gone 0.4 later.
    h.tap(game->getRocket()->getPositionX(), 177);
    h.advance(3.4);
    EXPECT_NE(game->getRocket(), nullptr);
    h.advance(0.4);
    EXPECT_EQ(game->getRocket(), nullptr);
    EXPECT_EQ(game->getScore(), 5);
}
