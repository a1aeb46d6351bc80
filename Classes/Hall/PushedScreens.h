// The screens that the hall-level screens push over themselves and that arrive in later work:
// the mini-game picker, the coin-earning screen and hall furnishing. Each function is the one
// place where its screen is plugged in; until then it logs and gives null, and the caller stays
// where it is.
#pragma once

#include "engine/Nodes.h"

// The mini-game picker's modes.
enum MINIGAME_PICKER_MODE {
    MINIGAME_PICKER_PRACTICE = 1, // from the title screen
    MINIGAME_PICKER_UNLOCK = 2,   // a locked hall or item was tapped
};

// MiniGameScreen::scene(mode) once the picker exists.
engine::Ptr<engine::Scene> makeMiniGamePickerScene(int mode);
// AddCoinScreen::scene() once the coin-earning screen exists.
engine::Ptr<engine::Scene> makeCoinEarningScene();
// HallUpdateScreen::scene() once hall furnishing exists.
engine::Ptr<engine::Scene> makeHallFurnishingScene();
