// SPDX-License-Identifier: MIT
// Timers and actions against frame time.
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

// Each test schedules timers or runs actions on nodes of a running scene, drives time by hand with
// step() or steps(), then checks what was called and where the nodes ended up. Nothing moves
// between steps, so results are counted in exact frames: a plain step is a sixtieth of a second,
// and step(0.35f) stands for one long frame. Callbacks write to locals captured by reference,
// which therefore have to outlive the last step of the test.
class TimeTest : public EngineTest {};

TEST_F(TimeTest, RepeatingTimerKeepsItsRemainder) {
    auto scene = runScene();
    int fired = 0;
    scene->schedule([&](float) { ++fired; }, 1.0f, "tick");
    // 2700 frames make 45 seconds. A timer that threw away the time past its interval at each
    // firing would drift and could come out short.
    steps(45 * 60);
    EXPECT_EQ(fired, 45);
    // Frames longer than the interval fire it more than once.
    scene->unschedule("tick");
    int longFired = 0;
    scene->schedule([&](float) { ++longFired; }, 0.1f, "fast");
    // 0.35 s holds three intervals of 0.1 s and leaves 0.05 s, which the next step completes for
    // the fourth call.
    step(0.35f);
    EXPECT_EQ(longFired, 3);
    step(0.05f);
    EXPECT_EQ(longFired, 4);
}

TEST_F(TimeTest, OneShotAndDelayedRepeats) {
    auto scene = runScene();
    std::vector<int> firedAt;
    // The callbacks read this same variable, so it must be the loop counter below for them to
    // record the frame they ran on.
    int frame = 0;
    scene->scheduleOnce([&](float) { firedAt.push_back(frame); }, 0.5f, "once");
    // First after 0.25 s, then every 0.5 s, three times in all.
    std::vector<int> repeats;
    // The 2 counts repeats after the first call. 0.25 s is frame 15, and 0.5 s more each time
    // gives 45 and 75; a wrong fourth call would show at 105, well before frame 180.
    scene->schedule([&](float) { repeats.push_back(frame); }, 0.5f, 2, 0.25f, "r");
    for (frame = 1; frame <= 180; ++frame)
        step();
    EXPECT_EQ(firedAt, std::vector<int>({30}));
    EXPECT_EQ(repeats, std::vector<int>({15, 45, 75}));
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(TimeTest, TimersOfPausedOrNotYetRunningNodesWait) {
    auto scene = runScene();
    auto node = Node::create();
    int fired = 0;
    // An interval of 0 fires once on every frame.
    node->schedule([&](float) { ++fired; }, 0.0f, "every");
    steps(10);
    EXPECT_EQ(fired, 0); // not in the running scene yet
    scene->addChild(node);
    steps(10);
    EXPECT_EQ(fired, 10);
    node->pauseSchedulerAndActions();
    steps(10);
    EXPECT_EQ(fired, 10);
    node->resumeSchedulerAndActions();
    // One step adds one call: the ten paused frames are not made up for.
    step();
    EXPECT_EQ(fired, 11);
}

TEST_F(TimeTest, ChangesDuringAnUpdateAreSafe) {
    auto scene = runScene();
    auto a = Node::create(), b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    std::vector<std::string> journal;
    a->schedule(
        [&](float) {
            journal.push_back("a");
            // The callback goes on using its captures after this line, so unscheduling must not
            // destroy the function while it runs.
            a->unschedule("t");                                                   // itself
            b->unscheduleAllCallbacks();                                          // another
            scene->schedule([&](float) { journal.push_back("new"); }, 0.0f, "n"); // a new one
        },
        0.0f, "t");
    b->schedule([&](float) { journal.push_back("b"); }, 0.0f, "t");
    step();
    step();
    // b is cancelled before its turn in the first step. The new timer is due every frame yet
    // appears once in two steps, so it waits for the step after the one that added it.
    EXPECT_EQ(journal, std::vector<std::string>({"a", "new"}));
}

TEST_F(TimeTest, DelayThenCallRunsOnTheSixtiethFrame) {
    auto scene = runScene();
    int calledOn = 0, frame = 0;
    scene->runAction(sequence({delay(1.0f), callFunc([&] { calledOn = frame; })}));
    // Ten frames beyond the expected one show that the finished sequence is also taken off the
    // node.
    for (frame = 1; frame <= 70; ++frame)
        step();
    EXPECT_EQ(calledOn, 60);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0);
}

