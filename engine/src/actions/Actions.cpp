// SPDX-License-Identifier: MIT
// The actions and their combinators.
#include "engine/Actions.h"

#include "engine/Nodes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An action ends when its accumulated time is within this of its duration.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// ---------------------------------------------------------------------------------------------
// FiniteTimeAction
// ---------------------------------------------------------------------------------------------

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
    done_ = false;
}

double FiniteTimeAction::advance(double dt) {
    if (done_) return dt;
    firstStep_ = false;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Interval actions on the node's properties
// ---------------------------------------------------------------------------------------------

class MoveTo : public FiniteTimeAction {
public:
    MoveTo(float d, Vec2 end, bool relative) : FiniteTimeAction(d), end_(end), relative_(relative) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        start_ = target ? target->getPosition() : Vec2();
        delta_ = relative_ ? end_ : end_ - start_;
    }
    void update(float t) override {
        if (target_) target_->setPosition(start_ + delta_ * t);
    }
    Ptr<Action> clone() const override { return Ptr<Action>(new MoveTo(duration_, end_, relative_)); }

private:
    Vec2 end_, start_, delta_;
    bool relative_;
};

class ScaleTo : public FiniteTimeAction {
public:
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        startX_ = target ? target->getScaleX() : 1;
        startY_ = target ? target->getScaleY() : 1;
    }
    void update(float t) override {
        if (!target_) return;
        target_->setScaleX(startX_ + (endX_ - startX_) * t);
        target_->setScaleY(startY_ + (endY_ - startY_) * t);
    }
    Ptr<Action> clone() const override { return Ptr<Action>(new ScaleTo(duration_, endX_, endY_)); }

private:
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

class RotateBy : public FiniteTimeAction {
public:
    RotateBy(float d, float degrees) : FiniteTimeAction(d), degrees_(degrees) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        start_ = target ? target->getRotation() : 0;
    }
    void update(float t) override {
        if (target_) target_->setRotation(start_ + degrees_ * t);
    }
    Ptr<Action> clone() const override { return Ptr<Action>(new RotateBy(duration_, degrees_)); }

private:
    float degrees_, start_ = 0;
};

// from < 0: start from the target's opacity when the action starts.
class FadeTo : public FiniteTimeAction {
public:
    FadeTo(float d, int from, uint8_t to) : FiniteTimeAction(d), from_(from), to_(to) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        start_ = from_ >= 0 ? from_ : (target ? target->getOpacity() : 255);
    }
    void update(float t) override {
        if (!target_) return;
        const float v =
            static_cast<float>(start_) + (static_cast<float>(to_) - static_cast<float>(start_)) * t;
        target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }
    Ptr<Action> clone() const override { return Ptr<Action>(new FadeTo(duration_, from_, to_)); }

private:
    int from_;
    uint8_t to_;
    int start_ = 255;
};

class Delay : public FiniteTimeAction {
public:
    explicit Delay(float d) : FiniteTimeAction(d) {}
    void update(float) override {}
    Ptr<Action> clone() const override { return Ptr<Action>(new Delay(duration_)); }
};

// ---------------------------------------------------------------------------------------------
// Instant actions: act on their first step
// ---------------------------------------------------------------------------------------------

class Instant : public FiniteTimeAction {
public:
    Instant() : FiniteTimeAction(0) {}
    void update(float) override {
        if (!fired_) {
            fired_ = true;
            act();
        }
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        fired_ = false;
    }

protected:
    virtual void act() = 0;
    bool fired_ = false;
};

class CallFunc : public Instant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    Ptr<Action> clone() const override { return Ptr<Action>(new CallFunc(fn_)); }

protected:
    void act() override {
        if (!fn_) return;
        std::function<void()> fn = fn_; // the call may release this action
        fn();
    }

private:
    std::function<void()> fn_;
};

class ShowHide : public Instant {
public:
    explicit ShowHide(bool show) : show_(show) {}
    Ptr<Action> clone() const override { return Ptr<Action>(new ShowHide(show_)); }

protected:
    void act() override {
        if (target_) target_->setVisible(show_);
    }

private:
    bool show_;
};

class FlipX : public Instant {
public:
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    Ptr<Action> clone() const override { return Ptr<Action>(new FlipX(flipped_)); }

protected:
    void act() override {
        if (auto* sprite = dynamic_cast<Sprite*>(target_))
            sprite->setFlippedX(flipped_);
        else if (target_)
            log("flipX: the target (%s) is not a sprite", target_->describeClass().c_str());
    }

private:
    bool flipped_;
};

// ---------------------------------------------------------------------------------------------
// Frame animation
// ---------------------------------------------------------------------------------------------

