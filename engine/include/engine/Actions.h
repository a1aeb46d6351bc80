// SPDX-License-Identifier: MIT
// Actions module: timed changes of a node (move, scale, rotate, fade, frame animation...) and
// their combinators, run by the action manager on every frame.
#pragma once

#include "engine/Base.h"
#include "engine/Textures.h"

#include <functional>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual Ptr<Action> clone() const = 0;
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// An action with a duration. Instant actions have duration 0 and act on their first step.
// Time is accumulated in double and an action ends within a microsecond of its duration, so
// delay(1) stepped in 1/60 s frames ends on the 60th frame.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // t runs from 0 to 1 over the duration.
    virtual void update(float t) = 0;
    void step(float dt) override { advance(dt); }
    // Moves the action on by dt; once it is done, returns the part of dt left over (which a
    // sequence hands to the next action).
    virtual double advance(double dt);
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_ = 0;
    double elapsed_ = 0;
    bool firstStep_ = true;
    bool done_ = false;
};

using ActionPtr = Ptr<FiniteTimeAction>;

ActionPtr moveTo(float duration, Vec2 position);
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float scaleX, float scaleY);
ActionPtr rotateBy(float duration, float degreesClockwise);
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr fadeTo(float duration, uint8_t opacity);
ActionPtr delay(float duration);
ActionPtr callFunc(std::function<void()> fn);
ActionPtr sequence(std::initializer_list<ActionPtr> actions);
ActionPtr sequence(const std::vector<ActionPtr>& actions);
ActionPtr spawn(std::initializer_list<ActionPtr> actions);
ActionPtr spawn(const std::vector<ActionPtr>& actions);
ActionPtr repeat(ActionPtr action, unsigned times);
Ptr<Action> repeatForever(ActionPtr action);
ActionPtr animate(Ptr<Animation> animation); // the target must be a Sprite
ActionPtr flipX(bool flipped);               // the target must be a Sprite
ActionPtr show();
ActionPtr hide();

// Runs every action of every node. Actions of a paused target do not advance. An action
// removed or finished during the update is released after it.
class ActionManager {
public:
    void addAction(Ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    // The target is going away: its actions and its paused state are forgotten.
    void forgetTarget(Node* target);

private:
    struct Entry {
        Ptr<Action> action;
        Node* target;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    std::unordered_set<const Node*> paused_; // a set: checked for every timer and action each frame
    bool updating_ = false;
    bool isPaused(const Node* target) const;
};

} // namespace engine
