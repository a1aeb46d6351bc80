// SPDX-License-Identifier: MIT
// Tap (mini-game index 3, game number 4): nine tubes stand in a 3 x 3 grid and every second up to
// three things rise out of free tubes, stay up for a moment and sink back. A tap on a thing while
// it is up scores or changes the clock: an object 40, a coin 200, a clock +5 s, a bomb -5 s, and a
// locked object must be tapped twice (the first tap unlocks it, the second scores 100). A bomb
// never ends the round itself: the next tick does, whenever the clock is then 0 or less. 45 s plus
// the clocks and bombs; a reporting round's target is 4000.
#pragma once

#include "MiniGame/MGRoundScreen.h"

#include <array>
#include <vector>

class MGTapScreen : public MGRoundScreen {
public:
    static constexpr int kIndex = 3;
    static constexpr int kTubeCount = 9;
    static constexpr int kUp = 100; // added to a tube's value while its thing can be tapped

    // The kinds of things; a tube holds kind + 1 (+ kUp while up). An unlocked object is a
    // locked one after its first tap.
    enum MGTAP_KIND {
        MGTAP_BOMB = 0,
        MGTAP_LOCKED = 1,
        MGTAP_OBJECT = 2,
        MGTAP_COIN = 3,
        MGTAP_CLOCK = 4,
        MGTAP_UNLOCKED = 5,
    };

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGTapScreen> create() { return engine::make<MGTapScreen>(); }

    void initGame() override;
    // Takes every thing away; with fade each fades out over 1 s first.
    void hideObjects(bool fade);
    void showObjects(bool) {} // the things come by the clock, not by rounds
    // A thing's show ended: its tube is free again.
    void markObject(engine::Node* thing);
    // Starts a thing of the kind in a free tube; returns the tube, or -1 when none is free.
    int popUp(int kind);

    bool onTouchBegan(engine::Touch* touch) override;

    // Tube i's picture centre, its touch area, and where its thing starts (10 above the centre).
    static engine::Vec2 tubePosition(int i);
    static engine::Rect tubeTouchArea(int i);
    static engine::Vec2 thingStart(int i);
    // The first tube, in index order, whose touch area holds the point (a shared border goes to
    // the lower index), or -1.
    static int tubeAt(engine::Vec2 p);
    // The kinds a tick draws from for the time left after it: every kind when it is a multiple
    // of 5 (clocks only here), bomb/locked/object when odd, bomb/locked/object/coin when even.
    static int kindsForSecond(int t);

    const std::array<int, kTubeCount>& getHoles() const { return holes; }
    const std::vector<engine::Ptr<engine::Sprite>>& getThings() const { return objects; }

    // Adds the tubes (centre, touch area, what is in each and whether it can be tapped) and the
    // things showing, so that a bot can tell what to tap.
    void describe(Json& d) const override;

    MGTapScreen() : MGRoundScreen(kIndex) {} // use create()

protected:
    void buildAfterDialogs() override;
    void onClockTick() override;

private:
    void removeThing(engine::Node* thing);
    void showEffectLabel(int tube, const char* text, engine::Color3B color);
    std::vector<engine::Ptr<engine::Sprite>> objects;
    std::array<int, kTubeCount> holes{};
};
