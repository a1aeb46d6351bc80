// SPDX-License-Identifier: MIT
// Touch dispatch: who is asked, who claims, who hears the rest of the touch.
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

// Feeds touches, accelerometer samples and back presses to a running scene and compares what the
// layers heard with an exact list. The recording layers append "name:event" strings to one shared
// journal, so a single comparison checks both who was called and in what order. Smaller priority
// numbers are asked first, and among equals the layer added last. Returning a claim from the began
// phase earns a layer the later phases, and swallowing matters only together with a claim. Two
// small layers of their own keep a touch or tilt samples where the journal would lose the values.
class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // The scene holds the only lasting reference once this returns, so the raw pointer is good
    // only while the layer stays a child. A test that removes the layer and still needs it has to
    // take a Ptr first.
    RecordingLayer* add(const char* name, bool claim, int priority = 0, bool swallow = true) {
        auto l = RecordingLayer::create(name, &journal, claim, priority, swallow);
        scene->addChild(l);
        return l;
    }
    Ptr<Scene> scene;
    std::vector<std::string> journal;
};

TEST_F(InputTest, AscendingPriorityAndTheLatestFirstAmongEquals) {
    add("early0", false);
    add("low10", false, 10);
    add("late0", false);
    // Added last, but asked first because its priority lies below 0. Nobody claims here, so the
    // search runs through all four layers and no ended phase is journalled.
    add("menu", false, kMenuTouchPriority);
    tap(Vec2(1, 1));
    EXPECT_EQ(journal,
              std::vector<std::string>({"menu:began", "late0:began", "early0:began", "low10:began"}));
}

TEST_F(InputTest, ChildrenAreAskedBeforeTheirParent) {
    auto parent = RecordingLayer::create("parent", &journal, false);
    // Both layers share the default priority and enter the scene through one addChild call, so
    // only their places in the tree can decide the order.
    parent->addChild(RecordingLayer::create("child", &journal, false));
    scene->addChild(parent);
    tap(Vec2(1, 1));
    EXPECT_EQ(journal, std::vector<std::string>({"child:began", "parent:began"}));
}

