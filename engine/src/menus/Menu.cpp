// SPDX-License-Identifier: MIT
// The plain menu: tracks one touch over its items, with the 800 ms debounce.
#include "engine/Director.h"
#include "engine/Menus.h"

#include <cstdlib>

namespace engine {

Ptr<Menu> Menu::create() {
    return make<Menu>();
}

Ptr<Menu> Menu::createWithItems(const std::vector<Ptr<MenuItem>>& items) {
    Ptr<Menu> menu(new Menu());
    if (!menu->initWithItems(items)) return nullptr;
    return menu;
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<Ptr<MenuItem>>& items) {
    if (!Layer::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setPosition(0, 0);
    state_ = State::Waiting;
    selectedItem_ = nullptr;
    lastPressTime_ = 0;
    int z = 0;
    for (const Ptr<MenuItem>& item : items)
        if (item) addChild(item, z++);
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher().addTargetedHandler(this, kMenuTouchPriority, true);
}

int64_t Menu::nowMillis() const {
    return engine::clock().timeOfDayMillis();
}

bool Menu::passDebounce() {
    const int64_t now = nowMillis();
    // Compared on the low 32 bits of each time, as a device's 32-bit time difference is.
    const int64_t difference = std::llabs(static_cast<int64_t>(static_cast<int32_t>(now)) -
                                          static_cast<int64_t>(static_cast<int32_t>(lastPressTime_)));
    if (difference < kDebounceMillis) return false;
    // Stored before any other test: a touch that then hits no item still restarts the window.
    lastPressTime_ = now;
    return true;
}

bool Menu::isNewOnTop() const {
    // A menu is asked only while its scene runs, so the latest change of the top is its own
    // arrival there. A clock set back (a test's jump) counts as long ago.
    const int64_t now = nowMillis();
    const auto recent = [now](int64_t then) { return now - then >= 0 && now - then < kNewOnTopMillis; };
    return recent(Director::instance().getTopChangedMillis()) || (refusesWhenShown_ && recent(shownMillis_));
}

bool Menu::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    if (!touch) return nullptr;
    const Vec2 location = touch->getLocation();
    // Inside a scroll view, what is scrolled out of its window is clipped away: not under the touch.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (auto* scroll = dynamic_cast<const ScrollView*>(n)) {
            const Size v = scroll->getViewSize();
            if (!Rect(0, 0, v.width, v.height).containsPoint(scroll->convertToNodeSpace(location)))
                return nullptr;
        }
    }
    sortChildrenIfNeeded();
    for (const Ptr<Node>& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(location);
        const Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (isNewOnTop()) return false;
    if (!passDebounce()) return false;
    if (state_ != State::Waiting || !enabled_ || !isVisibleInTree()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = State::Tracking;
    return true;
}

// A moved, ended or cancelled touch while not tracking is logged and then handled anyway.
void Menu::logInvalidState(const char* phase) const {
    log("%s: invalid state for touch %s (the menu is not tracking)", describeClass().c_str(), phase);
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::Tracking) logInvalidState("moved");
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    (void)touch;
    if (state_ != State::Tracking) logInvalidState("ended");
    Ptr<Menu> keep = keepAlive(this); // the callback may remove the menu
    Ptr<MenuItem> item = keepAlive(selectedItem_);
    MenuItem* selected = selectedItem_;
    selectedItem_ = nullptr;
    if (selected) {
        selected->unselected();
        selected->activate();
    }
    state_ = State::Waiting;
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (state_ != State::Tracking) logInvalidState("cancelled");
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

// Leaving the scene in the middle of a touch: the pressed item lets go, nothing fires.
void Menu::onEnter() {
    shownMillis_ = nowMillis();
    Layer::onEnter();
}

void Menu::onExit() {
    if (state_ == State::Tracking) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::onExit();
}

} // namespace engine
