#include "Hall/PushedScreens.h"

#include "engine/Base.h"

using namespace engine;

Ptr<Scene> makeMiniGamePickerScene(int mode) {
    // Plug in: return MiniGameScreen::scene(mode);
    log("PushedScreens: the mini-game picker (mode %d) is not built yet", mode);
    return nullptr;
}

Ptr<Scene> makeCoinEarningScene() {
    // Plug in: return AddCoinScreen::scene();
    log("PushedScreens: the coin-earning screen is not built yet");
    return nullptr;
}

Ptr<Scene> makeHallFurnishingScene() {
    // Plug in: return HallUpdateScreen::scene();
    log("PushedScreens: hall furnishing is not built yet");
    return nullptr;
}
