// SPDX-License-Identifier: MIT
#include "Controls/NSPMenu.h"

#include "engine/Director.h"

#include <cstdlib>

using namespace engine;

Ptr<NSPMenu> NSPMenu::create(NSPM_MODE mode) {
    return make<NSPMenu>(mode);
}

Ptr<NSPMenu> NSPMenu::createWithArray(const std::vector<Ptr<MenuItem>>& items, NSPM_MODE mode) {
    return make<NSPMenu>(items, mode);
}

bool NSPMenu::init(NSPM_MODE mode) {
    return init(std::vector<Ptr<MenuItem>>{}, mode);
}

bool NSPMenu::init(const std::vector<Ptr<MenuItem>>& items, NSPM_MODE mode) {
    mode_ = mode;
    return initWithItems(items);
}

void NSPMenu::registerWithTouchDispatcher() {
    // Asked at the menu priority like every menu, but only a NORMAL menu swallows: the other two
    // modes share their touches with the strip or scroll view underneath.
    Director::instance().getTouchDispatcher().addTargetedHandler(this, kMenuTouchPriority,
                                                                 mode_ == NSPM_MODE_NORMAL);
}

bool NSPMenu::onTouchBegan(Touch* touch) {
    touchStart_ = touch->getLocationInView();
    moved_ = false;
    if (mode_ == NSPM_MODE_PRESS) return pressBegan(touch);
    // NORMAL and SCROLL: the debounce and the plain menu rule.
    return Menu::onTouchBegan(touch);
}

bool NSPMenu::pressBegan(Touch* touch) {
    const int64_t now = nowMillis();
    log("currrent %lld", static_cast<long long>(now));
    log("last %lld", static_cast<long long>(lastPressTime_));
    if (isNewOnTop()) return false;
    if (!passDebounce()) {
        const long difference = std::labs(static_cast<long>(static_cast<int32_t>(now)) -
                                          static_cast<long>(static_cast<int32_t>(lastPressTime_)));
        log("time difference %ld", difference);
        return false;
    }
    if (state_ != State::Waiting || !isVisibleInTree()) return false;
    // Fired at once and never tracked, so no selection is kept (the callback may even rebuild
    // the strip and remove this menu with its items).
    Ptr<MenuItem> item(itemForTouch(touch));
    selectedItem_ = nullptr;
    if (item) item->activate();
    // Never claimed: the strip underneath receives the same touch and can scroll.
    return false;
}

void NSPMenu::onTouchMoved(Touch* touch) {
    if (mode_ == NSPM_MODE_SCROLL) {
        // Recomputed on every move: a finger that strays and comes back within the slop has not
        // moved. The selection does not follow the finger.
        const Vec2 d = touch->getLocationInView() - touchStart_;
        const int dx = static_cast<int>(d.x), dy = static_cast<int>(d.y);
        moved_ = std::abs(dx) > kScrollSlopPixels || std::abs(dy) > kScrollSlopPixels;
        return;
    }
    moved_ = true;
    Menu::onTouchMoved(touch); // the selection follows the finger
}

void NSPMenu::onTouchEnded(Touch* touch) {
    const bool dragged = mode_ == NSPM_MODE_SCROLL && moved_;
    moved_ = false; // before the callback, which may remove this menu
    if (!dragged) {
        Menu::onTouchEnded(touch);
        return;
    }
    // The list was dragged, not tapped: the item lets go without firing.
    if (state_ != State::Tracking) logInvalidState("ended");
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

void NSPMenu::onTouchCancelled(Touch* touch) {
    moved_ = false;
    Menu::onTouchCancelled(touch);
}
