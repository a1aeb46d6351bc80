// SPDX-License-Identifier: MIT
// The scenes one part of the game opens in another, named without their screens' classes: the
// hall, the stations and the mini-games include this header, never each other's screen headers.
// A factory whose screen could not be made gives null (its create logged why), and the caller
// stays where it is.
#pragma once

#include "engine/Base.h"
#include "engine/Nodes.h"

#include <string>

// The mini-game picker's modes.
enum MINIGAME_PICKER_MODE {
    MINIGAME_PICKER_PRACTICE = 1,
    MINIGAME_PICKER_UNLOCK = 2,
};

// The salon hall of hall number 1..4 (HallScreen).
engine::Ptr<engine::Scene> makeHallScene(int hall);
// The finish screen showing the picture saved at `picturePath` (FinishScreen).
engine::Ptr<engine::Scene> makeFinishScene(const std::string& picturePath);
// Station n (1..7) through its registry row, or null (logged) when n is not a station.
engine::Ptr<engine::Scene> makeStationScene(int station);
// The class name of station n (1..7), or "" for any other n.
const char* stationClassName(int station);
// The mini-game picker in a MINIGAME_PICKER_MODE (MiniGameScreen).
engine::Ptr<engine::Scene> makeMiniGamePickerScene(int mode);
// The coin-earning screen (AddCoinScreen).
engine::Ptr<engine::Scene> makeCoinEarningScene();
// Hall furnishing (HallUpdateScreen), through its registry row.
engine::Ptr<engine::Scene> makeHallFurnishingScene();
