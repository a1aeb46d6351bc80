#include "MiniGame/MiniGameTable.h"

#include "MiniGame/MGMatchCardScreen.h"

using engine::Color3B;

const char* const minigameButtonName[MINIGAME_COUNT] = {
    "minigame_btn_spot.png", "minigame_btn_card.png",   "minigame_btn_sort.png",    "minigame_btn_tap.png",
    "minigame_btn_jump.png", "minigame_btn_flappy.png", "minigame_btn_fishing.png", "minigame_btn_dxball.png",
};

const char* const tipString[MINIGAME_COUNT] = {
    "special_tip.png", "matchcard_tip.png", "sort_tip.png", "tap_tip.png",
    "jump_tip.png",    "flappy_tip.png",    "fish_tip.png", "dxball_tip.png",
};

const char* const titleString[MINIGAME_COUNT] = {
    "special_tip_title.png", "matchcard_tip_title.png", "sort_tip_title.png", "tap_tip_title.png",
    "jump_tip_title.png",    "flappy_tip_title.png",    "fish_tip_title.png", "dxball_tip_title.png",
};

const char* const miniGameClassName[MINIGAME_COUNT] = {
    "MGSpecialOneScreen", "MGMatchCardScreen", "MGSortScreen", "MGTapScreen",
    "MGJumpScreen",       "MGFlappyScreen",    "MGFishScreen", "MGDxBallScreen",
};

namespace {

constexpr Color3B kDisplayColor{249, 91, 180};
constexpr Color3B kPlainWhite{255, 255, 255};

// A game joins by putting its scene() here.
const MiniGameSceneFactory kSceneFactories[MINIGAME_COUNT] = {
    nullptr,                   // MGSpecialOneScreen
    &MGMatchCardScreen::scene, // MGMatchCardScreen
    nullptr,                   // MGSortScreen
    nullptr,                   // MGTapScreen
    nullptr,                   // MGJumpScreen
    nullptr,                   // MGFlappyScreen
    nullptr,                   // MGFishScreen
    nullptr,                   // MGDxBallScreen
};

// index, background, round time, target, start, clock, score picture x,
// z of the HUD, the target, the pause menu, the result, the countdown; label colour.
const MGRoundRules kRules[MINIGAME_COUNT] = {
    {0, "special_back.png", 45, 20, MG_START_COUNTDOWN, MG_CLOCK_SHOWN, 360, 0, 1, 0, 2, 1, kDisplayColor},
    {1, "matchcard_back.png", 0, 40, MG_START_COUNTDOWN, MG_CLOCK_HIDDEN, 360, 0, 1, 0, 2, 1, kDisplayColor},
    {2, "sort_back.png", 45, 50, MG_START_COUNTDOWN, MG_CLOCK_SHOWN, 360, 2, 2, 2, 2, 1, kDisplayColor},
    {3, "special_back.png", 45, 4000, MG_START_COUNTDOWN, MG_CLOCK_SHOWN, 340, 0, 1, 0, 7, 7, kDisplayColor},
    {4, "sort_back.png", 0, 7000, MG_START_FIRST_TOUCH, MG_CLOCK_HIDDEN, 360, 1, 2, 1, 3, 0, kDisplayColor},
    {5, "flappy_back.png", 25, 700, MG_START_FIRST_TOUCH, MG_CLOCK_SHOWN, 360, 2, 2, 2, 2, 0, kPlainWhite},
    {6, "fish_back.png", 45, 35, MG_START_COUNTDOWN, MG_CLOCK_SHOWN, 340, 0, 1, 0, 7, 7, kDisplayColor},
    {7, "dxball_back.png", 0, 35, MG_START_AT_ONCE, MG_CLOCK_ABSENT, 360, 0, 1, 1, 2, 0, kDisplayColor},
};

} // namespace

bool isMiniGameNumber(int number) {
    return number >= 1 && number <= MINIGAME_COUNT;
}

const MGRoundRules& miniGameRules(int k) {
    if (k < 0 || k >= MINIGAME_COUNT) {
        engine::log("miniGameRules: no mini-game index %d", k);
        return kRules[0];
    }
    return kRules[k];
}

MiniGameSceneFactory miniGameSceneFactory(int number) {
    if (!isMiniGameNumber(number)) return nullptr;
    return kSceneFactories[number - 1];
}
