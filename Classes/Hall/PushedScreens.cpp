/*
 * Hands the picker and coin-earning requests to those screens' own scene functions, so callers
 * need not include the coin screen's header.
 */
#include "Hall/PushedScreens.h"

#include "Hall/AddCoinScreen.h"
#include "engine/Base.h"

using namespace engine;

Ptr<Scene> makeMiniGamePickerScene(int mode) {
    return MiniGameScreen::scene(mode);
}

Ptr<Scene> makeCoinEarningScene() {
    return AddCoinScreen::scene();
}

Ptr<Scene> makeHallFurnishingScene() {
    // Plug in: return HallUpdateScreen::scene();
    log("PushedScreens: hall furnishing is not built yet");
    return nullptr;
}
