// SPDX-License-Identifier: MIT
// Touches, the back key and accelerometer samples.
#include "engine/Input.h"

#include "engine/Director.h"

#include <algorithm>

namespace engine {

namespace {
// Handlers that are engine objects are kept alive while an event is being delivered to them, so
// that one handler's reaction (leaving the scene, releasing a sibling) cannot free another that
// is still to be called. Objects nobody holds yet are not touched.
template <class Handler> std::vector<Ptr<Ref>> keepHandlersAlive(const std::vector<Handler*>& handlers) {
    std::vector<Ptr<Ref>> kept;
    for (Handler* h : handlers) {
        // Handler need not derive from Ref. The cast gives null for one that doesn't, and such a
        // handler is left out of the list, so nothing here extends its life.
        Ref* ref = dynamic_cast<Ref*>(h);
        if (ref && ref->getReferenceCount() > 0) kept.emplace_back(ref);
    }
    return kept;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Touch
// ---------------------------------------------------------------------------------------------

void Touch::setTouchInfo(int id, Vec2 viewLocation, Vec2 designLocation, bool isStart) {
    id_ = id;
    // A began touch gets the same point for start, previous and current. Later samples shift the
    // current point into previous before it is overwritten, and the start stays put: began at (10,
    // 10) then moved to (15, 12) leaves start and previous at (10, 10) and the location at (15,
    // 12).
    if (isStart) {
        startLocation_ = previousLocation_ = designLocation;
        startViewLocation_ = previousViewLocation_ = viewLocation;
    } else {
        previousLocation_ = location_;
        previousViewLocation_ = viewLocation_;
    }
    location_ = designLocation;
    viewLocation_ = viewLocation;
}

// ---------------------------------------------------------------------------------------------
// TouchDispatcher
// ---------------------------------------------------------------------------------------------

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches) {
    if (!handler) return;
    // The order number is taken at the call, even when the entry is only queued, so handlers of
    // equal priority rank by when they asked to be added.
    Entry entry{handler, priority, swallowsTouches, nextOrder_++};
    if (dispatching_ > 0)
        pending_.push_back(Pending{Pending::Kind::Add, entry});
    else
        add(entry);
}

// During a dispatch the removal is only queued. The dispatch walks a copy of its handlers, so one
// removed by an earlier handler still receives the event being delivered.
void TouchDispatcher::removeHandler(TouchHandler* handler) {
    if (!handler) return;
    if (dispatching_ > 0)
        pending_.push_back(Pending{Pending::Kind::Remove, Entry{handler, 0, false, 0}});
    else
        remove(handler);
}

void TouchDispatcher::removeAllHandlers() {
    if (dispatching_ > 0) {
        // The entries stay in place until the dispatch is over; one removal is queued for each of
        // them.
        for (const Entry& e : entries_)
            pending_.push_back(Pending{Pending::Kind::Remove, e});
        return;
    }
    entries_.clear();
    pending_.clear();
    claimants_.clear();
    // With the touch marked inactive, dispatch() drops the rest of that finger's events until a
    // new one begins.
    touchActive_ = false;
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    if (dispatching_ > 0)
        pending_.push_back(Pending{Pending::Kind::Priority, Entry{handler, priority, false, 0}});
    else
        changePriority(handler, priority);
}

// Answers as if the queue had already been applied: it starts from the live entries and replays
// the queued changes in order, so the last one wins. A registered handler with a queued Remove
// followed by an Add counts as registered.
bool TouchDispatcher::isRegistered(TouchHandler* handler) const {
    bool registered = std::any_of(entries_.begin(), entries_.end(),
                                  [handler](const Entry& e) { return e.handler == handler; });
    for (const Pending& p : pending_) {
        if (p.entry.handler != handler) continue;
        if (p.kind == Pending::Kind::Add) registered = true;
        if (p.kind == Pending::Kind::Remove) registered = false;
    }
    return registered;
}

void TouchDispatcher::add(const Entry& entry) {
    if (std::any_of(entries_.begin(), entries_.end(),
                    [&](const Entry& e) { return e.handler == entry.handler; })) {
        log("TouchDispatcher: a handler was registered twice; the first registration stays");
        return;
    }
    entries_.push_back(entry);
    // Lower priority values are asked first, and among equals the newest registration comes first:
    // with the same priority, order 7 is asked before order 3.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& l, const Entry& r) {
        if (l.priority != r.priority) return l.priority < r.priority;
        return l.order > r.order;
    });
}

