// SPDX-License-Identifier: MIT
#include "Hall/AddCoinScreen.h"

#include "GameState.h"
#include "MiniGame/MiniGameTipScreen.h"
#include "ScreenScene.h"
#include "SoundTable.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Textures.h"

using namespace engine;

// Turns a tapped coin button into one mini-game round and pays for it when the round answers.
// onBtnItem registers for the answer, remembers the button, sets both global game flags and pushes
// the tip screen over this one. onSuccess then ends the registration and, on a win, credits the
// coins and refreshes the bar. Leaving posts the coin notification so that the screen below can
// catch up.
Ptr<Scene> AddCoinScreen::scene() {
    return sceneOf(create());
}

// The registered callback captures this, so a registration left by an unanswered round must not
// outlive the screen.
AddCoinScreen::~AddCoinScreen() {
    NotificationCenter::instance().removeAllObservers(this);
}

// Buttons run downwards 120 apart: b = 1 gives y 930, b = 2 gives 810, b = 8 gives 90.
Vec2 AddCoinScreen::coinButtonPosition(int b) {
    return {400.0f, 930.0f - 120.0f * float(b - 1)};
}

bool AddCoinScreen::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    Size visible = Director::instance().getVisibleSize();

    Ptr<Sprite> background = Sprite::create("coin_back.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);

    Ptr<MenuItemImage> close = MenuItemImage::create("coin_btn_close.png", "coin_btn_close.png",
                                                     [this](MenuItem* s) { onBtnCancel(s); });
    close->setPosition(kClosePosition);
    Ptr<CoinBar> bar = CoinBar::create(kCoinBarPosition, g_nCoin, [this](MenuItem* s) { onCoinBar(s); });
    coinBar = bar;
    Ptr<Menu> menu = Menu::createWithItems({close, bar});
    menu->setPosition(0, 0);
    for (int b = 1; b <= MINIGAME_COUNT; ++b) {
        const std::string picture = engine::format("coin_btn%d.png", b);
        Ptr<MenuItemImage> button =
            MenuItemImage::create(picture, picture, [this](MenuItem* s) { onBtnItem(s); });
        button->setPosition(coinButtonPosition(b));
        button->setTag(b);
        menu->addItem(button, 0, b);
    }
    addChild(menu, 1);

    hideAdBanner();
    return true;
}

void AddCoinScreen::onBtnItem(MenuItem* sender) {
    int b = sender ? sender->getTag() : 0;
    // A second tap (back from the tip screen in between) keeps one registration; the win pays
    // the button tapped last.
    NotificationCenter::instance().addObserver(this, NOTIFICATION_ITEM_UNLOCKED,
                                               [this](Integer* v) { onSuccess(v); });
    rewardButton = b;
    reward = coinRoundReward(b);
    // Both flags are set before the push. Without this one a won round would post no answer and
    // onSuccess would never pay.
    g_isGameForUnlock = true;
    g_isGameForCoin = true;
    Director::instance().pushScene(TransitionFade::create(0.5f, MiniGameTipScreen::scene(b)));
}

void AddCoinScreen::onSuccess(Integer* value) {
    // Removed before paying, so one tap earns at most one payment. A null value or a 0 ends the
    // wait without coins.
    NotificationCenter::instance().removeObserver(this, NOTIFICATION_ITEM_UNLOCKED);
    if (value && value->getValue() == 1) {
        playPayCues(coinRoundReward(rewardButton), false);
        creditCoinRound(rewardButton);
        // Must follow creditCoinRound, which changes g_nCoin: with 10 coins, a win on button 5
        // shows 15.
        coinBar->updateCoin(g_nCoin);
    }
    hideAdBanner();
}

void AddCoinScreen::onBtnCancel(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    NotificationCenter::instance().post(NOTIFICATION_COIN_UPDATE);
    TextureCache::instance().removeAllTextures();
    Director::instance().popScene();
    showAdBannerAtTopSide(true);
}

void AddCoinScreen::onBackKey() {
    onBtnCancel(nullptr);
}

void AddCoinScreen::onCoinBar(MenuItem*) {}

void AddCoinScreen::describe(Json& d) const {
    d["class"] = "AddCoinScreen";
    d["coin"] = coinBar->getCoin(); // what the bar shows
    d["reward"] = reward;
    // True from a tap until its answer arrives.
    d["waitingForRound"] = NotificationCenter::instance().isObserving(this, NOTIFICATION_ITEM_UNLOCKED);
    Json& buttons = d["coinButtons"] = Json::array();
    for (int b = 1; b <= MINIGAME_COUNT; ++b) {
        Json button{{"number", b}};
        buttons.push_back(addPoint(button, coinButtonPosition(b)));
    }
    d["closeButton"] = jsonPoint(kClosePosition);
}
