// SPDX-License-Identifier: MIT
#include "Hall/HallScreen.h"

#include "GameState.h"
#include "ScreenFactories.h"
#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Textures.h"

#include <algorithm>

using namespace engine;

namespace {
// Station n (3..7) carries the badge "level%d.png" with n - 1 just below its button while the
// level is at most n - 2: the level at which the station is meant to be reached.
constexpr float kBadgeDrop = 20;
} // namespace

// Builds the salon hall from the saved globals and leads from it to the stations, the furnishing
// screen and the coin screen. init derives the level from the experience once, and that level
// decides the visible customers, the badges and the range of the random suggestion. Stations
// replace the hall, while furnishing and coins are pushed over it and answer by notification. Each
// answer ends its own registration and then redraws from the globals, which must already hold the
// new values.
Ptr<Scene> HallScreen::scene(int hall) {
    return sceneOf(create(hall));
}

// The hall number only selects the background here. Customers, hint and badges are fixed for the
// life of the screen, and only the furniture and the coin bar are refreshed later.
bool HallScreen::init(int hallNumber) {
    if (!Layer::init()) return false;
    hall = hallNumber;
    setKeypadEnabled(true);
    const Size visible = Director::instance().getVisibleSize();

    Ptr<Sprite> background = Sprite::create(format("hall%d.png", hall));
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);

    // Must be at least 1: the smaller of level and 5 is the divisor that picks hintCustomer below,
    // and a 0 there would be a division by zero.
    level = levelOf(g_nExperience);
    buildFurniture(); // seats [1], table [3], bench [4]
    for (int i = 0; i < 5; ++i) {
        Ptr<Sprite> girl = Sprite::create(format("girl%d.png", i + 1));
        girl->setPosition(GIRL_POS[i]);
        // Level 3 shows girls 1 to 3. From level 5 on all five are visible, which is why
        // hintCustomer is drawn from at most five.
        girl->setVisible(i < level);
        addChild(girl, 2);
        customers[i] = girl;
    }
    // Level 1 suggests station 1 or 2; level L one of 1 to L + 1, capped at the last station.
    suggestedStation = std::min(int(random32() % uint32_t(level + 1)) + 1, STATION_COUNT);
    // Over one of the visible customers.
    hintCustomer = int(random32() % uint32_t(std::min(level, 5)));
    Ptr<Sprite> tip = Sprite::create(format("hall_tip%d.png", suggestedStation));
    tip->setPosition(HALLHINT_POS[hintCustomer]);
    // Hidden until the delay has run. The Next button uses the same delay, so the hint and the
    // button that follows it appear together.
    tip->setVisible(false);
    tip->runAction(sequence({delay(kHintDelay), show()}));
    addChild(tip, 3);
    hint = tip;

    Ptr<Sprite> pad = Sprite::create("hall_bottom_pad.png");
    pad->setPosition(kBottomPadPosition);
    addChild(pad, 1);

    Ptr<MenuItemImage> home = MenuItemImage::create("hall_btn_home.png", "hall_btn_home.png",
                                                    [this](MenuItem* s) { onBtnHome(s); });
    home->setPosition(kHomePosition);
    Ptr<MenuItemImage> next = MenuItemImage::create("hall_btn_next.png", "hall_btn_next.png",
                                                    [this](MenuItem* s) { onBtnNext(s); });
    next->setPosition(kNextPosition);
    next->setVisible(false);
    next->runAction(sequence({delay(kHintDelay), show()}));
    nextButton = next;
    Ptr<MenuItemImage> update = MenuItemImage::create("hall_btn_update.png", "hall_btn_update.png",
                                                      [this](MenuItem* s) { onBtnUpdate(s); });
    update->setPosition(kUpdatePosition);

    for (int station = kFirstBadgedStation; station <= STATION_COUNT; ++station) {
        Ptr<Sprite> badge = Sprite::create(format("level%d.png", station - 1));
        const Vec2 at = stationRow(station)->hallButton.position;
        badge->setPosition(at.x, at.y - kBadgeDrop);
        // At level 3 the badges of stations 3 and 4 are hidden, while station 5 (3 <= 5 - 2) and
        // those after it keep theirs.
        badge->setVisible(level <= station - 2);
        addChild(badge, 2);
        badges[size_t(station - kFirstBadgedStation)] = badge;
    }

    Ptr<LevelBar> newLevelBar = LevelBar::create(kLevelBarPosition, g_nExperience);
    addChild(newLevelBar, 1);
    levelBar = newLevelBar;
    Ptr<CoinBar> newCoinBar =
        CoinBar::create(kCoinBarPosition, g_nCoin, [this](MenuItem* s) { onCoinBar(s); });
    coinBar = newCoinBar;

    std::vector<Ptr<MenuItem>> items{newCoinBar, home, next, update};
    for (int station = 1; station <= STATION_COUNT; ++station) {
        const std::string name = stationRow(station)->hallButton.picture;
        // Made with its disabled picture, then enabled: the badge marks a level, it blocks nothing.
        Ptr<MenuItemImage> button =
            MenuItemImage::create(name + "_normal.png", name + "_normal.png", name + "_disabled.png",
                                  [this](MenuItem* s) { onBtnItem(s); });
        button->setPosition(stationRow(station)->hallButton.position);
        button->setEnabled(true);
        items.push_back(button);
        stationButtons[size_t(station - 1)] = button;
    }
    Ptr<Menu> menu = Menu::createWithItems(items);
    // onBtnItem reads the tag as the station number, so it has to match the array slot plus one.
    for (int station = 1; station <= STATION_COUNT; ++station)
        stationButtons[size_t(station - 1)]->setTag(station);
    menu->setPosition(0, 0);
    addChild(menu, 1);

    showAdBannerAtTopSide(true);
    return true;
}