void TouchDispatcher::remove(TouchHandler* handler) {
    std::erase_if(entries_, [handler](const Entry& e) { return e.handler == handler; });
    // A handler removed between two events of a touch must also lose its claim, or the next move
    // would still be sent to it.
    std::erase(claimants_, handler);
}

// The entry keeps its original order number, so among handlers of its new priority it ranks by
// registration age, not by when the priority changed. The claimants of a running touch are not
// reordered.
void TouchDispatcher::changePriority(TouchHandler* handler, int priority) {
    for (Entry& e : entries_)
        if (e.handler == handler) e.priority = priority;
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& l, const Entry& r) {
        if (l.priority != r.priority) return l.priority < r.priority;
        return l.order > r.order;
    });
}

void TouchDispatcher::applyPending() {
    std::vector<Pending> pending;
    // The queue is emptied before the replay, so the loop walks a list that nothing else can
    // change. Replaying in call order matters: a priority change queued after an Add finds the
    // entry already there.
    pending.swap(pending_);
    for (const Pending& p : pending) {
        switch (p.kind) {
        case Pending::Kind::Add:
            add(p.entry);
            break;
        case Pending::Kind::Remove:
            remove(p.entry.handler);
            break;
        case Pending::Kind::Priority:
            changePriority(p.entry.handler, p.entry.priority);
            break;
        }
    }
}

// For a repeated begin, the cancelling dispatch resets the active state and the claimants, so the
// new touch starts with none left over.
void TouchDispatcher::touchBegan(int id, Vec2 viewPixels) {
    if (touchActive_) {
        if (id != activeId_) return; // single touch: a second finger is ignored
        // The same finger began again without ending: the old touch is cancelled first.
        dispatch(Phase::Cancelled, id, current_ ? current_->getLocationInView() : viewPixels);
    }
    dispatch(Phase::Began, id, viewPixels);
}

void TouchDispatcher::touchMoved(int id, Vec2 viewPixels) {
    dispatch(Phase::Moved, id, viewPixels);
}
void TouchDispatcher::touchEnded(int id, Vec2 viewPixels) {
    dispatch(Phase::Ended, id, viewPixels);
}
void TouchDispatcher::touchCancelled(int id, Vec2 viewPixels) {
    dispatch(Phase::Cancelled, id, viewPixels);
}

