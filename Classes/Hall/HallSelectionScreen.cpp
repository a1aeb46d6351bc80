// SPDX-License-Identifier: MIT
#include "Hall/HallSelectionScreen.h"

#include "GameState.h"
#include "Hall/HallScreen.h"
#include "ScreenFactories.h"
#include "ScreenScene.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Textures.h"

using namespace engine;

Ptr<Scene> HallSelectionScreen::scene() {
    return sceneOf(create());
}

// Halls 1 and 2 share the top row, 1 and 3 the left column: hall 2 gives (593, 880), hall 3 gives
// (198, 473). There is no range check, so a number outside 1 to 4 lands on hall 3's place.
Vec2 HallSelectionScreen::hallPosition(int hall) {
    const bool right = hall == 2 || hall == 4;
    const bool top = hall == 1 || hall == 2;
    return {right ? 593.0f : 198.0f, top ? 880.0f : 473.0f};
}

bool HallSelectionScreen::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::instance().getVisibleSize();

    Ptr<Sprite> background = Sprite::create("hallselect_back.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);

    // The title screen's character at its start position, outside the screen to the right.
    Ptr<Sprite> character = Sprite::create("start_character.png");
    character->setPosition(kCharacterPosition);
    addChild(character, 0);

    Ptr<MenuItemImage> back = MenuItemImage::create("hallselect_btn_back.png", "hallselect_btn_back.png",
                                                    [this](MenuItem* s) { onBtnBack(s); });
    back->setPosition(kBackPosition);
    Ptr<MenuItemImage> next = MenuItemImage::create("hallselect_btn_next.png", "hallselect_btn_next.png",
                                                    [this](MenuItem* s) { onBtnNext(s); });
    next->setPosition(kNextPosition);
    // Hidden to match selectedHall, which starts at 0; onSelect() shows it with the first open
    // hall tapped.
    next->setVisible(false);
    nextButton = next;

    // Back and Next come first, which puts hall h at index h + 1: hall 1 is items[2] and hall 4
    // items[5]. The tag loop below counts on this order.
    std::vector<Ptr<MenuItem>> items{back, next};
    for (int h = 1; h <= HALL_COUNT; ++h) {
        const std::string picture = engine::format("hallselect_hall%d.png", h);
        Ptr<MenuItemImage> hall =
            MenuItemImage::create(picture, picture, [this](MenuItem* s) { onSelect(s); });
        hall->setPosition(hallPosition(h));
        items.push_back(hall);
    }
    Ptr<Menu> menu = Menu::createWithItems(items);
    // Tags after the items are in the menu, which adds them untagged.
    for (int h = 1; h <= HALL_COUNT; ++h)
        items[h + 1]->setTag(h);
    menu->setPosition(0, 0);
    addChild(menu, 1);

    // Hall 1 has no lock, so lock indexes trail hall numbers by two and g_openedHall by one: hall
    // 3 uses locks[1] and g_openedHall[2]. Open halls get a hidden lock too, because describe()
    // reads every entry of locks.
    for (int h = 2; h <= HALL_COUNT; ++h) {
        Ptr<Sprite> lock = Sprite::create("hallselect_lock.png");
        lock->setPosition(hallPosition(h));
        lock->setVisible(!g_openedHall[h - 1]);
        addChild(lock, 1);
        locks[h - 2] = lock;
    }

    Ptr<Sprite> check = Sprite::create("hallselect_check.png");
    check->setVisible(false);
    addChild(check, 2);
    checkMark = check;

    setKeypadEnabled(true);
    showAdBannerAtTopSide(false);
    return true;
}

// The unlock observer captures this, so it must not outlive the screen if no answer ever came.
HallSelectionScreen::~HallSelectionScreen() {
    NotificationCenter::instance().removeAllObservers(this);
}

void HallSelectionScreen::onSelect(MenuItem* sender) {
    const int h = sender->getTag();
    // The tag is used as an array index below, so a sender without a hall number is dropped here.
    if (h < 1 || h > HALL_COUNT) return;
    if (g_openedHall[h - 1]) {
        // Selected: what the check marks is what Next enters.
        selectedHall = h;
        checkMark->setPosition(sender->getPosition());
        checkMark->setVisible(true);
        nextButton->setVisible(true);
        return;
    }
    // The picker is made before anything changes, so a null scene leaves unlockHall, the unlock
    // flag and the observers as they were.
    Ptr<Scene> picker = makeMiniGamePickerScene(MINIGAME_PICKER_UNLOCK);
    if (!picker) return; // logged: the picker is not there yet, the hall stays locked
    // Only remembered for the answer: the check and Next stay on the open hall selected before.
    unlockHall = h;
    g_isGameForUnlock = true;
    NotificationCenter::instance().addObserver(this, NOTIFICATION_ITEM_UNLOCKED,
                                               [this](Integer* value) { onUnlockSuccessed(value); });
    Director::instance().pushScene(TransitionFade::create(0.5f, picker));
}

void HallSelectionScreen::onUnlockSuccessed(Integer* value) {
    // Removed whatever the answer is, so each round is answered once and the next locked tap
    // registers afresh.
    NotificationCenter::instance().removeObserver(this, NOTIFICATION_ITEM_UNLOCKED);
    // A null value or one other than 1 leaves the hall locked. With unlockHall at 3 and a value of
    // 1, hall 3 is opened and locks[1] is hidden.
    if (value && value->getValue() == 1 && unlockHall >= 1 && unlockHall <= HALL_COUNT) {
        openHall(unlockHall);
        if (Sprite* lock = getLock(unlockHall)) lock->setVisible(false);
    }
    // init() does not run again for a screen that was only covered, so the banner is asked for
    // here, won or not.
    showAdBannerAtTopSide(false);
}

void HallSelectionScreen::onBtnNext(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    // Next shows only once an open hall is selected, and a locked hall is never selected.
    if (selectedHall < 1 || selectedHall > HALL_COUNT) return;
    g_currentHall = selectedHall;
    // Emptied before the hall scene is built; afterwards it would drop the cache entries of
    // textures that scene had just loaded.
    TextureCache::instance().removeAllTextures();
    Director::instance().replaceScene(TransitionFade::create(0.5f, HallScreen::scene(selectedHall)));
}

void HallSelectionScreen::onBtnBack(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    TextureCache::instance().removeAllTextures();
    Director::instance().popScene();
}

// Passing null is fine because onBtnBack() ignores its sender.
void HallSelectionScreen::onBackKey() {
    onBtnBack(nullptr);
}

void HallSelectionScreen::describe(Json& d) const {
    d["class"] = "HallSelectionScreen";
    d["selectedHall"] = selectedHall;
    d["unlockHall"] = unlockHall;
    d["nextShown"] = nextButton->isVisible();
    d["checkShown"] = checkMark->isVisible();
    d["checkPosition"] = jsonPoint(checkMark->getPosition());
    // The leading false stands for hall 1, so index h - 1 describes hall h. With halls 1 and 3
    // open the array reads false, true, false, true.
    Json& locked = d["hallLocked"] = Json::array({false});
    for (Sprite* lock : locks)
        locked.push_back(lock->isVisible());
}
