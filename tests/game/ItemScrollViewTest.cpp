// SPDX-License-Identifier: MIT
// The paged item strip: what init builds from the item table and the saved flags, the pages and
// their dots, and the swipe rule, driven through the real touch dispatch.
#include "Controls/ItemScrollView.h"

#include "GameState.h"
#include "TestLayers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

bool showsPicture(Sprite* sprite, const std::string& name) {
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& path = sprite->getTexture()->getPath();
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

struct StripFixture {
    GameHarness h;
    Ptr<Layer> layer = Layer::create();
    Ptr<ItemScrollView> strip = ItemScrollView::create();
    Ptr<TouchCatcher> catcher = TouchCatcher::create();
    std::vector<int> fired; // tags of the items fired

    StripFixture(int category, NSPM_MODE mode) {
        strip->setPosition(0, 0);
        strip->init(category, mode, [this](MenuItem* item) { fired.push_back(item->getTag()); });
        layer->addChild(catcher);
        layer->addChild(strip);
        showOnTop(h, layer);
    }
    // A horizontal swipe along the strip's background, away from the items' row.
    void swipe(float fromX, float dx) {
        h.press(fromX, 150);
        h.move(fromX + dx / 2, 150);
        h.move(fromX + dx, 150);
        h.release(fromX + dx, 150);
        h.advance(0.2); // the menu's 0.1 s spring
    }
};

} // namespace

TEST(ItemScrollView, ItemsFollowTheirNumbersAndTheSavedFlags) {
    StripFixture f(39, NSPM_MODE_NORMAL); // "hall_table", 5 items
    ASSERT_TRUE(f.h.started()) << f.h.error();
    ASSERT_TRUE(f.strip->getBackground());
    EXPECT_EQ(f.strip->getBackground()->getAnchorPoint(), Vec2(0, 0));
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("item " + std::to_string(n));
        NSPMenuItemImage* item = f.strip->getItem(n);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getPosition(), Vec2(200.0f * float(n - 1) + 100, 80));
        EXPECT_TRUE(showsPicture(static_cast<Sprite*>(item->getNormalImage()),
                                 "hall_table_icon" + std::to_string(n) + ".png"));
        const NSPMI_TYPE expected = n == 1 ? NSPMI_TYPE_FREE : n <= 4 ? NSPMI_TYPE_UNLOCK : NSPMI_TYPE_COIN;
        EXPECT_EQ(item->getType(), expected);
        // A fresh store opens item 2 of every category; 3 and 4 start locked.
        EXPECT_EQ(item->isLocked(), n == 3 || n == 4);
        EXPECT_EQ(item->getCoin(), n >= 5 ? 4 : 0);
        EXPECT_EQ(item->getPriceLabel()->isVisible(), n >= 5);
        // The decorations sit just below the item, on the strip.
        EXPECT_EQ(item->getLockSprite()->getParent(), f.strip.get());
        EXPECT_EQ(item->getLockSprite()->getPosition(), Vec2(200.0f * float(n - 1) + 50, 20));
        EXPECT_EQ(item->getCoinIcon()->getPosition(), Vec2(200.0f * float(n - 1) + 70, 20));
        EXPECT_EQ(item->getPriceLabel()->getZOrder(), 2);
    }
    EXPECT_EQ(f.strip->getItem(6), nullptr);

    f.h.tap(500, 80); // item 3, locked: it fires all the same
    EXPECT_EQ(f.fired, std::vector<int>{3});
}

// The strip stands on the screen's bottom edge, and a lock sits 20 points above it: every opaque
// pixel of the lock picture must land on the screen, not below it.
TEST(ItemScrollView, ALockShowsWholeAboveTheScreensEdge) {
    StripFixture f(11, NSPM_MODE_NORMAL); // the wax station's soap: items 3 and 4 locked
    ASSERT_TRUE(f.h.started()) << f.h.error();
    for (int n : {3, 4}) {
        SCOPED_TRACE("item " + std::to_string(n));
        Sprite* lock = f.strip->getItem(n)->getLockSprite();
        ASSERT_TRUE(lock->isVisible() && lock->hasTexture());
        // Drawn 100 points higher than on the screen, so that what would fall below it shows.
        constexpr int kLift = 100;
        Ptr<RenderTexture> drawn = RenderTexture::create(800, 300);
        drawn->beginWithClear(0, 0, 0, 0);
        AffineTransform lifted = lock->getParent()->nodeToWorldTransform();
        lifted.ty += kLift;
        lock->visit(lifted);
        drawn->end();
        std::vector<uint8_t> px = drawn->readPixels();
        int lowest = -1;
        for (int y = 0; y < 300 && lowest < 0; ++y)
            for (int x = 0; x < 800; ++x)
                if (px[(size_t(y) * 800 + size_t(x)) * 4 + 3] > 0) {
                    lowest = y;
                    break;
                }
        ASSERT_GE(lowest, 0) << "the lock drew nothing";
        EXPECT_GE(lowest - kLift, 0) << "the lock's lowest row lies below the screen";
    }
}

