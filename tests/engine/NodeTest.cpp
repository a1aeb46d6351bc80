// SPDX-License-Identifier: MIT
// The node tree: drawing order, lifecycle and what a node takes with it when it goes.
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

// Journals its own draw call.
class DrawNode : public Node {
public:
    // The journal is held as a plain pointer, so the vector has to outlive the node. The tests
    // declare it before the nodes that write to it.
    static Ptr<DrawNode> create(std::string name, std::vector<std::string>* journal) {
        Ptr<DrawNode> n = make<DrawNode>();
        n->name_ = std::move(name);
        n->journal_ = journal;
        return n;
    }
    void draw(const AffineTransform& nodeToWorld) override {
        journal_->push_back(name_);
        // Kept so that a test can check which transform visit passed down.
        lastWorld = nodeToWorld;
    }
    AffineTransform lastWorld;

private:
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

// The tests build small trees, step the director or visit nodes by hand, and then look at the
// journal, the counters and the registrations left behind. Actions, timers and input handlers live
// in shared dispatchers outside the node, so much of the checking is that these follow the node as
// it enters, leaves or is destroyed.
class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenDrawInZOrderThenOrderOfArrivalAroundTheParent) {
    std::vector<std::string> drawn;
    auto parent = DrawNode::create("parent", &drawn);
    parent->addChild(DrawNode::create("a z1", &drawn), 1);
    parent->addChild(DrawNode::create("b z-1", &drawn), -1);
    auto c = DrawNode::create("c z0", &drawn);
    parent->addChild(c, 0);
    parent->addChild(DrawNode::create("d z0", &drawn), 0);
    parent->addChild(DrawNode::create("e z-1", &drawn), -1);
    parent->visit();
    // Children below 0 come before the parent and the rest after it. Within one z value the order
    // of arrival decides, so b precedes e and c precedes d.
    EXPECT_EQ(drawn, std::vector<std::string>({"b z-1", "e z-1", "parent", "c z0", "d z0", "a z1"}));

    // A reordered child counts as arriving now; an invisible one is skipped with its subtree.
    drawn.clear();
    // The z value stays 0, yet c moves behind d because its arrival is renewed.
    parent->reorderChild(c, 0);
    auto hidden = DrawNode::create("hidden", &drawn);
    hidden->addChild(DrawNode::create("under hidden", &drawn));
    hidden->setVisible(false);
    // At z 5 this node would be drawn last, so its absence and that of its child come from the
    // visibility flag alone.
    parent->addChild(hidden, 5);
    parent->visit();
    EXPECT_EQ(drawn, std::vector<std::string>({"b z-1", "e z-1", "parent", "d z0", "c z0", "a z1"}));
}

TEST_F(NodeTest, VisitHandsDrawTheFullTransform) {
    std::vector<std::string> drawn;
    auto outer = Node::create();
    outer->setPosition(100, 0);
    auto inner = DrawNode::create("inner", &drawn);
    inner->setPosition(0, 50);
    outer->addChild(inner);
    inner->visit(); // a node visited on its own still carries its parents' transform

    // The point (1, 1) is moved by the inner (0, 50) and the outer (100, 0), which gives (101,
    // 51).
    EXPECT_FLOAT_EQ(inner->lastWorld.apply(Vec2(1, 1)).x, 101);
    EXPECT_FLOAT_EQ(inner->lastWorld.apply(Vec2(1, 1)).y, 51);
}

TEST_F(NodeTest, TreeOperations) {
    auto parent = Node::create();
    auto child = Node::create();
    child->setTag(7);
    parent->addChild(child); // keeps the tag it already has
    EXPECT_EQ(parent->getChildByTag(7), child.get());
    EXPECT_EQ(child->getParent(), parent.get());
    parent->addChild(child); // already has a parent: refused, logged
    EXPECT_EQ(parent->getChildrenCount(), 1);
    EXPECT_TRUE(log_.contains("already has a parent"));
    // The test's own reference keeps the child alive, so its cleared parent can be checked after
    // the removal.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
}

