// SPDX-License-Identifier: MIT
#include "MiniGame/MiniGameTipScreen.h"

#include "MiniGame/MiniGameScreen.h"
#include "MiniGame/MiniGameTable.h"
#include "ScreenScene.h"
#include "engine/Director.h"
#include "engine/Textures.h"

using namespace engine;

// Lays out the page shown before a mini-game and takes the player off it. scene wraps a new layer
// in a scene, init places the pictures for the stored number, and the two exits, onPlay and
// onBackKey, act only while this screen is on top of the Director's stack. Both empty the texture
// cache just before they change the stack.
Ptr<Scene> MiniGameTipScreen::scene(int number) {
    return sceneOf(create(number));
}

bool MiniGameTipScreen::init(int gameNumber) {
    if (!Layer::init()) return false;
    number = gameNumber;
    setKeypadEnabled(true);
    Size visible = Director::instance().getVisibleSize();

    Ptr<Sprite> background = Sprite::create("minigame_background.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);

    if (isMiniGameNumber(number)) {
        // Table rows count from 0 and games from 1, so game 3 reads row 2. The range test above
        // keeps a number without a row from reaching the table.
        Ptr<Sprite> title = Sprite::create(miniGameRow(number - 1).title);
        title->setPosition(400, 1220);
        addChild(title, 1);
        Ptr<Sprite> tip = Sprite::create(miniGameRow(number - 1).tip);
        tip->setPosition(400, 600);
        addChild(tip, 0);
    } else {
        log("MiniGameTipScreen: no mini-game %d; Play opens the picker", number);
    }

    Ptr<MenuItemImage> play =
        MenuItemImage::create("minigame_play.png", "minigame_play.png", [this](MenuItem* s) { onPlay(s); });
    play->setPosition(kPlayPosition);
    Ptr<Menu> menu = Menu::createWithItems({play});
    menu->setPosition(0, 0);
    addChild(menu, 0); // added last: drawn over the instructions

    showAdBannerAtTopSide(false);
    return true;
}

void MiniGameTipScreen::onPlay(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    // The next scene is made before the cache is emptied or the stack is touched, so a null result
    // can return with this screen still in place.
    Ptr<Scene> next = isMiniGameNumber(number) ? miniGameSceneFactory(number)()
                                               : MiniGameScreen::scene(MINIGAME_PICKER_PRACTICE);
    if (!next) return; // the game could not be made (its create logged why): the tip stays
    TextureCache::instance().removeAllTextures();
    Director::instance().replaceScene(TransitionFade::create(0.5f, next));
}

void MiniGameTipScreen::onBackKey() {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    TextureCache::instance().removeAllTextures();
    Director::instance().popScene();
}

void MiniGameTipScreen::describe(Json& d) const {
    d["class"] = "MiniGameTipScreen";
    d["number"] = number;
    // A number without a row gives empty strings, so both keys are present either way.
    d["title"] = isMiniGameNumber(number) ? miniGameRow(number - 1).title : "";
    d["tip"] = isMiniGameNumber(number) ? miniGameRow(number - 1).tip : "";
    d["built"] = miniGameSceneFactory(number) != nullptr;
    d["playButton"] = jsonPoint(kPlayPosition);
}
