// SPDX-License-Identifier: MIT
// Brick breaker (mini-game index 7, game number 8): a wall of up to 48 bricks from one of three
// maps, a paddle the finger drags along the bottom, and balls bouncing between the walls, the
// paddle and the bricks. Every brick scores 1; a broken brick sometimes drops an extra ball or a
// rocket the player fires into the wall. No clock: the round ends when the last ball is lost or
// the wall is cleared. A reporting round's target is 35 (map 0's whole wall).
#pragma once

#include "MiniGame/MGDxBall.h"
#include "MiniGame/MGRoundScreen.h"

#include <array>
#include <vector>

class MGDxBallScreen : public MGRoundScreen {
public:
    static constexpr int kIndex = 7;
    static constexpr int kMapCells = 70; // 10 rows of 7
    static constexpr int kMapCount = 3;
    static constexpr float kPaddleY = 80;
    static constexpr float kPaddleMinX = 160, kPaddleMaxX = 640;
    static constexpr float kRocketRestY = 177;
    static constexpr float kTouchTop = 900; // touches above this belong to the bars
    static constexpr int kRocketMaxHits = 5;
    enum POWER_UP { POWER_UP_BALL = 1, POWER_UP_ROCKET = 2 };

    // Three maps, row 0 (the top) first; 0 no brick, 1..4 the colour number.
    static const std::array<int, kMapCount * kMapCells> fixed_map;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGDxBallScreen> create() { return engine::make<MGDxBallScreen>(); }

    void initGame() override;
    // A new wall from a random map, its colours rotated by a random shift.
    void initProblem();
    void update(float dt) override;
    void onGameOver() { endRound(); }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override { onTouchEnded(touch); }

    // Cell i's brick centre.
    static engine::Vec2 cellPosition(int i);
    static int brickCount(int map);

    // What is on the board, for descriptions and tests; the adders put a thing where a test
    // needs it, as the game itself would.
    int getMapIndex() const { return mapIndex; }
    int getColourShift() const { return colourShift; }
    const std::vector<engine::Ptr<engine::Sprite>>& getBricks() const { return bricks; }
    const std::vector<engine::Ptr<MGDxBall>>& getBalls() const { return balls; }
    const std::vector<engine::Ptr<engine::Sprite>>& getPowerUps() const { return powerUps; }
    engine::Sprite* getPaddle() const { return paddle; }
    engine::Sprite* getRocket() const { return rocket; }
    int getRocketHits() const { return rocketHits; }
    MGDxBall* addBall(engine::Vec2 p);
    engine::Sprite* addBrick(engine::Vec2 p, int colour);
    engine::Sprite* addPowerUp(int kind, engine::Vec2 p);
    void removeAllBricks();
    void removeAllBalls();

    // Bricks with their colour, balls with their speeds, power-ups with their kind, the paddle
    // and the rocket.
    void describe(Json& d) const override;

    MGDxBallScreen() : MGRoundScreen(kIndex) {} // use create()

private:
    void buildGameObjects() override;
    void movePowerUps(float dt);
    void moveRocket(float dt);
    // False when the wall is gone and the round has ended in this frame.
    bool moveBalls(float dt);
    void removeRocket();
    void breakBrick(engine::Sprite* brick);
    engine::Rect paddleTopStrip() const;

    std::vector<engine::Ptr<engine::Sprite>> bricks; // tagged with their colour number
    std::vector<engine::Ptr<MGDxBall>> balls;
    std::vector<engine::Ptr<engine::Sprite>> powerUps;
    engine::Sprite* paddle = nullptr;
    bool bDragging = false;
    engine::Vec2 lastTouch;
    engine::Ptr<engine::Sprite> rocket;
    int rocketHits = 0;
    int mapIndex = 0;
    int colourShift = 0;
};
