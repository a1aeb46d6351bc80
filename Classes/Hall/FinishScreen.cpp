// SPDX-License-Identifier: MIT
#include "Hall/FinishScreen.h"

#include "GameState.h"
#include "Hall/HallScreen.h"
#include "ScreenScene.h"
#include "engine/Director.h"
#include "engine/Textures.h"

using namespace engine;

Ptr<Scene> FinishScreen::scene(const std::string& path) {
    return sceneOf(create(path));
}

bool FinishScreen::init(const std::string& picturePath) {
    if (!Layer::init()) return false;
    path = picturePath;
    setKeypadEnabled(true);

    // The saved picture is read straight from its file (it is not one of the resources): a
    // missing or damaged file leaves the screen without it, never stops the game.
    Ptr<Sprite> shown;
    std::string error;
    if (std::optional<Image> image = Image::loadPng(path, &error)) {
        if (Ptr<Texture2D> texture = Texture2D::createWithImage(*image, path))
            shown = Sprite::createWithTexture(texture);
    } else {
        log("FinishScreen: cannot show the saved picture %s: %s", path.c_str(), error.c_str());
    }
    if (!shown) shown = Sprite::create();
    const Size visible = Director::instance().getVisibleSize();
    shown->setPosition(visible.width / 2, visible.height / 2);
    addChild(shown, 0);
    picture = shown;

    Ptr<MenuItemImage> next = MenuItemImage::create("hall_btn_next.png", "hall_btn_next.png",
                                                    [this](MenuItem* s) { onBtnNext(s); });
    next->setPosition(kNextPosition);
    Ptr<Menu> menu = Menu::createWithItems({next});
    menu->setPosition(0, 0);
    addChild(menu, 1);

    hideAdBanner();
    return true;
}

void FinishScreen::onBtnNext(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    TextureCache::instance().removeAllTextures();
    Director::instance().replaceScene(HallScreen::scene(g_currentHall));
}

void FinishScreen::describe(Json& d) const {
    d["class"] = "FinishScreen";
    d["picture"] = path;
    d["pictureShown"] = hasPicture();
    d["hall"] = g_currentHall;
}
