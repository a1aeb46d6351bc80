// SPDX-License-Identifier: MIT
// Flappy flight (mini-game index 5, game number 6): a bird flies at x 400 over scrolling hills;
// gravity pulls it down and every tap lifts it 100 points at once. Groups of items drift in from
// the right: hearts and yellow items give seconds, black items take one away, lightning crashes
// the bird. The score grows by 1 every 0.1 s of flight; the round lasts 25 s plus what the items
// give and ends early when the bird falls below y 50. A reporting round's target is 700.
//
// The bird's and the items' vertical steps are per frame, as the game was tuned at 60 frames per
// second; gravity, the scrolling and the items' drift are per second.
#pragma once

#include "MiniGame/MGFlappyItem.h"
#include "MiniGame/MGRoundScreen.h"
#include "MiniGame/Terrain.h"

#include <vector>

class MGFlappyScreen : public MGRoundScreen {
public:
    static constexpr int kIndex = 5;
    static constexpr float kBirdX = 400;
    static constexpr float kBirdStartY = 740;
    static constexpr float kGravity = -9.8f;
    static constexpr float kBirdStep = 5;   // points per frame per unit of speed
    static constexpr float kLift = 100;     // a tap puts the bird this much higher at once
    static constexpr float kLiftCap = 1000; // but never above
    static constexpr float kFallOut = 50;   // the round ends below
    static constexpr float kScrollSpeed = 200;
    static constexpr float kItemBounce = 6; // black and yellow items throw the bird up

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGFlappyScreen> create() { return engine::make<MGFlappyScreen>(); }

    void initGame() override;
    void startGame() override;
    void updateScore();
    // Launches a group of items of one type from just beyond the right edge.
    void addObject();
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;

    // For descriptions and tests.
    engine::Sprite* getBird() const { return bird; }
    float getBirdVelocity() const { return birdVelocity; }
    void setBirdVelocity(float v) { birdVelocity = v; }
    Terrain* getTerrain() const { return terrain; }
    float getTerrainOffset() const { return terrainOffset; }
    void setTerrainOffset(float x) { terrainOffset = x; }
    const std::vector<engine::Ptr<MGFlappyItem>>& getItems() const { return items; }
    MGFlappyItem* addItem(int type, engine::Vec2 p);
    bool isStarted() const { return bStarted; }
    bool isCrashed() const { return bCrashed; }
    bool isSpawnDue() const { return bSpawnDue; }
    bool isHintShown() const { return hintLayer && hintLayer->getParent() && hintLayer->isVisible(); }
    // The clock as an item would set it, label included.
    void setClock(int seconds);

    // The bird, the items with their kinds, the hills' scroll, the hint and the crash.
    void describe(Json& d) const override;

    MGFlappyScreen() : MGRoundScreen(kIndex) {} // use create()
    ~MGFlappyScreen() override;

private:
    void buildGameObjects() override;
    void onClockTick() override;
    void flap();
    void crash(const MGFlappyItem* item);
    void collect(const MGFlappyItem* item);
    void removeItem(MGFlappyItem* item);
    // The clock labels whose rise is over, or all of them.
    void removeRisenLabels(bool all);

    float terrainOffset = 0;
    engine::Sprite* bird = nullptr;
    float birdVelocity = 0;
    engine::Ptr<Terrain> terrain;
    engine::Ptr<engine::LayerColor> hintLayer;
    engine::Sprite* hintHand = nullptr;
    std::vector<engine::Ptr<MGFlappyItem>> items;
    bool bStarted = false;
    bool bSpawnDue = false;
    bool bCrashed = false;
    std::vector<engine::Ptr<engine::Label>> risingLabels;
};