TEST(ItemScrollView, PagesAndDots) {
    struct Case {
        int category;
        int items;
        int pages;
        std::vector<float> dotsX;
    };
    const Case cases[] = {
        {11, 4, 1, {}},
        {38, 5, 2, {380, 420}},
        {4, 11, 3, {360, 400, 440}},
        {16, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        StripFixture f(c.category, NSPM_MODE_PRESS);
        ASSERT_TRUE(f.h.started()) << f.h.error();
        EXPECT_EQ(itemCount[c.category], c.items);
        EXPECT_EQ(f.strip->getPageCount(), c.pages);
        EXPECT_EQ(f.strip->getMenu()->getChildrenCount(), c.items);
        ASSERT_EQ(f.strip->getPageMarks().size(), c.dotsX.size());
        for (size_t p = 0; p < c.dotsX.size(); ++p) {
            EXPECT_EQ(f.strip->getPageMarks()[p]->getPosition(), Vec2(c.dotsX[p], 160));
            EXPECT_TRUE(showsPicture(f.strip->getPageMarks()[p], p == 0 ? "dotwhite.png" : "dotgray.png"));
        }
        // With one page or none, swipes change nothing.
        if (c.pages <= 1) {
            f.swipe(600, -200);
            EXPECT_EQ(f.strip->getPage(), 0);
            EXPECT_EQ(f.strip->getMenu()->getPositionX(), 0);
        }
    }
}

TEST(ItemScrollView, EmptyCategoryStillShowsAndClaimsItsBackground) {
    StripFixture f(16, NSPM_MODE_NORMAL);
    ASSERT_TRUE(f.h.started()) << f.h.error();
    ASSERT_TRUE(f.strip->getBackground());
    EXPECT_TRUE(f.strip->getBackground()->hasTexture());
    f.h.tap(400, 100);
    EXPECT_EQ(f.catcher->began, 0); // the strip claimed (and, in NORMAL mode, swallowed) it
    f.h.tap(400, 900);              // far above the strip
    EXPECT_EQ(f.catcher->began, 1);
}

TEST(ItemScrollView, SwipeMustBeLongerThan30) {
    struct Case {
        int startPage;
        float dx;
        int endPage;
    };
    const Case cases[] = {
        {0, -30, 0}, {0, -31, 1}, {0, 31, 0}, {1, 30, 1}, {1, 31, 0}, {1, -31, 2}, {2, -300, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.startPage) + ", swipe " + std::to_string(c.dx));
        StripFixture f(4, NSPM_MODE_PRESS);
        ASSERT_TRUE(f.h.started()) << f.h.error();
        for (int p = 0; p < c.startPage; ++p)
            f.swipe(600, -100);
        ASSERT_EQ(f.strip->getPage(), c.startPage);
        f.swipe(400, c.dx);
        EXPECT_EQ(f.strip->getPage(), c.endPage);
        // The menu springs to its page; the decorations are already where their items rest.
        EXPECT_FLOAT_EQ(f.strip->getMenu()->getPositionX(), -800.0f * float(c.endPage));
        NSPMenuItemImage* item5 = f.strip->getItem(5);
        EXPECT_FLOAT_EQ(item5->getCoinIcon()->getPositionX(), 900 - 800.0f * float(c.endPage) - 30);
        for (size_t p = 0; p < f.strip->getPageMarks().size(); ++p)
            EXPECT_TRUE(showsPicture(f.strip->getPageMarks()[p],
                                     int(p) == c.endPage ? "dotwhite.png" : "dotgray.png"));
    }
}

