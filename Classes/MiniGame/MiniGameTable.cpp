#include "MiniGame/MiniGameTable.h"

// Game headers: a built game adds its include here, beside its row.
#include "MiniGame/MGDxBallScreen.h"
#include "MiniGame/MGFishScreen.h"
#include "MiniGame/MGFlappyScreen.h"
#include "MiniGame/MGJumpScreen.h"
#include "MiniGame/MGMatchCardScreen.h"
#include "MiniGame/MGSortScreen.h"
#include "MiniGame/MGSpecialOneScreen.h"
#include "MiniGame/MGTapScreen.h"

using engine::Color3B;

namespace {

constexpr Color3B kDisplayColor{249, 91, 180};
constexpr Color3B kPlainWhite{255, 255, 255};

// Indexed by k. In each rules row: round time, target, start, clock, score picture x, then the
// z-orders of the HUD, the target, the pause menu, the result and the countdown, and the colour
// of the score and time labels.
const MiniGameRow kMiniGames[MINIGAME_COUNT] = {
    {
        .className = "MGSpecialOneScreen",
        .button = "minigame_btn_spot.png",
        .tip = "special_tip.png",
        .title = "special_tip_title.png",
        .scene = &MGSpecialOneScreen::scene,
        .rules = {0, "special_back.png", 45, 20, MG_START_COUNTDOWN, MG_CLOCK_SHOWN, 360, 0, 1, 0, 2, 1,
                  kDisplayColor},
    },
    {
        .className = "MGMatchCardScreen",
        .button = "minigame_btn_card.png",
        .tip = "matchcard_tip.png",
        .title = "matchcard_tip_title.png",
        .scene = &MGMatchCardScreen::scene,
        .rules = {1, "matchcard_back.png", 0, 40, MG_START_COUNTDOWN, MG_CLOCK_HIDDEN, 360, 0, 1, 0, 2, 1,
                  kDisplayColor},
    },
    {
        .className = "MGSortScreen",
        .button = "minigame_btn_sort.png",
        .tip = "sort_tip.png",
        .title = "sort_tip_title.png",
        .scene = &MGSortScreen::scene,
        .rules = {2, "sort_back.png", 45, 50, MG_START_COUNTDOWN, MG_CLOCK_SHOWN, 360, 2, 2, 2, 2, 1,
                  kDisplayColor},
    },
    {
        .className = "MGTapScreen",
        .button = "minigame_btn_tap.png",
        .tip = "tap_tip.png",
        .title = "tap_tip_title.png",
        .scene = &MGTapScreen::scene,
        .rules = {3, "special_back.png", 45, 4000, MG_START_COUNTDOWN, MG_CLOCK_SHOWN, 340, 0, 1, 0, 7, 7,
                  kDisplayColor},
    },
    {
        .className = "MGJumpScreen",
        .button = "minigame_btn_jump.png",
        .tip = "jump_tip.png",
        .title = "jump_tip_title.png",
        .scene = &MGJumpScreen::scene,
        .rules = {4, "sort_back.png", 0, 7000, MG_START_FIRST_TOUCH, MG_CLOCK_HIDDEN, 360, 1, 2, 1, 3, 0,
                  kDisplayColor},
    },
    {
        .className = "MGFlappyScreen",
        .button = "minigame_btn_flappy.png",
        .tip = "flappy_tip.png",
        .title = "flappy_tip_title.png",
        .scene = &MGFlappyScreen::scene,
        .rules = {5, "flappy_back.png", 25, 700, MG_START_FIRST_TOUCH, MG_CLOCK_SHOWN, 360, 2, 2, 2, 2, 0,
                  kPlainWhite},
    },
    {
        .className = "MGFishScreen",
        .button = "minigame_btn_fishing.png",
        .tip = "fish_tip.png",
        .title = "fish_tip_title.png",
        .scene = &MGFishScreen::scene,
        .rules = {6, "fish_back.png", 45, 35, MG_START_COUNTDOWN, MG_CLOCK_SHOWN, 340, 0, 1, 0, 7, 7,
                  kDisplayColor},
    },
    {
        .className = "MGDxBallScreen",
        .button = "minigame_btn_dxball.png",
        .tip = "dxball_tip.png",
        .title = "dxball_tip_title.png",
        .scene = &MGDxBallScreen::scene,
        .rules = {7, "dxball_back.png", 0, 35, MG_START_AT_ONCE, MG_CLOCK_ABSENT, 360, 0, 1, 1, 2, 0,
                  kDisplayColor},
    },
};

} // namespace

bool isMiniGameNumber(int number) {
    return number >= 1 && number <= MINIGAME_COUNT;
}

const MiniGameRow& miniGameRow(int k) {
    if (k < 0 || k >= MINIGAME_COUNT) {
        engine::log("miniGameRow: no mini-game index %d", k);
        return kMiniGames[0];
    }
    return kMiniGames[k];
}

const MGRoundRules& miniGameRules(int k) {
    if (k < 0 || k >= MINIGAME_COUNT) {
        engine::log("miniGameRules: no mini-game index %d", k);
        return kMiniGames[0].rules;
    }
    return kMiniGames[k].rules;
}

MiniGameSceneFactory miniGameSceneFactory(int number) {
    if (!isMiniGameNumber(number)) return nullptr;
    return kMiniGames[number - 1].scene;
}