class Animate : public FiniteTimeAction {
public:
    explicit Animate(Ptr<Animation> animation)
        : FiniteTimeAction(animation ? animation->getDuration() : 0), animation_(std::move(animation)) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        if (target && !sprite_)
            log("animate: the target (%s) is not a sprite", target->describeClass().c_str());
        original_ = sprite_ ? sprite_->displayFrame() : nullptr;
        shown_ = -1;
    }
    void update(float t) override {
        if (!sprite_ || !animation_ || animation_->getFrames().empty()) return;
        const auto& frames = animation_->getFrames();
        const long units = static_cast<long>(frames.size()) * std::max(1u, animation_->getLoops());
        long unit = std::min(units - 1, static_cast<long>(std::floor(static_cast<double>(t) * units)));
        if (unit < 0) unit = 0;
        const long index = unit % static_cast<long>(frames.size());
        if (index != shown_) {
            shown_ = index;
            sprite_->setDisplayFrame(frames[static_cast<size_t>(index)]);
        }
    }
    void stop() override {
        if (sprite_ && animation_ && animation_->getRestoreOriginalFrame() && original_)
            sprite_->setDisplayFrame(original_);
        sprite_ = nullptr;
        FiniteTimeAction::stop();
    }
    Ptr<Action> clone() const override { return Ptr<Action>(new Animate(animation_)); }

private:
    Ptr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    Ptr<SpriteFrame> original_;
    long shown_ = -1;
};

// ---------------------------------------------------------------------------------------------
// Combinators
// ---------------------------------------------------------------------------------------------

// Runs its actions one after the other; time left over when one ends goes to the next, so
// instant actions after a delay happen in the frame the delay ends.
class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(std::vector<ActionPtr> actions)
        : FiniteTimeAction(totalDuration(actions)), actions_(std::move(actions)) {}
    static float totalDuration(const std::vector<ActionPtr>& actions) {
        double d = 0;
        for (const ActionPtr& a : actions)
            d += a->getDuration();
        return static_cast<float>(d);
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        current_ = 0;
        currentStarted_ = false;
    }
    double advance(double dt) override {
        if (done_) return dt;
        firstStep_ = false;
        elapsed_ += dt;
        Node* target = target_;
        while (current_ < actions_.size()) {
            ActionPtr action = actions_[current_];
            if (!currentStarted_) {
                action->startWithTarget(target);
                currentStarted_ = true;
            }
            dt = action->advance(dt);
            if (!target_) return 0; // stopped from inside (its target went away)
            if (!action->isDone()) return 0;
            action->stop();
            ++current_;
            currentStarted_ = false;
        }
        done_ = true;
        return dt;
    }
    // Combinators move their actions on in advance(); they are never driven by a bare t.
    void update(float) override {}
    void stop() override {
        if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
        currentStarted_ = false;
        FiniteTimeAction::stop();
    }
    Ptr<Action> clone() const override {
        std::vector<ActionPtr> copies;
        for (const ActionPtr& a : actions_)
            copies.push_back(ptrCast<FiniteTimeAction>(a->clone()));
        return Ptr<Action>(new Sequence(std::move(copies)));
    }

private:
    std::vector<ActionPtr> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; done when the longest is.
class Spawn : public FiniteTimeAction {
public:
    explicit Spawn(std::vector<ActionPtr> actions)
        : FiniteTimeAction(longest(actions)), actions_(std::move(actions)) {}
    static float longest(const std::vector<ActionPtr>& actions) {
        float d = 0;
        for (const ActionPtr& a : actions)
            d = std::max(d, a->getDuration());
        return d;
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        for (ActionPtr& a : actions_)
            a->startWithTarget(target);
    }
    double advance(double dt) override {
        if (done_) return dt;
        firstStep_ = false;
        elapsed_ += dt;
        bool allDone = true;
        for (ActionPtr& a : actions_) {
            if (!a->isDone()) {
                a->advance(dt);
                if (!target_) return 0;
                if (a->isDone()) a->stop();
            }
            allDone = allDone && a->isDone();
        }
        if (!allDone) return 0;
        done_ = true;
        return std::max(0.0, elapsed_ - duration_);
    }
    void update(float) override {}
    void stop() override {
        for (ActionPtr& a : actions_)
            if (!a->isDone() && a->getTarget()) a->stop();
        FiniteTimeAction::stop();
    }
    Ptr<Action> clone() const override {
        std::vector<ActionPtr> copies;
        for (const ActionPtr& a : actions_)
            copies.push_back(ptrCast<FiniteTimeAction>(a->clone()));
        return Ptr<Action>(new Spawn(std::move(copies)));
    }

private:
    std::vector<ActionPtr> actions_;
};

