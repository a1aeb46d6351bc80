// MGSampleRoundScreen: the round to copy when starting a new mini-game. Copy both files into
// Classes/MiniGame/, rename the class to the name in your game's row of the mini-game table, set
// kIndex to that row, and replace the tapping below by your game. The round around it (the HUD,
// the countdown, the clock, pause, game over, the result dialog, high scores, reporting a won
// round) comes from MGRoundScreen and the row's rules.
//
// This copy stays out of the game: the table does not name it. To plug your game in, give its row
// in Classes/MiniGame/MiniGameTable.cpp the factory (and include your header there):
//
//        {
//            .className = "MGTapScreen",
//            ...
//    -       .scene = nullptr,
//    +       .scene = &MGTapScreen::scene,
//            .rules = {3, "special_back.png", ...},
//        },
#pragma once

#include "MiniGame/MGRoundScreen.h"

class MGSampleRoundScreen : public MGRoundScreen {
public:
    // The row of the table this game runs by; the tap game's row stands in while it is not built.
    static constexpr int kIndex = 3;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGSampleRoundScreen> create() { return engine::make<MGSampleRoundScreen>(); }

    // A new round: the game's objects in their first places, the score at its start.
    void initGame() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void describe(Json& d) const override;

    MGSampleRoundScreen() : MGRoundScreen(kIndex) {} // use create()

private:
    engine::Ptr<engine::Sprite> target;
};
