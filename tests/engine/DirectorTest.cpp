// SPDX-License-Identifier: MIT
// The scene stack, its lifecycle calls, the fade transition and the view.
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

// A scene that journals its lifecycle calls.
class JournalScene : public Scene {
public:
    // The scene keeps only a raw pointer to the journal, so the vector has to outlive every
    // lifecycle call. The fixture's own vector does: TearDown ends the director before the
    // fixture's members are destroyed.
    static Ptr<JournalScene> create(std::string name, std::vector<std::string>* journal) {
        Ptr<JournalScene> s = make<JournalScene>();
        s->name_ = std::move(name);
        s->journal_ = journal;
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        // Written after the base call, so an entry means the base class's part of that step has
        // already returned.
        journal_->push_back(name_ + ":enter");
    }
    void onExit() override {
        Scene::onExit();
        journal_->push_back(name_ + ":exit");
    }
    void cleanup() override {
        Scene::cleanup();
        journal_->push_back(name_ + ":cleanup");
    }

private:
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

class DirectorTest : public EngineTest {
protected:
    Director& director() { return Director::instance(); }
    // One vector for all scenes of a test, so the order of calls between different scenes can be
    // compared too.
    std::vector<std::string> journal;
    Ptr<JournalScene> scene(const char* name) { return JournalScene::create(name, &journal); }
};

TEST_F(DirectorTest, StackChangesAtOnceAndTheRunningSceneOnTheNextFrame) {
    auto a = scene("a"), b = scene("b"), c = scene("c");
    director().runWithScene(a);
    // runWithScene only queues the scene; it takes a frame to make it the running one.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    step();
    EXPECT_EQ(director().getRunningScene(), a.get());

    director().pushScene(b);
    EXPECT_EQ(director().getSceneStackLevel(), 2);
    EXPECT_EQ(director().getRunningScene(), a.get());
    step();
    EXPECT_EQ(director().getRunningScene(), b.get());

    director().replaceScene(c);
    EXPECT_EQ(director().getSceneStackLevel(), 2);
    step();
    EXPECT_EQ(director().getRunningScene(), c.get());

    director().popScene();
    EXPECT_EQ(director().getSceneStackLevel(), 1);
    step();
    EXPECT_EQ(director().getRunningScene(), a.get());
    // Being pushed over gives a only an exit, so it can enter again later. The replaced b and the
    // popped c leave the stack for good, so each exit is followed by a cleanup.
    EXPECT_EQ(journal, std::vector<std::string>({"a:enter", "a:exit", "b:enter", "b:exit", "b:cleanup",
                                                 "c:enter", "c:exit", "c:cleanup", "a:enter"}));
}

TEST_F(DirectorTest, PopToLevelCleansUpEveryPoppedScene) {
    auto a = scene("a"), b = scene("b"), c = scene("c"), d = scene("d");
    director().runWithScene(a);
    step();
    for (auto& s : {b, c, d}) {
        director().pushScene(s);
        // A frame after each push lets every scene really enter, so d is the running one when the
        // pop comes.
        step();
    }
    // Drops the entries of the build-up, leaving only what the pop causes.
    journal.clear();
    const int level = director().getSceneStackLevel();
    // Four scenes are stacked, so 4 - 2 = 2 keeps a and b.
    director().popToSceneStackLevel(level - 2);
    EXPECT_EQ(director().getSceneStackLevel(), 2);
    step();
    EXPECT_EQ(director().getRunningScene(), b.get());
    // c was not running: cleaned up at once; d when the frame switched away from it.
    EXPECT_EQ(journal, std::vector<std::string>({"c:cleanup", "d:exit", "d:cleanup", "b:enter"}));
}

TEST_F(DirectorTest, ExitedScenesPauseTheirTimersAndResumeThemOnReturn) {
    auto a = scene("a");
    director().runWithScene(a);
    step();
    int ticks = 0;
    // An interval of 0 ticks once per frame, which makes the counts below frame counts.
    a->schedule([&](float) { ++ticks; }, 0.0f, "t");
    step();
    director().pushScene(scene("b"));
    steps(10);
    // The first of the ten frames switches to b before a's timers would run, so only the tick from
    // before the push counts.
    EXPECT_EQ(ticks, 1);
    director().popScene();
    steps(3);
    // The switch back also comes ahead of the timers, so all three frames tick: 1 + 3 = 4.
    EXPECT_EQ(ticks, 4);
}

TEST_F(DirectorTest, FadeTransitionRunsHalfASecondThenTheNewSceneTakesItsPlace) {
    auto a = scene("a"), b = scene("b");
    director().runWithScene(a);
    step();
    std::vector<std::string> touchesSeen;
    auto layer = RecordingLayer::create("b-layer", &touchesSeen, true);
    b->addChild(layer);

    // The transition takes the one stack slot that b will get, hence level 2 with a beneath it.
    director().pushScene(TransitionFade::create(0.5f, b));
    EXPECT_EQ(director().getSceneStackLevel(), 2);
    step();
    ASSERT_NE(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getRunningScene()->describeClass(), "Transition");
    // During the fade b has already entered, though the director's running scene is the
    // transition.
    EXPECT_TRUE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
    // No input while it plays.
    tap(Vec2(400, 400));
    EXPECT_TRUE(touchesSeen.empty());
    steps(29); // 0.5 s in all: the transition finishes, the new scene runs from the next frame
    // The top slot is swapped in place; getRunningScene follows one frame later.
    EXPECT_EQ(director().getSceneStack().back().get(), b.get());
    step();
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(director().getSceneStackLevel(), 2);
    tap(Vec2(400, 400));
    // An exact match also shows that the tap during the fade was not held back and delivered late.
    EXPECT_EQ(touchesSeen, std::vector<std::string>({"b-layer:began", "b-layer:ended"}));
    // a was pushed over, not replaced: it is still on the stack and comes back on pop.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:cleanup"), 0);
    director().popScene();
    step();
    EXPECT_EQ(director().getRunningScene(), a.get());
}

TEST_F(DirectorTest, ReplacingThroughAFadeCleansUpTheOldScene) {
    auto a = scene("a"), b = scene("b");
    director().runWithScene(a);
    step();
    director().replaceScene(TransitionFade::create(0.5f, b));
    EXPECT_EQ(director().getSceneStackLevel(), 1);
    // 30 frames of 1/60 s for the fade, and one more to make b the running scene.
    steps(31);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:cleanup"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:enter"), 1); // entered once, at the start
    // The dispatcher belongs to the director, not to a scene, so dispatch left off after the fade
    // would leave b without touches.
    EXPECT_TRUE(touches().isDispatchEvents());
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing) {
    auto a = runScene();
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0.0f, "t");
    director().stopAnimation();
    steps(5);
    EXPECT_EQ(ticks, 0);
    director().startAnimation();
    step();
    // One tick, not six: the frames stepped while stopped are not made up.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, ViewConvertsWithExactFitAndFlipsY) {
    View& v = view();
    // The design size stays 800 x 1280 from SetUp, so the scales are 400 / 800 and 800 / 1280.
    v.setFrameSize(400, 800); // half the design size on x, 0.625 on y
    EXPECT_FLOAT_EQ(v.getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(v.getScaleY(), 0.625f);
    EXPECT_EQ(v.viewToDesign(Vec2(0, 0)), Vec2(0, 1280));
    EXPECT_EQ(v.viewToDesign(Vec2(400, 800)), Vec2(800, 0));
    // y is flipped before it is scaled: (1280 - 320) * 0.625 = 600, and x is 200 * 0.5 = 100.
    EXPECT_EQ(v.designToView(Vec2(200, 320)), Vec2(100, 600));
    // Frame pixels keep the design's upward y, so the rectangle is only scaled: y 128 * 0.625 =
    // 80, height 256 * 0.625 = 160.
    EXPECT_EQ(v.designRectToFramePixels(Rect(100, 128, 200, 256)), Rect(50, 80, 100, 160));
}

} // namespace
