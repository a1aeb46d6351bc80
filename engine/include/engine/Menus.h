// SPDX-License-Identifier: MIT
// Menus module: buttons. A menu holds menu items, tracks one touch and fires the touched
// item's callback. Every menu refuses a touch that begins within 800 ms of the last touch it
// accepted, and any touch in the first 400 ms after its screen came to the top of the scene
// stack (pushed, or uncovered by a pop), both measured on the clock's time of day.
#pragma once

#include "engine/Nodes.h"

#include <functional>
#include <vector>

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem* sender)>;

class MenuItem : public Node {
public:
    static Ptr<MenuItem> create(MenuCallback callback = nullptr);
    bool init(MenuCallback callback);
    virtual void activate(); // fires the callback when enabled
    // Told of every item activated (a tap the menu accepted), just before the item's callback:
    // the game hears its taps here. One for the whole process; null for none.
    static void setActivationListener(MenuCallback listener);
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback cb) { callback_ = std::move(cb); }
    Rect rect() const; // the item's box in its parent (the menu's) space
    std::string describeClass() const override { return "MenuItem"; }

protected:
    using Node::init;
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item showing one of three pictures: normal, pressed (selected) and disabled. Its content
// size is the normal picture's.
class MenuItemSprite : public MenuItem {
public:
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                      MenuCallback callback);
    bool init(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, MenuCallback callback);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Ptr<Node> n);
    void setSelectedImage(Ptr<Node> n);
    void setDisabledImage(Ptr<Node> n);
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;
    void setOpacity(uint8_t o) override; // passed to the pictures
    void setColor(Color3B c) override;
    std::string describeClass() const override { return "MenuItemSprite"; }

protected:
    using MenuItem::init;
    void updateImagesVisibility();
    Ptr<Node> normal_, selectedImage_, disabled_;
};

class MenuItemImage : public MenuItemSprite {
public:
    // A missing picture gives an empty sprite in its place (and one log line).
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     MenuCallback callback);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback);
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              MenuCallback callback);
    std::string describeClass() const override { return "MenuItemImage"; }

protected:
    using MenuItemSprite::init;
};

// Shows one of its sub-items; activation flips to the next index before the callback runs.
class MenuItemToggle : public MenuItem {
public:
    static Ptr<MenuItemToggle> create(std::vector<Ptr<MenuItem>> items, MenuCallback callback);
    bool init(std::vector<Ptr<MenuItem>> items, MenuCallback callback);
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;
    unsigned getSelectedIndex() const { return index_; }
    void setSelectedIndex(unsigned index);
    MenuItem* getSelectedItem() const;
    const std::vector<Ptr<MenuItem>>& getSubItems() const { return items_; }
    std::string describeClass() const override { return "MenuItemToggle"; }

private:
    using MenuItem::init;
    std::vector<Ptr<MenuItem>> items_;
    unsigned index_ = 0;
};

// A plain menu: registers at kMenuTouchPriority (-128) and swallows the touches it claims.
// It sits at (0, 0) by default, so its items' positions are layer positions.
class Menu : public Layer {
public:
    static Ptr<Menu> create();
    static Ptr<Menu> createWithItems(const std::vector<Ptr<MenuItem>>& items);
    bool init() override;
    bool initWithItems(const std::vector<Ptr<MenuItem>>& items);
    void addItem(const Ptr<MenuItem>& item, int zOrder = 0, int tag = kInvalidTag) {
        addChild(item, zOrder, tag);
    }

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // A dialog's menu, shown over a screen that is already on top, is as new to the player as a
    // screen's menu that just came to the top: with this on it also refuses every touch in the
    // first 400 ms after it was shown (each time it enters the scene), so the second tap of a
    // double tap on the button that opened the dialog does nothing on the dialog's own button.
    void setRefusesTouchesWhenShown(bool on) { refusesWhenShown_ = on; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    std::string describeClass() const override { return "Menu"; }

    enum class State { Waiting, Tracking };
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }
    int64_t getLastPressTime() const { return lastPressTime_; }

    static constexpr int64_t kDebounceMillis = 800;
    // The second tap of a double tap lands within this time of the first: on a screen that the
    // first one brought to the top it must do nothing.
    static constexpr int64_t kNewOnTopMillis = 400;

protected:
    void registerWithTouchDispatcher() override;
    // The debounce: false (and nothing else happens) when this touch begins within 800 ms of
    // the last accepted one (|low 32 bits of now - low 32 bits of the last press| <= 799, both
    // as signed 32-bit values); otherwise stores now as the last press time and returns true.
    bool passDebounce();
    int64_t nowMillis() const;
    // True in the first 400 ms after the top of the scene stack last changed, or (when set) after
    // this menu was shown: the touch is refused, and the debounce window is left as it was.
    bool isNewOnTop() const;
    // The visible, enabled item under the touch, or null (also when a scroll view holding the
    // menu clips that point away).
    MenuItem* itemForTouch(Touch* touch);
    // Menu and every ancestor visible.
    bool isVisibleInTree() const;
    void logInvalidState(const char* phase) const;

    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
    int64_t lastPressTime_ = 0;
    int64_t shownMillis_ = 0;
    bool enabled_ = true;
    bool refusesWhenShown_ = false;
};

} // namespace engine
