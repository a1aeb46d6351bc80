// SPDX-License-Identifier: MIT
// The game's menu on the real touch dispatch: the 800 ms debounce shared by every menu, and the
// three touch modes.
#include "Controls/NSPMenu.h"

#include "Controls/NSPMenuItemImage.h"
#include "TestLayers.h"
#include "engine/Menus.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A button of 200 x 200 centred at `at` that counts its firings; no picture needed.
Ptr<MenuItem> countingItem(Vec2 at, int* fired) {
    Ptr<MenuItem> item = MenuItem::create([fired](MenuItem*) { ++*fired; });
    item->setContentSize({200, 200});
    item->setPosition(at);
    return item;
}

enum class MenuKind { PLAIN, NORMAL, PRESS, SCROLL };
const char* kindName(MenuKind k) {
    switch (k) {
    case MenuKind::PLAIN:
        return "plain";
    case MenuKind::NORMAL:
        return "NORMAL";
    case MenuKind::PRESS:
        return "PRESS";
    case MenuKind::SCROLL:
        return "SCROLL";
    }
    return "";
}

Ptr<Menu> makeMenu(MenuKind kind, const std::vector<Ptr<MenuItem>>& items) {
    switch (kind) {
    case MenuKind::PLAIN:
        return Menu::createWithItems(items);
    case MenuKind::NORMAL:
        return NSPMenu::createWithArray(items, NSPM_MODE_NORMAL);
    case MenuKind::PRESS:
        return NSPMenu::createWithArray(items, NSPM_MODE_PRESS);
    case MenuKind::SCROLL:
        return NSPMenu::createWithArray(items, NSPM_MODE_SCROLL);
    }
    return nullptr;
}

// A layer holding menus over a touch catcher of lower priority.
struct MenuScene {
    Ptr<Layer> layer = Layer::create();
    Ptr<TouchCatcher> catcher = TouchCatcher::create();
    MenuScene() { layer->addChild(catcher); }
    Menu* add(Ptr<Menu> menu) {
        menu->setPosition(0, 0);
        layer->addChild(menu);
        return menu;
    }
};

} // namespace

TEST(NSPMenuDebounce, SecondTouchWithin800MillisecondsIsRefusedAndPassesDown) {
    struct Gap {
        int64_t millis;
        bool accepted;
    };
    const Gap gaps[] = {{500, false}, {799, false}, {800, true}, {1500, true}};
    for (MenuKind kind : {MenuKind::PLAIN, MenuKind::NORMAL, MenuKind::SCROLL, MenuKind::PRESS}) {
        for (const Gap& gap : gaps) {
            SCOPED_TRACE(std::string(kindName(kind)) + " menu, gap " + std::to_string(gap.millis) + " ms");
            GameHarness h;
            ASSERT_TRUE(h.started()) << h.error();
            int fired = 0;
            MenuScene s;
            Menu* menu = s.add(makeMenu(kind, {countingItem({400, 640}, &fired)}));
            showOnTop(h, s.layer);

            h.tap(400, 640);
            ASSERT_EQ(fired, 1);
            const int64_t accepted = menu->getLastPressTime();
            const int caughtBefore = s.catcher->began;

            setTimeOfDayMillis(h, accepted + gap.millis);
            h.tap(400, 640);
            EXPECT_EQ(fired, gap.accepted ? 2 : 1);
            if (!gap.accepted) {
                // Not claimed: the handler of lower priority gets the touch.
                EXPECT_EQ(s.catcher->began, caughtBefore + 1);
                EXPECT_EQ(menu->getLastPressTime(), accepted);
            }
        }
    }
}

TEST(NSPMenuDebounce, TwoMenusKeepTheirOwnWindows) {
    // B is registered later, so it is asked first; a touch that B claims and swallows never
    // reaches A, whose window is its own. (A touch B is asked about but does not claim restarts
    // B's window too: every menu that sees a touch begin restarts its own.)
    for (MenuKind kind : {MenuKind::PLAIN, MenuKind::NORMAL}) {
        SCOPED_TRACE(kindName(kind));
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        int firedA = 0, firedB = 0;
        MenuScene s;
        Menu* a = s.add(makeMenu(kind, {countingItem({200, 640}, &firedA)}));
        Menu* b = s.add(makeMenu(kind, {countingItem({600, 640}, &firedB)}));
        showOnTop(h, s.layer);

        h.tap(600, 640);
        const int64_t t0 = b->getLastPressTime();
        EXPECT_EQ(a->getLastPressTime(), 0);
        setTimeOfDayMillis(h, t0 + 500);
        h.tap(200, 640);
        EXPECT_EQ(firedA, 1);
        setTimeOfDayMillis(h, t0 + 600);
        h.tap(600, 640); // B's own window is still running (and A's touch restarted it)
        EXPECT_EQ(firedB, 1);
    }
}

TEST(NSPMenuDebounce, TouchOnEmptySpaceRestartsTheWindow) {
    for (MenuKind kind : {MenuKind::PLAIN, MenuKind::PRESS}) {
        SCOPED_TRACE(kindName(kind));
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        int fired = 0;
        MenuScene s;
        Menu* menu = s.add(makeMenu(kind, {countingItem({400, 640}, &fired)}));
        showOnTop(h, s.layer);

        h.tap(100, 100); // no item there
        const int64_t t0 = menu->getLastPressTime();
        EXPECT_GT(t0, 0);
        setTimeOfDayMillis(h, t0 + 500);
        h.tap(400, 640);
        EXPECT_EQ(fired, 0);
        setTimeOfDayMillis(h, t0 + 800);
        h.tap(400, 640);
        EXPECT_EQ(fired, 1);
    }
}

