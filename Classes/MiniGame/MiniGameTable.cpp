// SPDX-License-Identifier: MIT
#include "MiniGame/MiniGameTable.h"

#include "MiniGame/MGDxBallScreen.h"
#include "MiniGame/MGFishScreen.h"
#include "MiniGame/MGFlappyScreen.h"
#include "MiniGame/MGJumpScreen.h"
#include "MiniGame/MGMatchCardScreen.h"
#include "MiniGame/MGOddOneOutScreen.h"
#include "MiniGame/MGSortScreen.h"
#include "MiniGame/MGTapScreen.h"

#include <array>

namespace {

// Keeps the constant table of mini-games and the lookups into it. Rows are found in two ways:
// miniGameRow and miniGameRules take the index k, starting at 0, while miniGameSceneFactory takes
// the game number, starting at 1. The index lookups answer a bad value with the first row and a
// log line, the number lookup with null. The table is fixed at compile time, so the references
// handed out stay valid for the whole run and callers own nothing.
constexpr engine::Color3B kPlainWhite{255, 255, 255};

// Indexed by k. A game's rules name only what differs from MGRoundRules' defaults.
constexpr auto kMiniGames = std::to_array<MiniGameRow>({
    {
        .className = "MGSpecialOneScreen",
        .button = "minigame_btn_spot.png",
        .tip = "special_tip.png",
        .title = "special_tip_title.png",
        .scene = &MGSpecialOneScreen::scene,
        .coinReward = 4,
        .rules = {.index = 0, .background = "special_back.png", .roundTime = 45, .target = 20},
    },
    {
        .className = "MGMatchCardScreen",
        .button = "minigame_btn_card.png",
        .tip = "matchcard_tip.png",
        .title = "matchcard_tip_title.png",
        .scene = &MGMatchCardScreen::scene,
        .coinReward = 4,
        .rules = {.index = 1, .background = "matchcard_back.png", .target = 40, .clock = MG_CLOCK_HIDDEN},
    },
    {
        .className = "MGSortScreen",
        .button = "minigame_btn_sort.png",
        .tip = "sort_tip.png",
        .title = "sort_tip_title.png",
        .scene = &MGSortScreen::scene,
        .coinReward = 4,
        .rules = {.index = 2,
                  .background = "sort_back.png",
                  .roundTime = 45,
                  .target = 50,
                  .hudZ = 2,
                  .targetZ = 2,
                  .pauseMenuZ = 2},
    },
    {
        .className = "MGTapScreen",
        .button = "minigame_btn_tap.png",
        .tip = "tap_tip.png",
        .title = "tap_tip_title.png",
        .scene = &MGTapScreen::scene,
        .coinReward = 5,
        .rules = {.index = 3,
                  .background = "special_back.png",
                  .roundTime = 45,
                  .target = 4000,
                  .scorePictureX = 340,
                  .resultZ = 7,
                  .countdownZ = 7},
    },
    {
        .className = "MGJumpScreen",
        .button = "minigame_btn_jump.png",
        .tip = "jump_tip.png",
        .title = "jump_tip_title.png",
        .scene = &MGJumpScreen::scene,
        .coinReward = 5,
        .rules = {.index = 4,
                  .background = "sort_back.png",
                  .target = 7000,
                  .start = MG_START_FIRST_TOUCH,
                  .clock = MG_CLOCK_HIDDEN,
                  .hudZ = 1,
                  .targetZ = 2,
                  .pauseMenuZ = 1,
                  .resultZ = 3,
                  .countdownZ = 0},
    },
    {
        .className = "MGFlappyScreen",
        .button = "minigame_btn_flappy.png",
        .tip = "flappy_tip.png",
        .title = "flappy_tip_title.png",
        .scene = &MGFlappyScreen::scene,
        .coinReward = 5,
        .rules = {.index = 5,
                  .background = "flappy_back.png",
                  .roundTime = 25,
                  .target = 700,
                  .start = MG_START_FIRST_TOUCH,
                  .hudZ = 2,
                  .targetZ = 2,
                  .pauseMenuZ = 2,
                  .countdownZ = 0,
                  .displayColor = kPlainWhite},
    },
    {
        .className = "MGFishScreen",
        .button = "minigame_btn_fishing.png",
        .tip = "fish_tip.png",
        .title = "fish_tip_title.png",
        .scene = &MGFishScreen::scene,
        .coinReward = 6,
        .rules = {.index = 6,
                  .background = "fish_back.png",
                  .roundTime = 45,
                  .target = 35,
                  .scorePictureX = 340,
                  .resultZ = 7,
                  .countdownZ = 7},
    },
    {
        .className = "MGDxBallScreen",
        .button = "minigame_btn_dxball.png",
        .tip = "dxball_tip.png",
        .title = "dxball_tip_title.png",
        .scene = &MGDxBallScreen::scene,
        .coinReward = 6,
        .rules = {.index = 7,
                  .background = "dxball_back.png",
                  .target = 35,
                  .start = MG_START_AT_ONCE,
                  .clock = MG_CLOCK_ABSENT,
                  .pauseMenuZ = 1,
                  .countdownZ = 0},
    },
});
// Only the number of rows is checked. That a row's place equals its .index must be kept by hand:
// the tap row stands fourth, has index 3 and is game number 4. Fields within a row must follow the
// order of their declaration in the structs, or the designated initialisers don't compile.
static_assert(kMiniGames.size() == MINIGAME_COUNT, "one row per mini-game");

} // namespace

// Both ends count: 1 and 8 are games, 0 is not. 0 is also what the picker's onSelect uses when it
// has no sender.
bool isMiniGameNumber(int number) {
    return number >= 1 && number <= MINIGAME_COUNT;
}

// Passing a game number by mistake goes unnoticed for 1 to 7 and gives the next game's row: 4
// returns the jump game, not the tap game. Only 8 falls outside and is logged.
const MiniGameRow& miniGameRow(int k) {
    // Tested while k is still signed, because a negative value would turn into a huge one in the
    // cast to size_t.
    if (k < 0 || k >= MINIGAME_COUNT) {
        engine::log("miniGameRow: no mini-game index %d", k);
        return kMiniGames[0];
    }
    return kMiniGames[size_t(k)];
}

// Returns the same object as miniGameRow(k).rules, but has its own range check so that the log
// names the function that was called. Fields a row leaves out hold the struct's defaults: index 3
// sets a roundTime of 45 and gets hudZ 0.
const MGRoundRules& miniGameRules(int k) {
    if (k < 0 || k >= MINIGAME_COUNT) {
        engine::log("miniGameRules: no mini-game index %d", k);
        return kMiniGames[0].rules;
    }
    return kMiniGames[size_t(k)].rules;
}

MiniGameSceneFactory miniGameSceneFactory(int number) {
    // No log line here, so the caller has to test for null before calling the result.
    if (!isMiniGameNumber(number)) return nullptr;
    // Turns the number into an index: game number 8 is row 7, the last one.
    return kMiniGames[size_t(number - 1)].scene;
}
