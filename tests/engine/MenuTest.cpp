// SPDX-License-Identifier: MIT
// The plain menu: debounce, tracking, items and the toggle.
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

// Taps menus that stand in front of a catching layer and reads the outcome from one journal. An
// item writes its name when it fires; the catcher at priority 0 writes only when no menu claimed
// and swallowed the touch, so each refusal leaves a visible trace. Time moves when a test advances
// the clock, which makes the 800 millisecond debounce exact. A second tap on the same menu
// therefore needs that much time passed first, while a new menu accepts its first touch at once.
class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        catcher = RecordingLayer::create("catcher", &journal, true); // priority 0, below menus
        scene->addChild(catcher);
    }
    // A 100 x 100 item centred at p that journals its activations.
    Ptr<MenuItem> item(const std::string& name, Vec2 p) {
        // The name is captured by value because the argument may be a temporary that is gone long
        // before the item fires.
        Ptr<MenuItem> i = MenuItem::create([this, name](MenuItem*) { journal.push_back(name); });
        i->setContentSize(Size(100, 100));
        i->setPosition(p);
        return i;
    }
    // The scene keeps the menu alive, so the returned pointer is valid until the menu is removed.
    // Tests that look at a menu after its removal wrap it in a Ptr.
    Menu* addMenu(std::vector<Ptr<MenuItem>> items) {
        Ptr<Menu> m = Menu::createWithItems(items);
        scene->addChild(m);
        return m;
    }
    // Dividing by 1000.0 keeps the fraction: 799 becomes 0.799 seconds, where a whole-number
    // division would give 0.
    void afterMillis(int64_t ms) { clock_.advance(ms / 1000.0); }

    Ptr<Scene> scene;
    Ptr<RecordingLayer> catcher;
    std::vector<std::string> journal;
};

TEST_F(MenuTest, DebounceRefusesTouchesWithin800MillisecondsOfTheLastAccepted) {
    struct Case {
        int64_t gap;
        bool accepted;
    };
    // The limit itself is accepted: a gap of 799 is refused and 800 goes through.
    for (Case c : {Case{500, false}, Case{799, false}, Case{800, true}, Case{2000, true}}) {
        SCOPED_TRACE(c.gap);
        journal.clear();
        Menu* menu = addMenu({item("button", Vec2(400, 400))});
        EXPECT_EQ(menu->getLastPressTime(), 0);
        tap(Vec2(400, 400)); // a new menu accepts its first touch
        const int64_t accepted = menu->getLastPressTime();
        EXPECT_EQ(accepted, clock_.timeOfDayMillis());
        afterMillis(c.gap);
        tap(Vec2(400, 400));
        if (c.accepted) {
            EXPECT_EQ(journal, std::vector<std::string>({"button", "button"}));
        } else {
            // Refused: not claimed, so the handler of lower priority gets it; the window stays.
            EXPECT_EQ(journal, std::vector<std::string>({"button", "catcher:began", "catcher:ended"}));
            // A refused touch must not move the stored time, or steady tapping would keep the menu
            // closed for good.
            EXPECT_EQ(menu->getLastPressTime(), accepted);
        }
        // The next case needs a menu without a window, and this one would compete for the same
        // touches.
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, TwoMenusKeepTheirOwnWindows) {
    addMenu({item("b", Vec2(600, 400))});
    addMenu({item("a", Vec2(200, 400))}); // registered later: asked first
    tap(Vec2(200, 400));                  // a claims and swallows; b never sees it
    // 500 ms lies inside the window of a's menu. The other menu never saw the first tap, so it has
    // no window of its own yet.
    afterMillis(500);
    tap(Vec2(600, 400)); // refused by a's window, accepted by b's
    EXPECT_EQ(journal, std::vector<std::string>({"a", "b"}));
}

TEST_F(MenuTest, ATouchOnNoItemStillRestartsTheWindow) {
    addMenu({item("button", Vec2(400, 400))});
    tap(Vec2(50, 50)); // misses: the catcher takes it
    // The missed tap counts as accepted for the debounce. The second tap hits the button only 500
    // ms later, is refused and ends at the catcher as well.
    afterMillis(500);
    tap(Vec2(400, 400));
    EXPECT_EQ(journal,
              std::vector<std::string>({"catcher:began", "catcher:ended", "catcher:began", "catcher:ended"}));
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndTheLastItemFires) {
    Ptr<MenuItem> a = item("a", Vec2(200, 400)), b = item("b", Vec2(400, 400));
    Menu* menu = addMenu({a, b});
    touchDown(Vec2(200, 400));
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Tracking);
    touchMove(Vec2(400, 400));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // Only the item under the finger at the end fires. The one pressed first was let go during the
    // move, so the journal holds b alone.
    touchUp(Vec2(400, 400));
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_EQ(journal, std::vector<std::string>({"b"}));

    // Cancelled: the item lets go and nothing fires.
    afterMillis(1000);
    touchDown(Vec2(200, 400));
    touchCancel(Vec2(200, 400));
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_EQ(journal, std::vector<std::string>({"b"}));
}

