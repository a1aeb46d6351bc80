// SPDX-License-Identifier: MIT
// Shared fixture of the engine tests: virtual time, a quiet captured log and a clean director.
#pragma once

#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::setClock(&clock_);
        engine::Director::instance().end();
        engine::Director::instance().getView().setFrameSize(800, 1280);
        engine::Director::instance().getView().setDesignResolutionSize(800, 1280,
                                                                       engine::ResolutionPolicy::ExactFit);
    }
    void TearDown() override {
        engine::Director::instance().end();
        engine::NotificationCenter::instance().removeEverything();
        engine::setClock(nullptr);
        engine::setLogToStderr(true);
    }

    // One main-loop step of dt, with the virtual clock moved on by the same time.
    void step(float dt = 1.0f / 60.0f) {
        clock_.advance(dt);
        engine::Director::instance().mainLoopStep(dt);
    }
    void steps(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            step(dt);
    }
    // Runs a scene and steps one frame so that it is the running scene.
    engine::Ptr<engine::Scene> runScene() {
        auto scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        step();
        // A player looks before tapping: the time of day moves past the first 400 ms in which
        // a new screen's menus take no touch (no frame runs, so timers are not moved).
        clock_.advance(static_cast<double>(engine::Menu::kNewOnTopMillis) / 1000.0);
        return scene;
    }
    engine::TouchDispatcher& touches() { return engine::Director::instance().getTouchDispatcher(); }
    // Touches in design points (converted to view pixels as a backend would report them).
    void touchDown(engine::Vec2 p) { touches().touchBegan(0, view().designToView(p)); }
    void touchMove(engine::Vec2 p) { touches().touchMoved(0, view().designToView(p)); }
    void touchUp(engine::Vec2 p) { touches().touchEnded(0, view().designToView(p)); }
    void touchCancel(engine::Vec2 p) { touches().touchCancelled(0, view().designToView(p)); }
    void tap(engine::Vec2 p) {
        touchDown(p);
        touchUp(p);
    }
    engine::View& view() { return engine::Director::instance().getView(); }

    engine::VirtualClock clock_;
    engine::LogCapture log_;
};

// A layer that records what it receives, in a shared journal.
class RecordingLayer : public engine::Layer {
public:
    static engine::Ptr<RecordingLayer> create(std::string name, std::vector<std::string>* journal, bool claim,
                                              int priority = 0, bool swallow = true) {
        engine::Ptr<RecordingLayer> l = engine::make<RecordingLayer>();
        l->name_ = std::move(name);
        l->journal_ = journal;
        l->claim_ = claim;
        l->setTouchPriority(priority);
        l->setSwallowsTouches(swallow);
        l->setTouchEnabled(true);
        return l;
    }
    bool onTouchBegan(engine::Touch*) override {
        journal_->push_back(name_ + ":began");
        if (onBegan) onBegan();
        return claim_;
    }
    void onTouchMoved(engine::Touch*) override { journal_->push_back(name_ + ":moved"); }
    void onTouchEnded(engine::Touch*) override { journal_->push_back(name_ + ":ended"); }
    void onTouchCancelled(engine::Touch*) override { journal_->push_back(name_ + ":cancelled"); }
    void onBackKey() override { journal_->push_back(name_ + ":back"); }
    std::function<void()> onBegan;

private:
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
    bool claim_ = false;
};

} // namespace enginetest
