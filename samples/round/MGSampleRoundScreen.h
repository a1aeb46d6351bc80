// SPDX-License-Identifier: MIT
// MGSampleRoundScreen: the round to copy when starting a new mini-game. Copy both files into
// Classes/MiniGame/, rename the class to the name in your game's row of the mini-game table, set
// kIndex to that row, and replace the tapping below by your game. The round around it (the HUD,
// the countdown, the clock, pause, game over, the result dialog, high scores, reporting a won
// round) comes from MGRoundScreen and the row's rules.
//
// This copy stays out of the game: the table does not name it. To plug your game in, add its row
// to Classes/MiniGame/MiniGameTable.cpp (and include your header there), its picture words to
// Classes/PictureWords.h, and count it in MINIGAME_COUNT (GameState.h):
//
//    +   {
//    +       .className = "MGYourScreen",
//    +       .button = "minigame_btn_yours.png",
//    +       .tip = "yours_tip.png",
//    +       .title = "yours_tip_title.png",
//    +       .scene = &MGYourScreen::scene,
//    +       .coinReward = 6,
//    +       .rules = {.index = 8, .background = "yours_back.png", .roundTime = 45, .target = 30},
//    +   },
#pragma once

#include "MiniGame/MGRoundScreen.h"

class MGSampleRoundScreen : public MGRoundScreen {
public:
    // The row of the table this game runs by. The sample has none of its own: the tap game's
    // stands in.
    static constexpr int kIndex = 3;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGSampleRoundScreen> create() { return engine::make<MGSampleRoundScreen>(); }

    // A new round: the game's objects in their first places, the score at its start.
    void initGame() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void describe(Json& d) const override;
    // A game with its own row has its row's class name; the sample borrows a row, not a name.
    std::string describeClass() const override { return "MGSampleRoundScreen"; }

    MGSampleRoundScreen() : MGRoundScreen(kIndex) {} // use create()

private:
    engine::Ptr<engine::Sprite> target;
};
