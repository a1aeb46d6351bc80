// SPDX-License-Identifier: MIT
// The game's own menu: a plain menu with three touch modes, so that a row of buttons can sit on
// top of something that scrolls.
//   NORMAL: a plain menu (the selection follows the finger, the item under the finger fires on
//           release) that swallows what it claims.
//   PRESS:  the item under the finger fires at once, on touch began; the touch is never
//           claimed, so the item strip underneath still gets it and can be dragged.
//   SCROLL: fires on release only when the finger ended within 20 view pixels of where it began
//           (measured on every move, so straying and coming back counts as not moved); does not
//           swallow, so the scroll view around it drags.
// Like every menu it ignores a touch that begins within 800 ms of the last one it accepted.
#pragma once

#include "engine/Menus.h"

#include <vector>

enum NSPM_MODE {
    NSPM_MODE_NORMAL = 0,
    NSPM_MODE_PRESS = 1,
    NSPM_MODE_SCROLL = 2,
};

class NSPMenu : public engine::Menu {
public:
    static engine::Ptr<NSPMenu> create(NSPM_MODE mode);
    static engine::Ptr<NSPMenu> createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items,
                                                NSPM_MODE mode);
    bool init(NSPM_MODE mode);
    bool init(const std::vector<engine::Ptr<engine::MenuItem>>& items, NSPM_MODE mode);

    NSPM_MODE getMode() const { return mode_; }
    bool isMoved() const { return moved_; }
    engine::Vec2 getTouchStart() const { return touchStart_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    std::string describeClass() const override { return "NSPMenu"; }

    // How far (in whole view pixels, on either axis) a finger may stray in SCROLL mode and
    // still fire its button.
    static constexpr int kScrollSlopPixels = 20;

protected:
    void registerWithTouchDispatcher() override;

private:
    using engine::Menu::init;
    bool pressBegan(engine::Touch* touch);
    NSPM_MODE mode_ = NSPM_MODE_NORMAL;
    bool moved_ = false;
    engine::Vec2 touchStart_; // view pixels, as the touch reports them
};