class Repeat : public FiniteTimeAction {
public:
    Repeat(ActionPtr inner, unsigned times)
        : FiniteTimeAction(inner ? inner->getDuration() * static_cast<float>(times) : 0),
          inner_(std::move(inner)), times_(times) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        count_ = 0;
        innerStarted_ = false;
    }
    double advance(double dt) override {
        if (done_) return dt;
        firstStep_ = false;
        elapsed_ += dt;
        while (inner_ && count_ < times_) {
            if (!innerStarted_) {
                inner_->startWithTarget(target_);
                innerStarted_ = true;
            }
            dt = inner_->advance(dt);
            if (!target_) return 0;
            if (!inner_->isDone()) return 0;
            inner_->stop();
            innerStarted_ = false;
            ++count_;
        }
        done_ = true;
        return dt;
    }
    void update(float) override {}
    void stop() override {
        if (innerStarted_ && inner_) inner_->stop();
        innerStarted_ = false;
        FiniteTimeAction::stop();
    }
    Ptr<Action> clone() const override {
        return Ptr<Action>(new Repeat(inner_ ? ptrCast<FiniteTimeAction>(inner_->clone()) : nullptr, times_));
    }

private:
    ActionPtr inner_;
    unsigned times_;
    unsigned count_ = 0;
    bool innerStarted_ = false;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        innerStarted_ = false;
    }
    void step(float frameDt) override {
        if (!inner_ || !target_) return;
        double dt = frameDt;
        // An inner action of no duration runs once a frame rather than forever.
        const int maxRounds = inner_->getDuration() > 0 ? 1000 : 1;
        for (int round = 0; round < maxRounds; ++round) {
            if (!innerStarted_) {
                inner_->startWithTarget(target_);
                innerStarted_ = true;
            }
            dt = inner_->advance(dt);
            if (!target_) return;
            if (!inner_->isDone()) return;
            inner_->stop();
            innerStarted_ = false;
            if (dt <= 0) return;
        }
    }
    bool isDone() const override { return false; }
    void stop() override {
        if (innerStarted_ && inner_) inner_->stop();
        innerStarted_ = false;
        Action::stop();
    }
    Ptr<Action> clone() const override {
        return Ptr<Action>(new RepeatForever(inner_ ? ptrCast<FiniteTimeAction>(inner_->clone()) : nullptr));
    }

private:
    ActionPtr inner_;
    bool innerStarted_ = false;
};

std::vector<ActionPtr> withoutNulls(const std::vector<ActionPtr>& actions) {
    std::vector<ActionPtr> out;
    for (const ActionPtr& a : actions)
        if (a) out.push_back(a);
    return out;
}

} // namespace

ActionPtr moveTo(float duration, Vec2 position) {
    return ActionPtr(new MoveTo(duration, position, false));
}
ActionPtr moveBy(float duration, Vec2 delta) {
    return ActionPtr(new MoveTo(duration, delta, true));
}
ActionPtr scaleTo(float duration, float scale) {
    return ActionPtr(new ScaleTo(duration, scale, scale));
}
ActionPtr scaleTo(float duration, float sx, float sy) {
    return ActionPtr(new ScaleTo(duration, sx, sy));
}
ActionPtr rotateBy(float duration, float degrees) {
    return ActionPtr(new RotateBy(duration, degrees));
}
ActionPtr fadeIn(float duration) {
    return ActionPtr(new FadeTo(duration, 0, 255));
}
ActionPtr fadeOut(float duration) {
    return ActionPtr(new FadeTo(duration, 255, 0));
}
ActionPtr fadeTo(float duration, uint8_t opacity) {
    return ActionPtr(new FadeTo(duration, -1, opacity));
}
ActionPtr delay(float duration) {
    return ActionPtr(new Delay(duration));
}
ActionPtr callFunc(std::function<void()> fn) {
    return ActionPtr(new CallFunc(std::move(fn)));
}
ActionPtr sequence(std::initializer_list<ActionPtr> actions) {
    return sequence(std::vector<ActionPtr>(actions));
}
ActionPtr sequence(const std::vector<ActionPtr>& actions) {
    return ActionPtr(new Sequence(withoutNulls(actions)));
}
ActionPtr spawn(std::initializer_list<ActionPtr> actions) {
    return spawn(std::vector<ActionPtr>(actions));
}
ActionPtr spawn(const std::vector<ActionPtr>& actions) {
    return ActionPtr(new Spawn(withoutNulls(actions)));
}
ActionPtr repeat(ActionPtr action, unsigned times) {
    return ActionPtr(new Repeat(std::move(action), times));
}
Ptr<Action> repeatForever(ActionPtr action) {
    return Ptr<Action>(new RepeatForever(std::move(action)));
}
ActionPtr animate(Ptr<Animation> animation) {
    return ActionPtr(new Animate(std::move(animation)));
}
ActionPtr flipX(bool flipped) {
    return ActionPtr(new FlipX(flipped));
}
ActionPtr show() {
    return ActionPtr(new ShowHide(true));
}
ActionPtr hide() {
    return ActionPtr(new ShowHide(false));
}

} // namespace engine
