// SPDX-License-Identifier: MIT
// The scroll view: dragging, clamping, and sharing touches with what lies in it and under it.
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

class ScrollViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        scroll = ScrollView::create(Size(600, 800));
        scroll->setPosition(100, 200);
        scroll->setContainerSize(Size(600, 2000));
        scroll->setContentOffset(scroll->minContainerOffset()); // the top of the content shows
        scene->addChild(scroll);
    }
    Ptr<Scene> scene;
    Ptr<ScrollView> scroll;
};

TEST_F(ScrollViewTest, DragsAlongItsDirectionWithinItsLimits) {
    EXPECT_EQ(scroll->minContainerOffset(), Vec2(0, -1200));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -1200));
    touchDown(Vec2(400, 500));
    EXPECT_TRUE(scroll->isDragging());
    touchMove(Vec2(450, 800)); // vertical only: x is ignored
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -900));
    EXPECT_TRUE(scroll->isTouchMoved());
    touchMove(Vec2(450, 100)); // past the end: clamped
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -1200));
    touchUp(Vec2(450, 100));
    EXPECT_FALSE(scroll->isDragging());
    scroll->setContentOffset(Vec2(0, 500));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ClaimsInsideTheViewWithoutSwallowing) {
    std::vector<std::string> journal;
    auto under = RecordingLayer::create("under", &journal, true, 10);
    scene->addChild(under);
    touchDown(Vec2(50, 500)); // outside the view
    EXPECT_FALSE(scroll->isDragging());
    touchUp(Vec2(50, 500));
    touchDown(Vec2(100, 200)); // on its corner: inside
    EXPECT_TRUE(scroll->isDragging());
    touchUp(Vec2(100, 200));
    EXPECT_EQ(journal,
              std::vector<std::string>({"under:began", "under:ended", "under:began", "under:ended"}));
}

TEST_F(ScrollViewTest, ItemsScrolledOutOfTheWindowCannotBePressed) {
    std::vector<std::string> fired;
    Ptr<MenuItem> item = MenuItem::create([&](MenuItem*) { fired.push_back("item"); });
    item->setContentSize(Size(200, 200));
    item->setPosition(300, 1900); // near the top of the content: shown at first
    Ptr<Menu> menu = Menu::createWithItems({item});
    scroll->getContainer()->addChild(menu);
    // The item's centre is at design (400, 900): inside the window.
    tap(Vec2(400, 900));
    EXPECT_EQ(fired.size(), 1u);
    // Scrolled up by 150 it spans y 950..1150, across the window's top (1000).
    scroll->setContentOffset(scroll->getContentOffset() + Vec2(0, 150));
    clock_.advance(1.0);
    tap(Vec2(400, 1100));
    EXPECT_EQ(fired.size(), 1u);
    clock_.advance(1.0);
    tap(Vec2(400, 990)); // its lower part is still in the window
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(ScrollViewTest, BounceableFollowsPastTheEndAndSpringsBack) {
    scroll->setBounceable(true);
    touchDown(Vec2(400, 500));
    touchMove(Vec2(400, 400));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -1300));
    touchUp(Vec2(400, 400));
    steps(30);
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -1200));
}

} // namespace
