// SPDX-License-Identifier: MIT
// Jump (mini-game index 4, game number 5): the character bounces upward from block to block,
// every block it touches is used up and throws it up again. Once it has climbed to y 600 it stays
// there and the blocks scroll instead. Tilting steers it, wrapping round the side edges. The score
// grows by 1 every 0.05 s while it rises; the round ends when it has fallen so far that no block
// is left at or below y 1000. A reporting round's target is 7000.
//
// The character's and the blocks' steps are per frame, as the game was tuned at 60 frames per
// second; the gravity and the tilt are per second.
#pragma once

#include "MiniGame/MGRoundScreen.h"

#include <vector>

class MGJumpScreen : public MGRoundScreen {
public:
    static constexpr int kIndex = 4;
    static constexpr int kPatternCount = 7;
    static constexpr float kGravity = -9.8f;
    static constexpr float kStep = 4;           // points per frame per unit of speed
    static constexpr float kScrollHeight = 600; // the character stays here once reached
    static constexpr float kFloorSpeed = 11;    // what the floor throws it up with
    static constexpr float kBounceSpeed = 9;    // what a block throws it up with
    static constexpr float kPlayTop = 1000;     // a block at or below keeps the round going
    static constexpr float kScreenWidth = 800;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGJumpScreen> create() { return engine::make<MGJumpScreen>(); }

    void initGame() override;
    void initProblem();
    void startGame() override;
    // Lays block pattern `pattern` (0..6) from y; returns the y from which the next may follow.
    int addObject(int pattern, int y);
    void updateScore();
    void update(float dt) override;
    void pauseGame() override;
    void resumeGame() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onAcceleration(const engine::Acceleration& a) override;

    // For descriptions and tests.
    engine::Sprite* getCharacter() const { return character; }
    const std::vector<engine::Ptr<engine::Sprite>>& getBlocks() const { return blocks; }
    float getVerticalSpeed() const { return verticalSpeed; }
    void setVerticalSpeed(float v) { verticalSpeed = v; }
    float getHorizontalSpeed() const { return horizontalSpeed; }
    bool isScrolling() const { return bScrolling; }
    bool isHintShown() const { return hintLayer && hintLayer->getParent() && hintLayer->isVisible(); }
    int getPatternTop() const { return patternTop; }
    void setPatternTop(int y) { patternTop = y; }
    engine::Sprite* addBlock(engine::Vec2 p);
    void removeAllBlocks();

    // The character, its speeds and phase, the hint, and every block with its picture number.
    void describe(Json& d) const override;

    MGJumpScreen() : MGRoundScreen(kIndex) {} // use create()

private:
    void buildGameObjects() override;
    void onRoundEnded() override;
    void removeBlock(engine::Sprite* block);

    float verticalSpeed = 0;
    float horizontalSpeed = 0;
    int patternTop = 0;
    bool bScrolling = false;
    std::vector<engine::Ptr<engine::Sprite>> blocks; // tagged with their picture number
    engine::Ptr<engine::LayerColor> hintLayer;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* character = nullptr;
};
