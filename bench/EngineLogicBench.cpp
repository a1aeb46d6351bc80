// SPDX-License-Identifier: MIT
// The engine's per-frame logic without drawing: timers and actions of many nodes, a touch
// through many handlers, and a walk of a deep node tree.
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A running scene with n nodes, each with a repeating timer and an endless action.
Ptr<Scene> busyScene(int n) {
    Director& director = Director::instance();
    director.end();
    Ptr<Scene> scene = Scene::create();
    director.runWithScene(scene);
    director.mainLoopStep(0);
    for (int i = 0; i < n; ++i) {
        Ptr<Node> node = Node::create();
        scene->addChild(node, i % 7);
        node->schedule([](float) {}, 0.25f, "tick");
        node->runAction(repeatForever(sequence({moveBy(0.5f, Vec2(10, 0)), moveBy(0.5f, Vec2(-10, 0))})));
    }
    return scene;
}

void BM_FrameLogic(benchmark::State& state) {
    setLogToStderr(false);
    Ptr<Scene> scene = busyScene(static_cast<int>(state.range(0)));
    Director& director = Director::instance();
    for (auto _ : state)
        director.mainLoopStep(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director.end();
}
BENCHMARK(BM_FrameLogic)->Arg(100)->Arg(1000);

// The same nodes in a scene pushed under another: paused, still looked at every frame.
void BM_FrameLogicUnderAPushedScene(benchmark::State& state) {
    setLogToStderr(false);
    Ptr<Scene> scene = busyScene(static_cast<int>(state.range(0)));
    Director& director = Director::instance();
    director.pushScene(Scene::create());
    director.mainLoopStep(0);
    for (auto _ : state)
        director.mainLoopStep(1.0f / 60.0f);
    director.end();
}
BENCHMARK(BM_FrameLogicUnderAPushedScene)->Arg(1000);

class Ignorer : public Layer {
public:
    bool onTouchBegan(Touch*) override { return false; }
};

void BM_TouchThroughHandlers(benchmark::State& state) {
    setLogToStderr(false);
    Ptr<Scene> scene = busyScene(0);
    for (int i = 0; i < state.range(0); ++i) {
        Ptr<Ignorer> layer = make<Ignorer>();
        layer->setTouchEnabled(true);
        layer->setTouchPriority(i % 3);
        scene->addChild(layer);
    }
    TouchDispatcher& touches = Director::instance().getTouchDispatcher();
    for (auto _ : state) {
        touches.touchBegan(0, Vec2(100, 100));
        touches.touchEnded(0, Vec2(100, 100));
    }
    Director::instance().end();
}
BENCHMARK(BM_TouchThroughHandlers)->Arg(10)->Arg(100);

void BM_WorldTransformsOfATree(benchmark::State& state) {
    // 10 levels of nesting, each level 10 wide at the bottom: the conversions a touch does.
    Ptr<Node> root = Node::create();
    Node* parent = root;
    std::vector<Node*> leaves;
    for (int level = 0; level < 10; ++level) {
        Ptr<Node> child = Node::create();
        child->setPosition(3, 4);
        child->setRotation(5);
        parent->addChild(child);
        parent = child;
    }
    for (int i = 0; i < 10; ++i) {
        Ptr<Node> leaf = Node::create();
        parent->addChild(leaf);
        leaves.push_back(leaf);
    }
    for (auto _ : state)
        for (Node* leaf : leaves)
            benchmark::DoNotOptimize(leaf->convertToNodeSpace(Vec2(400, 640)));
}
BENCHMARK(BM_WorldTransformsOfATree);

} // namespace

BENCHMARK_MAIN();