// Handlers that return true from onTouchBegan become claimants, and only they hear the later
// phases of that touch. Registration changes made meanwhile wait until the outermost dispatch
// returns.
void TouchDispatcher::dispatch(Phase phase, int id, Vec2 viewPixels) {
    const Vec2 design = Director::instance().getView().viewToDesign(viewPixels);
    if (phase == Phase::Began) {
        // touchActive_ stays false here, so the moves and the end of this finger are dropped below
        // even if touches are enabled again before it lifts.
        if (!enabled_) return; // the whole touch is ignored
        current_ = Ptr<Touch>(new Touch());
        current_->setTouchInfo(id, viewPixels, design, true);
        touchActive_ = true;
        activeId_ = id;
        claimants_.clear();
    } else {
        if (!touchActive_ || id != activeId_ || !current_) return;
        current_->setTouchInfo(id, viewPixels, design, false);
    }
    const bool finishing = phase == Phase::Ended || phase == Phase::Cancelled;
    // A local reference keeps this touch alive through the loop, even if a handler causes a new
    // touch to replace current_.
    Ptr<Touch> touch = current_;
    std::vector<Ptr<Ref>> kept;
    ++dispatching_;
    if (phase == Phase::Began) {
        const std::vector<Entry> asked = entries_; // changes made by handlers apply afterwards
        std::vector<TouchHandler*> handlers;
        for (const Entry& e : asked)
            handlers.push_back(e.handler);
        kept = keepHandlersAlive(handlers);
        for (const Entry& e : asked) {
            if (e.handler->onTouchBegan(touch)) {
                claimants_.push_back(e.handler);
                // A swallowing claimant hides the touch from the handlers after it. Earlier ones
                // that claimed without swallowing remain claimants and get the later phases too.
                if (e.swallows) break;
            }
        }
    } else if (enabled_) {
        // The loop needs its own copy because a nested dispatch that finishes the touch clears
        // claimants_. When touches were disabled midway no handler is called, but the state is
        // still reset below.
        const std::vector<TouchHandler*> claimants = claimants_;
        kept = keepHandlersAlive(claimants);
        for (TouchHandler* h : claimants) {
            switch (phase) {
            case Phase::Moved:
                h->onTouchMoved(touch);
                break;
            case Phase::Ended:
                h->onTouchEnded(touch);
                break;
            case Phase::Cancelled:
                h->onTouchCancelled(touch);
                break;
            case Phase::Began:
                break;
            }
        }
    }
    if (finishing) {
        touchActive_ = false;
        claimants_.clear();
    }
    // Only the outermost dispatch applies the queue; a nested one leaves the counter above zero,
    // as the outer loop is still running.
    if (--dispatching_ == 0) applyPending();
    kept.clear(); // may destroy handlers; their removal now applies at once
}

// ---------------------------------------------------------------------------------------------
// Back key and accelerometer
// ---------------------------------------------------------------------------------------------

void KeypadDispatcher::addHandler(KeypadHandler* handler) {
    // A second registration is ignored, so the handler keeps its first place in the calling order.
    if (handler && !isRegistered(handler)) handlers_.push_back(handler);
}
void KeypadDispatcher::removeHandler(KeypadHandler* handler) {
    std::erase(handlers_, handler);
}
void KeypadDispatcher::removeAllHandlers() {
    handlers_.clear();
}
bool KeypadDispatcher::isRegistered(KeypadHandler* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void KeypadDispatcher::dispatchBack() {
    if (!enabled_) return;
    // The newest handler is called first: A, B, C in order of registration are called as C, B, A.
    // Unlike touches, changes here hit the list at once, so the loop walks a copy, and a handler
    // added meanwhile waits for the next key press.
    const std::vector<KeypadHandler*> handlers(handlers_.rbegin(), handlers_.rend());
    std::vector<Ptr<Ref>> kept = keepHandlersAlive(handlers);
    for (KeypadHandler* h : handlers)
        if (isRegistered(h)) h->onBackKey(); // one removed by an earlier handler is skipped
}

void AccelerometerDispatcher::addHandler(AccelerometerHandler* handler) {
    if (handler && !isRegistered(handler)) handlers_.push_back(handler);
}
void AccelerometerDispatcher::removeHandler(AccelerometerHandler* handler) {
    std::erase(handlers_, handler);
}
void AccelerometerDispatcher::removeAllHandlers() {
    handlers_.clear();
}
bool AccelerometerDispatcher::isRegistered(AccelerometerHandler* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

// Works like dispatchBack(): newest first, over a copy, with a fresh check before each call so
// that a handler removed by an earlier one gets no sample.
void AccelerometerDispatcher::dispatch(const Acceleration& a) {
    if (!enabled_) return;
    const std::vector<AccelerometerHandler*> handlers(handlers_.rbegin(), handlers_.rend());
    std::vector<Ptr<Ref>> kept = keepHandlersAlive(handlers);
    for (AccelerometerHandler* h : handlers)
        if (isRegistered(h)) h->onAcceleration(a);
}

} // namespace engine