TEST_F(InputTest, ClaimingAndSwallowing) {
    struct Case {
        const char* name;
        bool firstClaims, firstSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a swallowing claimant stops the search and alone hears the rest",
         true,
         true,
         {"first:began", "first:moved", "first:ended"}},
        {"a claimant that does not swallow lets the search go on",
         true,
         false,
         {"first:began", "second:began", "first:moved", "second:moved", "first:ended", "second:ended"}},
        {"a handler that does not claim hears nothing more",
         false,
         true,
         {"first:began", "second:began", "second:moved", "second:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto second = RecordingLayer::create("second", &journal, true, 0);
        // Priority -1 puts this layer ahead of second, which always claims at 0. What second hears
        // therefore depends only on how first answers.
        auto first = RecordingLayer::create("first", &journal, c.firstClaims, -1, c.firstSwallows);
        scene->addChild(second);
        scene->addChild(first);
        touchDown(Vec2(10, 10));
        touchMove(Vec2(20, 20));
        touchUp(Vec2(20, 20));
        EXPECT_EQ(journal, c.expected);
        // Both layers must go before the next case, or they would be asked again and write into
        // its journal.
        first->removeFromParent();
        second->removeFromParent();
    }
}

TEST_F(InputTest, CancelledGoesToClaimantsOnly) {
    // Claims without swallowing, so the search reaches the layer at priority 1. That one is asked
    // and declines, which shows that being asked is not enough to hear the cancel.
    add("claims", true, 0, false);
    add("ignores", false, 1);
    touchDown(Vec2(10, 10));
    touchCancel(Vec2(10, 10));
    touchMove(Vec2(20, 20)); // the touch is over: nobody hears this
    EXPECT_EQ(journal, std::vector<std::string>({"claims:began", "ignores:began", "claims:cancelled"}));
}

TEST_F(InputTest, RegistrationChangesDuringADispatchApplyAfterIt) {
    RecordingLayer* first = add("first", false, -10);
    RecordingLayer* doomed = add("doomed", false, 0);
    Ptr<RecordingLayer> newcomer = RecordingLayer::create("newcomer", &journal, false, -20);
    first->onBegan = [&] {
        // The handler runs again on the second tap; this guard makes the changes happen once.
        if (newcomer->getParent()) return;
        scene->addChild(newcomer); // registers at a better priority
        doomed->setTouchEnabled(false);
    };
    tap(Vec2(1, 1));
    // At -20 the newcomer would come before first at -10, yet it is absent, and doomed is still
    // asked although it was just disabled. Both changes show only in the next tap.
    EXPECT_EQ(journal, std::vector<std::string>({"first:began", "doomed:began"}));
    journal.clear();
    tap(Vec2(1, 1));
    EXPECT_EQ(journal, std::vector<std::string>({"newcomer:began", "first:began"}));
}

TEST_F(InputTest, AClaimantThatLeavesHearsNoMore) {
    RecordingLayer* layer = add("layer", true);
    // Keeps the layer alive after it leaves the scene, so its silence comes from leaving and not
    // from being destroyed.
    Ptr<RecordingLayer> keep(layer);
    touchDown(Vec2(10, 10));
    layer->removeFromParent();
    touchMove(Vec2(20, 20));
    touchUp(Vec2(20, 20));
    EXPECT_EQ(journal, std::vector<std::string>({"layer:began"}));
}

TEST_F(InputTest, AHandlerMayDestroyAnotherDuringTheDispatch) {
    RecordingLayer* first = add("first", false, -1);
    RecordingLayer* second = add("second", false, 0);
    first->onBegan = [&] {
        if (second) scene->removeChild(second); // the scene held the last reference
        // The handler runs on the second tap too, when the layer is gone; the null stops it from
        // removing a dead pointer.
        second = nullptr;
    };
    tap(Vec2(1, 1));
    // second was asked from a snapshot taken before; it was kept alive for that.
    EXPECT_EQ(journal, std::vector<std::string>({"first:began", "second:began"}));
    journal.clear();
    tap(Vec2(1, 1));
    EXPECT_EQ(journal, std::vector<std::string>({"first:began"}));
}

// Keeps the touch it is given.
class TouchKeeper : public Layer {
public:
    bool onTouchBegan(Touch* t) override {
        // Holding a reference lets the test read the touch after the dispatch. The later move
        // updates this same object, so the test sees the new position through it.
        touch = t;
        return true;
    }
    void onTouchMoved(Touch*) override {}
    Ptr<Touch> touch;
};

TEST_F(InputTest, TouchesCarryViewPixelsAndDesignPoints) {
    view().setFrameSize(400, 640); // half size
    Ptr<TouchKeeper> keeper = make<TouchKeeper>();
    keeper->setTouchEnabled(true);
    scene->addChild(keeper);
    touches().touchBegan(3, Vec2(100, 40));
    touches().touchMoved(3, Vec2(110, 50));
    ASSERT_TRUE(keeper->touch);
    const Touch* t = keeper->touch;
    EXPECT_EQ(t->getId(), 3);
    EXPECT_EQ(t->getLocationInView(), Vec2(110, 50));
    EXPECT_EQ(t->getStartLocationInView(), Vec2(100, 40));
    // View y runs down from the top and design y up from the bottom. With the frame at half size,
    // x is 110 * 2 = 220 and y is (640 - 50) * 2 = 1180. The start point (100, 40) gives (200,
    // 1200) the same way, hence a delta of (20, -20).
    EXPECT_EQ(t->getLocation(), Vec2(220, 1180));
    EXPECT_EQ(t->getPreviousLocation(), Vec2(200, 1200));
    EXPECT_EQ(t->getDelta(), Vec2(20, -20));
}

// Journals the samples it is given.
class TiltLayer : public Layer {
public:
    void onAcceleration(const Acceleration& a) override { samples.push_back(a.x); }
    std::vector<double> samples;
};

TEST_F(InputTest, AccelerometerSamplesReachEnabledLayersInTheRunningScene) {
    Ptr<TiltLayer> on = make<TiltLayer>(), off = make<TiltLayer>(), gone = make<TiltLayer>();
    on->setAccelerometerEnabled(true);
    gone->setAccelerometerEnabled(true);
    scene->addChild(on);
    scene->addChild(off);
    scene->addChild(gone);
    AccelerometerDispatcher& accelerometer = Director::instance().getAccelerometerDispatcher();
    accelerometer.dispatch(Acceleration{0.5, 0, 0, 0});
    gone->removeFromParent();
    accelerometer.setDispatchEvents(false); // as during a transition
    accelerometer.dispatch(Acceleration{0.7, 0, 0, 0});
    accelerometer.setDispatchEvents(true);
    accelerometer.dispatch(Acceleration{-0.25, 0, 0, 0});
    // The 0.7 sent while dispatching was off is dropped, not held back for later.
    EXPECT_EQ(on->samples, std::vector<double>({0.5, -0.25}));
    EXPECT_TRUE(off->samples.empty());
    EXPECT_EQ(gone->samples, std::vector<double>({0.5}));
}

TEST_F(InputTest, BackKeyGoesToEveryHandlerLatestFirst) {
    add("a", false)->setKeypadEnabled(true);
    add("b", false)->setKeypadEnabled(true);
    // The touch claim passed to add plays no part here: a back press is not used up by the first
    // handler, so b hears it and then a.
    Director::instance().getKeypadDispatcher().dispatchBack();
    EXPECT_EQ(journal, std::vector<std::string>({"b:back", "a:back"}));
}

} // namespace