TEST(ItemScrollView, FollowsTheFingerFreelyWhileDragging) {
    StripFixture f(4, NSPM_MODE_PRESS);
    ASSERT_TRUE(f.h.started()) << f.h.error();
    f.h.press(400, 150);
    f.h.move(500, 150); // past the first page
    EXPECT_FLOAT_EQ(f.strip->getMenu()->getPositionX(), 100);
    EXPECT_FLOAT_EQ(f.strip->getItem(5)->getCoinIcon()->getPositionX(), 970);
    f.h.move(300, 150);
    EXPECT_FLOAT_EQ(f.strip->getMenu()->getPositionX(), -100);
    f.h.release(300, 150);
    f.h.advance(0.2);
    EXPECT_EQ(f.strip->getPage(), 1);
}

TEST(ItemScrollView, PressModeFiresAtOnceAndThatTouchNeitherDragsNorPagesTheStrip) {
    // The finger that picked an item carries it onto the picture: wherever its stroke ends, the
    // strip comes back on the page it left (else the next tap lands on a priced item).
    StripFixture f(39, NSPM_MODE_PRESS);
    ASSERT_TRUE(f.h.started()) << f.h.error();
    f.h.press(100, 80); // on item 1
    EXPECT_EQ(f.fired, std::vector<int>{1});
    f.h.move(40, 80);
    f.h.move(40, 600);
    EXPECT_FLOAT_EQ(f.strip->getMenu()->getPositionX(), 0);
    f.h.release(700, 600); // 600 points sideways of where it began
    f.h.advance(0.2);
    EXPECT_EQ(f.strip->getPage(), 0);
    EXPECT_FLOAT_EQ(f.strip->getMenu()->getPositionX(), 0);
    EXPECT_EQ(f.fired, std::vector<int>{1});
    // A swipe that picked nothing still pages.
    f.h.advance(1.0);
    f.swipe(600, -100);
    EXPECT_EQ(f.strip->getPage(), 1);
    EXPECT_EQ(f.fired, std::vector<int>{1});
}

TEST(ItemScrollView, SameCategoryKeepsPageAndItemsAnotherRebuildsFromTheFlags) {
    StripFixture f(4, NSPM_MODE_PRESS);
    ASSERT_TRUE(f.h.started()) << f.h.error();
    f.swipe(600, -100);
    ASSERT_EQ(f.strip->getPage(), 1);
    g_opendItems[4 * 3 + 1] = true; // item 3 won meanwhile

    auto callback = [&](MenuItem* item) { f.fired.push_back(item->getTag()); };
    f.strip->init(4, NSPM_MODE_PRESS, callback);
    EXPECT_EQ(f.strip->getPage(), 1);
    EXPECT_TRUE(f.strip->getItem(3)->isLocked()); // kept as it was

    f.strip->init(5, NSPM_MODE_PRESS, callback);
    EXPECT_EQ(f.strip->getPage(), 0);
    EXPECT_EQ(f.strip->getMenu()->getChildrenCount(), 11);
    f.strip->init(4, NSPM_MODE_PRESS, callback);
    EXPECT_FALSE(f.strip->getItem(3)->isLocked());
    EXPECT_TRUE(f.strip->getItem(4)->isLocked());
    // The old items' decorations left with them: one set per item, plus background and dots.
    EXPECT_EQ(f.strip->getChildrenCount(), 1 + 1 + 11 * 3 + 3);
}

TEST(ItemScrollView, AnItemCallbackMayRefillTheStrip) {
    // The menu and the item that fired are removed inside their own callback.
    for (NSPM_MODE mode : {NSPM_MODE_NORMAL, NSPM_MODE_PRESS, NSPM_MODE_SCROLL}) {
        SCOPED_TRACE(int(mode));
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        Ptr<Layer> layer = Layer::create();
        Ptr<ItemScrollView> strip = ItemScrollView::create();
        ItemScrollView* raw = strip;
        int fired = 0;
        MenuCallback refill = [&](MenuItem*) {
            ++fired;
            raw->init(raw->getCategory() == 39 ? 38 : 39, mode, [&](MenuItem*) { ++fired; });
        };
        strip->init(39, mode, refill);
        layer->addChild(strip);
        showOnTop(h, layer);
        h.tap(100, 80);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(strip->getCategory(), 38);
        EXPECT_EQ(strip->getMenu()->getChildrenCount(), 5);
    }
}