TEST_F(NodeTest, ActionsAndTimersStartedBeforeEnteringBeginOnEntering) {
    auto scene = runScene();
    auto node = Node::create();
    node->runAction(moveBy(1.0f, Vec2(60, 0)));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "t");
    // Half a second passes outside the scene, and neither the move nor the timer may use any of it
    // up.
    steps(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    // 60 steps make one second: the move of 60 points completes, and an interval of 0 ticks once
    // per step.
    steps(60);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(ticks, 60);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndTimersWithoutItPausesThem) {
    auto scene = runScene();
    auto kept = Node::create(), cleaned = Node::create();
    int keptTicks = 0, cleanedTicks = 0;
    // Both nodes get the same timer and action, so the argument to removeFromParent is the only
    // difference between them.
    for (auto [node, counter] :
         {std::pair{kept.get(), &keptTicks}, std::pair{cleaned.get(), &cleanedTicks}}) {
        scene->addChild(node);
        node->schedule([counter](float) { ++*counter; }, 0.0f, "t");
        node->runAction(moveBy(1.0f, Vec2(60, 0)));
    }
    step();
    kept->removeFromParent(false);
    cleaned->removeFromParent(true);
    // The action is paused, not dropped, so it still counts as running for its node.
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(cleaned->isScheduled("t"));
    steps(10);
    EXPECT_EQ(keptTicks, 1);
    scene->addChild(kept); // resumes where it was
    steps(10);
    // One tick came before the removal and ten after the return; the ten steps in between added
    // none. The cleaned node stays at its single tick.
    EXPECT_EQ(keptTicks, 11);
    EXPECT_EQ(cleanedTicks, 1);
}

TEST_F(NodeTest, DestroyingANodeRemovesEverythingThatPointsAtIt) {
    auto scene = runScene();
    Director& director = Director::instance();
    Layer* raw = nullptr;
    {
        Ptr<Layer> layer = Layer::create();
        // Remembers the address, so the dispatchers can be asked about the layer once its last
        // reference is gone.
        raw = layer;
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->setAccelerometerEnabled(true);
        layer->schedule([](float) {}, 0.0f, "t");
        layer->scheduleUpdate();
        // An endless action cannot finish by itself, so a count of 0 later means that it was
        // removed.
        layer->runAction(repeatForever(moveBy(1.0f, Vec2(1, 0))));
        NotificationCenter::instance().addObserver(layer.get(), "PING", [](Integer*) {});
        // Entered without a parent, so leaving never unregisters it: only destruction can.
        layer->onEnter();
        EXPECT_TRUE(director.getTouchDispatcher().isRegistered(layer.get()));
        EXPECT_TRUE(director.getKeypadDispatcher().isRegistered(layer.get()));
    }
    EXPECT_FALSE(director.getTouchDispatcher().isRegistered(static_cast<TouchHandler*>(raw)));
    EXPECT_FALSE(director.getKeypadDispatcher().isRegistered(static_cast<KeypadHandler*>(raw)));
    EXPECT_FALSE(director.getAccelerometerDispatcher().isRegistered(static_cast<AccelerometerHandler*>(raw)));
    EXPECT_FALSE(director.getScheduler().isScheduled("t", raw));
    EXPECT_EQ(director.getActionManager().getNumberOfRunningActionsInTarget(raw), 0);
    EXPECT_EQ(NotificationCenter::instance().getObserverCount("PING"), 0);
    // And nothing reaches the dead layer.
    steps(3);
    // With the layer destroyed, each kind of event it had signed up for is sent once more; a
    // leftover registration would call into freed memory.
    tap(Vec2(400, 400));
    director.getKeypadDispatcher().dispatchBack();
    director.getAccelerometerDispatcher().dispatch(Acceleration{0.1, 0, 0, 0});
    NotificationCenter::instance().post("PING");
}

TEST_F(NodeTest, LayersRegisterOnEnterAndUnregisterOnExit) {
    auto scene = runScene();
    std::vector<std::string> journal;
    auto layer = RecordingLayer::create("layer", &journal, true);
    layer->setKeypadEnabled(true);
    // The layer was created with touches on, but it registers only when it enters a running scene.
    EXPECT_FALSE(touches().isRegistered(layer.get()));
    scene->addChild(layer);
    EXPECT_TRUE(touches().isRegistered(layer.get()));
    Director::instance().getKeypadDispatcher().dispatchBack();
    layer->setTouchEnabled(false); // while running: at once
    EXPECT_FALSE(touches().isRegistered(layer.get()));
    // Switched on again so that the removal, and not the earlier switch-off, is what unregisters
    // the layer.
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    EXPECT_FALSE(touches().isRegistered(layer.get()));
    Director::instance().getKeypadDispatcher().dispatchBack();
    // Two back presses were sent, but the second came after the layer had left, so only one is
    // journalled.
    EXPECT_EQ(journal, std::vector<std::string>({"layer:back"}));
}

} // namespace