TEST_F(TimeTest, TweensReachTheirEndValues) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->setPosition(10, 10);
    node->runAction(
        spawn({moveTo(0.5f, Vec2(110, 210)), scaleTo(0.5f, 2.0f), rotateBy(0.5f, 90), fadeTo(0.5f, 55)}));
    // Half of 0.5 s: x is midway from 10 to 110, and scale midway from 1 to 2.
    steps(15);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01);
    EXPECT_NEAR(node->getScale(), 1.5, 0.01);
    steps(15);
    EXPECT_EQ(node->getPosition(), Vec2(110, 210));
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getOpacity(), 55);
    // moveBy adds to where the node is when the action starts; repeat runs it again from there.
    node->runAction(repeat(moveBy(0.25f, Vec2(10, 0)), 3));
    // Three moves of 15 frames each give 110 + 3 * 10 = 140. If every round began at the first
    // start, x would end at 120.
    steps(45);
    EXPECT_FLOAT_EQ(node->getPositionX(), 140.0f);
}

TEST_F(TimeTest, TheTitleButtonSequence) {
    // hidden; wait 0.8 s; fade out at once; show; fade in over 0.2 s
    auto scene = runScene();
    auto node = Node::create();
    node->setVisible(false);
    scene->addChild(node);
    node->runAction(sequence({delay(0.8f), fadeOut(0), show(), fadeIn(0.2f)}));
    // 0.8 s is 48 frames, so the node is still hidden at 47. On the 48th the delay ends and the
    // instant fade out and show run together, so the node never appears at full opacity first.
    steps(47);
    EXPECT_FALSE(node->isVisible());
    step();
    EXPECT_TRUE(node->isVisible());
    EXPECT_LT(node->getOpacity(), 255);
    steps(12);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(TimeTest, RepeatForeverAndCloneAndStop) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    ActionPtr once = sequence({delay(0.5f), callFunc([&] { ++calls; })});
    Action* forever = node->runAction(repeatForever(once));
    // An action carries its own progress, so the second run needs a clone. In 120 frames the
    // endless one calls four times and the clone once.
    node->runAction(ptrCast<FiniteTimeAction>(once->clone()));
    steps(120);
    EXPECT_EQ(calls, 4 + 1);
    node->stopAction(forever);
    steps(60);
    EXPECT_EQ(calls, 5);
}

TEST_F(TimeTest, ActionRemovingItsOwnTargetDuringTheUpdate) {
    auto scene = runScene();
    Node* raw = nullptr;
    {
        // The local pointer ends with this block, so the removal inside the callback drops the
        // scene's reference while the node's own action is being updated.
        auto node = Node::create();
        raw = node;
        scene->addChild(node);
    }
    int after = 0;
    raw->runAction(
        sequence({delay(0.1f), callFunc([&] { raw->removeFromParent(); }), callFunc([&] { ++after; })}));
    auto other = Node::create();
    scene->addChild(other);
    int otherCalls = 0;
    other->runAction(sequence({delay(0.1f), callFunc([&] { ++otherCalls; })}));
    steps(20);
    EXPECT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(after, 0);      // the target went away: the rest of its sequence never runs
    EXPECT_EQ(otherCalls, 1); // other nodes' actions carry on
}

TEST_F(TimeTest, PausedTargetsDoNotAdvance) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(moveBy(1.0f, Vec2(60, 0)));
    steps(30);
    node->pauseSchedulerAndActions();
    // Had the action's clock run on during the pause, x would already be 60 here.
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    node->resumeSchedulerAndActions();
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01);
}

} // namespace