TEST(NSPMenuModes, PressFiresOnTouchBeganWithoutClaimingAndLogs) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    int fired = 0;
    MenuScene s;
    Menu* menu = s.add(makeMenu(MenuKind::PRESS, {countingItem({400, 640}, &fired)}));
    showOnTop(h, s.layer);

    h.log().clear();
    h.press(400, 640);
    EXPECT_EQ(fired, 1);            // at once, before the finger lifts
    EXPECT_EQ(s.catcher->began, 1); // the same touch went on down
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_TRUE(h.log().contains("currrent "));
    EXPECT_TRUE(h.log().contains("last "));
    h.release(400, 640);
    EXPECT_EQ(fired, 1);

    setTimeOfDayMillis(h, menu->getLastPressTime() + 500);
    h.tap(400, 640);
    EXPECT_TRUE(h.log().contains("time difference 500"));
    EXPECT_EQ(fired, 1);
}

TEST(NSPMenuModes, ScrollFiresOnlyWhenTheFingerEndsWithin20Pixels) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves; // offsets from the press, in order
        bool fires;
    };
    const Case cases[] = {
        {"in place", {}, true},
        {"25 right", {{25, 0}}, false},
        {"25 right, back to 10", {{25, 0}, {10, 0}}, true},
        {"20 down", {{0, -20}}, true},
        {"21 down", {{0, -21}}, false},
        {"25 left, back to 0", {{-25, 0}, {0, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(GameHarness::fullFrame()); // the slop is in the frame's pixels, 1:1 here
        ASSERT_TRUE(h.started()) << h.error();
        int fired = 0;
        MenuScene s;
        Menu* menu = s.add(makeMenu(MenuKind::SCROLL, {countingItem({400, 640}, &fired)}));
        showOnTop(h, s.layer);

        h.press(400, 640);
        EXPECT_EQ(s.catcher->began, 1); // not swallowed: the scroll view below drags too
        Vec2 last{0, 0};
        for (Vec2 m : c.moves) {
            h.move(400 + m.x, 640 + m.y);
            last = m;
        }
        h.release(400 + last.x, 640 + last.y);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        EXPECT_EQ(menu->getState(), Menu::State::Waiting);
        EXPECT_FALSE(static_cast<NSPMenu*>(menu)->isMoved());
    }
}

TEST(NSPMenuModes, NormalSelectionFollowsTheFinger) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    int firedA = 0, firedB = 0;
    MenuScene s;
    Ptr<MenuItem> a = countingItem({200, 640}, &firedA);
    Ptr<MenuItem> b = countingItem({600, 640}, &firedB);
    s.add(makeMenu(MenuKind::NORMAL, {a, b}));
    showOnTop(h, s.layer);

    h.press(200, 640);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(s.catcher->began, 0); // NORMAL swallows what it claims
    h.move(400, 640);               // between the two: nothing selected
    EXPECT_FALSE(a->isSelected());
    h.move(600, 640);
    EXPECT_TRUE(b->isSelected());
    h.release(600, 640);
    EXPECT_EQ(firedA, 0);
    EXPECT_EQ(firedB, 1);
    EXPECT_FALSE(b->isSelected());

    // Sliding off every item fires nothing.
    h.advance(1.0);
    h.press(200, 640);
    h.move(400, 1000);
    h.release(400, 1000);
    EXPECT_EQ(firedA, 0);
    EXPECT_EQ(firedB, 1);
}

TEST(NSPMenuModes, PhasesArrivingWhileNotTrackingAreLoggedAndHarmless) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    int fired = 0;
    Ptr<NSPMenu> menu = NSPMenu::createWithArray({countingItem({400, 640}, &fired)}, NSPM_MODE_NORMAL);
    Ptr<Touch> touch(new Touch());
    touch->setTouchInfo(0, {400, 640}, {400, 640}, true);
    h.log().clear();
    menu->onTouchMoved(touch);
    menu->onTouchEnded(touch);
    menu->onTouchCancelled(touch);
    EXPECT_EQ(h.log().count("invalid state"), 3);
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST(NSPMenuItemImage, LockAndPriceOnlyShowAndTheItemStillFires) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    int fired = 0;
    Ptr<NSPMenuItemImage> item =
        NSPMenuItemImage::create("nailpolish_icon5.png", "nailpolish_icon5.png", [&](MenuItem*) { ++fired; });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getType(), NSPMI_TYPE_FREE);
    EXPECT_FALSE(item->getLockSprite()->isVisible());
    EXPECT_FALSE(item->getCoinIcon()->isVisible());
    EXPECT_FALSE(item->getPriceLabel()->isVisible());
    EXPECT_EQ(item->getDisabledImage() != nullptr, true);

    item->setType(NSPMI_TYPE_COIN);
    item->setCoin(4);
    EXPECT_EQ(item->getCoin(), 4);
    EXPECT_EQ(item->getPriceLabel()->getString(), "4");
    EXPECT_EQ(item->getPriceLabel()->getColor(), kBlack);
    EXPECT_TRUE(item->getPriceLabel()->isVisible());
    EXPECT_TRUE(item->getCoinIcon()->isVisible());
    // The decorations are not the item's children: the layout owner places them.
    EXPECT_EQ(item->getPriceLabel()->getParent(), nullptr);

    item->setLock(true);
    EXPECT_TRUE(item->isLocked());
    EXPECT_TRUE(item->getLockSprite()->isVisible());
    item->setContentSize({200, 200});
    item->setPosition(400, 640);
    MenuScene s;
    s.add(NSPMenu::createWithArray({item}, NSPM_MODE_NORMAL));
    showOnTop(h, s.layer);
    h.tap(400, 640);
    EXPECT_EQ(fired, 1);
    item->setLock(false);
    EXPECT_FALSE(item->getLockSprite()->isVisible());
}
