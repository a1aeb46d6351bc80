// SPDX-License-Identifier: MIT
// Small pieces the control and screen tests share: putting a node on a scene of its own above
// the title screen, and a layer that records the touches handed down to it.
#pragma once

#include "engine/Director.h"
#include "engine/Nodes.h"
#include "support/GameHarness.h"

// A layer below the menus (default priority 1, after the strip's 0) that claims every touch
// offered to it, so a test can see which touches the controls above let through.
class TouchCatcher : public engine::Layer {
public:
    static engine::Ptr<TouchCatcher> create(int priority = 1) {
        engine::Ptr<TouchCatcher> c = engine::make<TouchCatcher>();
        c->setTouchPriority(priority);
        c->setSwallowsTouches(true);
        c->setTouchEnabled(true);
        return c;
    }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Pushes a scene holding `layer` over whatever runs and lets one frame pass, so the layer is
// running (and registered for touches) when the test goes on.
inline engine::Scene* showOnTop(GameHarness& h, engine::Node* layer) {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    engine::Director::instance().pushScene(scene);
    h.frames(1);
    h.lookAtNewScreen();
    return scene;
}

// Sets the clock's time of day to `millis` (milliseconds), without a frame.
inline void setTimeOfDayMillis(GameHarness& h, int64_t millis) {
    h.clock().setTimeOfDayMicros(millis * 1000);
}
