// The screens that the hall-level screens push over themselves: the mini-game picker, the
// coin-earning screen and hall furnishing. Each function is the one place where its screen is
// plugged in; one that is not built yet logs and gives null, and the caller stays where it is.
#pragma once

#include "MiniGame/MiniGameScreen.h" // the picker's modes
#include "engine/Nodes.h"

// MiniGameScreen::scene(mode).
engine::Ptr<engine::Scene> makeMiniGamePickerScene(int mode);
// AddCoinScreen::scene().
engine::Ptr<engine::Scene> makeCoinEarningScene();
// HallUpdateScreen::scene() once hall furnishing exists.
engine::Ptr<engine::Scene> makeHallFurnishingScene();