TEST_F(MenuTest, ClaimsOnlyWhenItAndTheItemCanBeSeenAndUsed) {
    struct Case {
        const char* name;
        // Receives the menu, its item and the node holding the menu, so that each case can switch
        // off exactly one of them.
        std::function<void(Menu*, MenuItem*, Node*)> spoil;
    };
    const Case cases[] = {
        {"menu invisible", [](Menu* m, MenuItem*, Node*) { m->setVisible(false); }},
        {"an ancestor invisible", [](Menu*, MenuItem*, Node* holder) { holder->setVisible(false); }},
        {"menu disabled", [](Menu* m, MenuItem*, Node*) { m->setEnabled(false); }},
        {"item disabled", [](Menu*, MenuItem* i, Node*) { i->setEnabled(false); }},
        {"item invisible", [](Menu*, MenuItem* i, Node*) { i->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        afterMillis(1000);
        // The menu sits under an extra node so that one case can hide an ancestor while the menu
        // itself stays visible.
        Ptr<Node> holder = Node::create();
        Ptr<MenuItem> button = item("button", Vec2(400, 400));
        Ptr<Menu> menu = Menu::createWithItems({button});
        holder->addChild(menu);
        scene->addChild(holder);
        c.spoil(menu, button, holder);
        tap(Vec2(400, 400));
        // The catcher hearing both phases proves that the menu did not claim, and the missing
        // "button" that nothing fired.
        EXPECT_EQ(journal, std::vector<std::string>({"catcher:began", "catcher:ended"}));
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, APhaseWhileNotTrackingIsLoggedAndHandled) {
    Ptr<MenuItem> a = item("a", Vec2(200, 400));
    Menu* menu = addMenu({a});
    Ptr<Touch> touch(new Touch());
    // No dispatcher is involved, so the touch is filled in by hand with matching view and design
    // positions. The menu never saw a began phase and is still Waiting.
    touch->setTouchInfo(0, view().designToView(Vec2(200, 400)), Vec2(200, 400), true);
    menu->onTouchMoved(touch);
    menu->onTouchEnded(touch);
    EXPECT_EQ(log_.count("invalid state for touch moved"), 1);
    EXPECT_EQ(log_.count("invalid state for touch ended"), 1);
    // After logging, the phases take their usual effect: the item under the touch fires and the
    // menu ends up Waiting.
    EXPECT_EQ(journal, std::vector<std::string>({"a"})); // handled as described
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, LeavingTheSceneMidTouchLetsGoOfTheItem) {
    Ptr<MenuItem> a = item("a", Vec2(200, 400));
    // This reference keeps the menu alive past its removal, so that its state can still be read.
    Ptr<Menu> menu(addMenu({a}));
    touchDown(Vec2(200, 400));
    menu->removeFromParent();
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    touchUp(Vec2(200, 400));
    // The catcher is silent too: the menu had swallowed the began phase, and the rest of a touch
    // is not handed to someone else.
    EXPECT_TRUE(journal.empty());
}

TEST_F(MenuTest, AnItemMayRemoveItsOwnMenuFromItsCallback) {
    Ptr<Node> dialog = Node::create();
    Ptr<MenuItem> done = MenuItem::create([&](MenuItem*) {
        journal.push_back("done");
        dialog->removeFromParent(); // the dialog, its menu and this item go
        // Drops the test's own reference while the callback is still running. Whoever called it
        // must keep alive what it uses afterwards.
        dialog = nullptr;
    });
    done->setContentSize(Size(100, 100));
    done->setPosition(400, 400);
    dialog->addChild(Menu::createWithItems({done}));
    // Leaves the item to its menu alone. A reference held here would keep it alive through the
    // callback and hide the case under test.
    done = nullptr;
    scene->addChild(dialog);
    tap(Vec2(400, 400));
    EXPECT_EQ(journal, std::vector<std::string>({"done"}));
    afterMillis(1000);
    tap(Vec2(400, 400)); // nothing of the dialog is left to answer
    EXPECT_EQ(journal, std::vector<std::string>({"done", "catcher:began", "catcher:ended"}));
}

TEST_F(MenuTest, ToggleFlipsItsIndexBeforeItsCallback) {
    std::vector<unsigned> seen;
    Ptr<MenuItemToggle> toggle = MenuItemToggle::create(
        {item("off", Vec2()), item("on", Vec2()), item("auto", Vec2())},
        [&](MenuItem* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); });
    toggle->setPosition(400, 400);
    addMenu({toggle});
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    for (int i = 0; i < 3; ++i) {
        tap(Vec2(400, 400));
        // Exactly the debounce limit, so the next tap is accepted.
        afterMillis(800);
    }
    // The callback reads the index after the flip: from 0 the taps give 1 and 2, then wrap round
    // to 0.
    EXPECT_EQ(seen, std::vector<unsigned>({1, 2, 0}));
    EXPECT_EQ(toggle->getChildrenCount(), 1); // only the shown item is a child
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems()[0].get());
}

TEST_F(MenuTest, PictureItemsShowTheirStates) {
    Ptr<Node> normal = Node::create(), pressed = Node::create(), disabled = Node::create();
    // Only the normal picture gets a size, which shows that the button takes its own from that
    // one.
    normal->setContentSize(Size(80, 40));
    Ptr<MenuItemSprite> button = MenuItemSprite::create(normal, pressed, disabled, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    button->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    // Back to the normal state first, so the change below is due to disabling alone.
    button->unselected();
    button->setEnabled(false);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());
}

TEST_F(MenuTest, AMissingPictureGivesAnEmptySpriteAndOneLogLine) {
    int fired = 0;
    Ptr<MenuItemImage> button = MenuItemImage::create("no_such_picture.png", "", [&](MenuItem*) { ++fired; });
    ASSERT_TRUE(button);
    auto* sprite = dynamic_cast<Sprite*>(button->getNormalImage());
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->hasTexture());
    EXPECT_EQ(button->getContentSize(), Size(0, 0));
    EXPECT_EQ(log_.count("no_such_picture.png"), 1);
    // With a size of 0 x 0 there is no area to tap, so the callback is triggered directly.
    button->activate();
    EXPECT_EQ(fired, 1);
}

} // namespace