// A registration may still be waiting for its answer, and its callback captures this.
HallScreen::~HallScreen() {
    NotificationCenter::instance().removeAllObservers(this);
}

// Gives null for stations 1 and 2, which have no badge, and for numbers out of range, so the array
// is never indexed outside its bounds.
Sprite* HallScreen::getBadge(int station) const {
    return station >= kFirstBadgedStation && station <= STATION_COUNT
               ? badges[size_t(station - kFirstBadgedStation)]
               : nullptr;
}

MenuItem* HallScreen::getStationButton(int station) const {
    return station >= 1 && station <= STATION_COUNT ? stationButtons[size_t(station - 1)] : nullptr;
}

// Shared by the station buttons and by onBtnNext, which passes the suggested station's button. A
// null sender also means the suggested station.
void HallScreen::onBtnItem(MenuItem* sender) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    const int station = sender ? sender->getTag() : suggestedStation;
    // Emptied before the station is built, so the station's pictures load into an empty cache
    // (the hall's pictures stay only as long as its sprites hold them).
    TextureCache::instance().removeAllTextures();
    Ptr<Scene> next = makeStationScene(station);
    if (!next) return; // the station could not be made (logged): the hall stays
    // Replacing keeps the scene stack at the same depth. FinishScreen replaces itself with a new
    // hall in the same way, so the pop in onBtnHome still reaches the screen below.
    Director::instance().replaceScene(TransitionFade::create(0.5f, next));
}

void HallScreen::onBtnNext(MenuItem*) {
    onBtnItem(getStationButton(suggestedStation));
}

// The scene is made before registering, so a failure leaves no observer waiting for an answer that
// cannot come. Pushing keeps this hall alive underneath to receive it.
void HallScreen::onBtnUpdate(MenuItem*) {
    Ptr<Scene> furnishing = makeHallFurnishingScene();
    if (!furnishing) return;
    NotificationCenter::instance().addObserver(this, NOTIFICATION_HALL_UPDATE,
                                               [this](Integer* v) { hallUpdate(v); });
    Director::instance().pushScene(TransitionFade::create(0.5f, furnishing));
}

