// SPDX-License-Identifier: MIT
// Fishing (mini-game index 6, game number 7): a line hangs from a fixed point near the top left
// and swings between -60 and 40 degrees; a tap casts it outwards along its angle, and it comes
// back when the hook leaves the water or has hooked a creature. A creature scores when it has
// been reeled in: 2 for a fish near the surface, 5 for other fish, 10 for a clam; a blinking fish
// also adds five seconds as it is hooked. The line moves every frame. 45 s plus the bonuses; a
// reporting round's target is 35.
#pragma once

#include "MiniGame/MGRoundScreen.h"

#include <vector>

class MGFishScreen : public MGRoundScreen {
public:
    static constexpr int kIndex = 6;
    // Creature tags.
    enum MGFISH_KIND {
        MGFISH_SURFACE = 1, // a fish swimming above y 550
        MGFISH_BLINKING = 2,
        MGFISH_OTHER = 3,
        MGFISH_CLAM = 4,
    };
    static constexpr engine::Vec2 kPivot{270, 850}; // where the line hangs from
    static constexpr float kLinePictureLength = 752;
    static constexpr float kRestLength = 200;
    static constexpr float kSwingLimitRight = 40, kSwingLimitLeft = -60;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGFishScreen> create() { return engine::make<MGFishScreen>(); }

    void initGame() override;
    void startGame() override; // the clock, and the line's per-frame update
    void update(float dt) override;
    // Lays the line out: its length and angle (degrees, clockwise), the hook at its lower end.
    void updateTackle(float length, float angle);
    // A tap casts the line while it swings; the touch is never claimed.
    bool onTouchBegan(engine::Touch* touch) override;

    // Puts a creature of the kind into the water (the layer and `creatures`), with no moves.
    engine::Sprite* addCreature(const std::string& picture, int kind, engine::Vec2 position);
    static int pointsOf(int kind);

    const std::vector<engine::Ptr<engine::Sprite>>& getCreatures() const { return creatures; }
    engine::Sprite* getHooked() const { return hooked; }
    bool isCasting() const { return bCasting; }
    float getLineLength() const { return lineLength; }
    float getAngle() const;
    engine::Vec2 getHookPosition() const;

    // Adds the line (angle, length, casting, hook), the creatures (kind, position, box) and the
    // creature on the hook.
    void describe(Json& d) const override;

    MGFishScreen() : MGRoundScreen(kIndex) {} // use create()

protected:
    void buildGameObjects() override;
    void onClockTick() override;

private:
    void spawnFish();
    void spawnClam();
    void spawnBubbles();
    void hook(engine::Sprite* creature);
    void reelIn();
    void forget(engine::Node* creature);
    void riseAndGo(const std::string& text, engine::Vec2 at, float rise);
    std::vector<engine::Ptr<engine::Sprite>> creatures;
    engine::Sprite* tackleBar = nullptr;
    engine::Sprite* hookSprite = nullptr;
    float swingSpeed = 30;
    int lineSpeed = 300;
    float lineLength = kRestLength;
    bool bCasting = false;
    engine::Ptr<engine::Sprite> hooked;
};
