// SPDX-License-Identifier: MIT
#include "MiniGame/MiniGamePauseScreen.h"

#include "GameState.h"
#include "ScreenScene.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Textures.h"

using namespace engine;

// Shows three buttons over a paused game and reports which one was pressed. Each handler first
// checks that this screen is on top, then passes its number to answer, which drops the cached
// textures, pops the scene and posts the number as a notification.
Ptr<Scene> MiniGamePauseScreen::scene() {
    return sceneOf(create());
}

bool MiniGamePauseScreen::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    Size visible = Director::instance().getVisibleSize();

    Ptr<Sprite> background = Sprite::create("minigame_pause_background.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);
    Ptr<Sprite> bar = Sprite::create("minigame_pause_bar.png");
    bar->setPosition(400, 1050);
    addChild(bar, 0);

    // Wraps a member function as a menu callback. The one picture serves as both the normal and
    // the pressed look.
    auto button = [this](const char* picture, Vec2 position,
                         void (MiniGamePauseScreen::*handler)(MenuItem*)) {
        Ptr<MenuItemImage> item =
            MenuItemImage::create(picture, picture, [this, handler](MenuItem* s) { (this->*handler)(s); });
        item->setPosition(position);
        return Ptr<MenuItem>(item);
    };
    Ptr<Menu> menu = Menu::createWithItems({
        button("minigame_pause_cancel.png", kCancelPosition, &MiniGamePauseScreen::onBtnCancel),
        button("minigame_pause_restart.png", kRestartPosition, &MiniGamePauseScreen::onBtnRestart),
        button("minigame_pause_quit.png", kQuitPosition, &MiniGamePauseScreen::onBtnQuit),
    });
    // With the menu at the origin, the button constants are also screen positions, which describe
    // relies on.
    menu->setPosition(0, 0);
    addChild(menu, 0);
    return true;
}

// Pops whatever scene is on top, so the handlers must check isOnTop first: a second press during
// the change would otherwise pop the game as well.
void MiniGamePauseScreen::answer(int feedback) {
    TextureCache::instance().removeAllTextures();
    Director::instance().popScene();
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK, Integer::create(feedback));
}

void MiniGamePauseScreen::onBtnCancel(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    answer(1);
}

void MiniGamePauseScreen::onBtnRestart(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    answer(2);
}

void MiniGamePauseScreen::onBtnQuit(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    answer(3);
    // Only quitting a coin round touches the banner; the other two answers leave it as it is.
    if (g_isGameForCoin) hideAdBanner();
}

void MiniGamePauseScreen::describe(Json& d) const {
    d["class"] = "MiniGamePauseScreen";
    d["cancelButton"] = jsonPoint(kCancelPosition);
    d["restartButton"] = jsonPoint(kRestartPosition);
    d["quitButton"] = jsonPoint(kQuitPosition);
}
