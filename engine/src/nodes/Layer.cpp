// SPDX-License-Identifier: MIT
// The layer: a node that can receive touches, the back key and accelerometer samples while it is
// part of the running scene.
#include "engine/Director.h"
#include "engine/Nodes.h"

namespace engine {

// With the anchor at (0, 0), the layer's position is where its lower left corner lands in the
// parent, and scaling or rotation turns about that corner.
bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

Layer::~Layer() {
    // A layer destroyed while registered must not be called again.
    Director& director = Director::instance();
    // The enabled flags are not consulted here, so a layer destroyed without passing through
    // onExit is still taken off all three dispatchers.
    director.getTouchDispatcher().removeHandler(this);
    director.getKeypadDispatcher().removeHandler(this);
    director.getAccelerometerDispatcher().removeHandler(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag changes; onEnter reads it later. Enabling and then
    // disabling before entry therefore registers nothing.
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterFromTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    TouchDispatcher& touch = Director::instance().getTouchDispatcher();
    // A layer not yet registered needs no call: setTouchPriority(-1) before entry is just stored,
    // and registerWithTouchDispatcher passes -1 on.
    if (touchEnabled_ && isRunning() && touch.isRegistered(this)) touch.setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == swallowsTouches_) return;
    swallowsTouches_ = swallows;
    // The swallow flag reaches the dispatcher only as an argument of addTargetedHandler, so a
    // running layer has to be removed and added again.
    if (touchEnabled_ && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher& keypad = Director::instance().getKeypadDispatcher();
    if (enabled)
        keypad.addHandler(this);
    else
        keypad.removeHandler(this);
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == accelerometerEnabled_) return;
    accelerometerEnabled_ = enabled;
    // Registering here as well as in onEnter would add the handler twice, so a layer that has not
    // entered waits for onEnter.
    if (!isRunning()) return;
    AccelerometerDispatcher& accelerometer = Director::instance().getAccelerometerDispatcher();
    if (enabled)
        accelerometer.addHandler(this);
    else
        accelerometer.removeHandler(this);
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher().addTargetedHandler(this, touchPriority_, swallowsTouches_);
    touchRegistered_ = true;
}

void Layer::unregisterFromTouchDispatcher() {
    Director::instance().getTouchDispatcher().removeHandler(this);
    touchRegistered_ = false;
}

// Registration comes before the children enter, so children register after their parent and
// are asked first at an equal priority.
void Layer::onEnter() {
    Director& director = Director::instance();
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) director.getKeypadDispatcher().addHandler(this);
    if (accelerometerEnabled_) director.getAccelerometerDispatcher().addHandler(this);
    // Node::onEnter sets the running state before the children enter, so a child that switches
    // this layer's input on or off takes effect at once.
    Node::onEnter();
}

void Layer::onExit() {
    Director& director = Director::instance();
    // The enabled flags stay set, so a layer that enters again registers again by itself.
    if (touchEnabled_) unregisterFromTouchDispatcher();
    if (keypadEnabled_) director.getKeypadDispatcher().removeHandler(this);
    if (accelerometerEnabled_) director.getAccelerometerDispatcher().removeHandler(this);
    // The layer's own handlers are gone before its children begin to exit.
    Node::onExit();
}

} // namespace engine