// Follows the same order as onBtnUpdate: make the scene, register, then push. The answer comes
// when the coin screen closes, whether or not coins were won.
void HallScreen::onCoinBar(MenuItem*) {
    Ptr<Scene> coins = makeCoinEarningScene();
    if (!coins) return;
    NotificationCenter::instance().addObserver(this, NOTIFICATION_COIN_UPDATE,
                                               [this](Integer* v) { coinUpdate(v); });
    Director::instance().pushScene(TransitionFade::create(0.5f, coins));
}

void HallScreen::onBtnHome(MenuItem*) {
    // Ignores a second tap or back key once leaving has begun, which would otherwise pop another
    // scene.
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    TextureCache::instance().removeAllTextures();
    Director::instance().popScene();
    showAdBannerAtTopSide(false);
}

void HallScreen::onBackKey() {
    onBtnHome(nullptr);
}

// The payload is ignored because the balance is read from g_nCoin. Registration happens anew on
// each visit to the coin screen, so it ends here.
void HallScreen::coinUpdate(Integer*) {
    NotificationCenter::instance().removeObserver(this, NOTIFICATION_COIN_UPDATE);
    coinBar->updateCoin(g_nCoin);
}

// The pointers are cleared because the removed sprites may be gone afterwards. The null checks
// also let this run when nothing has been built.
void HallScreen::removeFurniture() {
    for (Sprite*& seat : seats) {
        if (seat) removeChild(seat);
        seat = nullptr;
    }
    if (table) removeChild(table);
    if (bench) removeChild(bench);
    table = bench = nullptr;
}

// Expects no furniture in place, as in init or after removeFurniture; otherwise the old sprites
// would stay on screen with no pointer left to remove them. One item number dresses all four
// seats: g_hallChair 3 loads hall_sofa_icon3.png four times. The z orders put the seats behind the
// customers (2), and the table (3) and bench (4) in front of them.
void HallScreen::buildFurniture() {
    for (int i = 0; i < 4; ++i) {
        Ptr<Sprite> seat = Sprite::create(format("hall_sofa_icon%d.png", g_hallChair));
        seat->setPosition(CHAIR_POS[i]);
        addChild(seat, 1);
        seats[i] = seat;
    }
    Ptr<Sprite> newTable = Sprite::create(format("hall_table%d.png", g_hallTable));
    newTable->setPosition(kTablePosition);
    addChild(newTable, 3);
    table = newTable;
    Ptr<Sprite> newBench = Sprite::create(format("hall_bench%d.png", g_hallBench));
    newBench->setPosition(kBenchPosition);
    addChild(newBench, 4);
    bench = newBench;
}

// Rebuilds everything instead of comparing, so it does not matter which of the three items
// changed, or whether any did.
void HallScreen::hallUpdate(Integer*) {
    NotificationCenter::instance().removeObserver(this, NOTIFICATION_HALL_UPDATE);
    removeFurniture();
    buildFurniture();
}

void HallScreen::describe(Json& d) const {
    d["class"] = "HallScreen";
    d["hall"] = hall;
    d["level"] = level;
    // Read from the bar, not from g_nCoin, so it tells what is displayed even before coinUpdate
    // has run.
    d["coinBar"] = coinBar->getCoin();
    d["levelBar"] = levelBar->getLevel();
    Json& shown = d["customers"] = Json::array();
    for (Sprite* girl : customers)
        shown.push_back(girl->isVisible());
    Json& badged = d["badges"] = Json::array();
    // Lists station numbers, not array slots: at level 4 the list starts with 6.
    for (int station = kFirstBadgedStation; station <= STATION_COUNT; ++station)
        if (getBadge(station)->isVisible()) badged.push_back(station);
    d["suggestedStation"] = suggestedStation;
    d["suggestedClass"] = stationClassName(suggestedStation);
    // Counted from 1 here to match the girl pictures; the field itself counts from 0.
    d["hintCustomer"] = hintCustomer + 1;
    d["hintShown"] = hint->isVisible();
    d["nextShown"] = nextButton->isVisible();
    d["furniture"] = Json{{"chair", g_hallChair}, {"table", g_hallTable}, {"bench", g_hallBench}};
}
