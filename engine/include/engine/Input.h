// SPDX-License-Identifier: MIT
// Input module: touches (single touch, targeted handlers with priority and swallowing), the
// back key and accelerometer samples, and the dispatchers the backends feed.
#pragma once

#include "engine/Base.h"

#include <vector>

namespace engine {

// One finger. Locations are kept in view pixels (origin top left, as the OS reports them) and
// in design points (origin bottom left).
class Touch : public Ref {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; } // design points
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getLocationInView() const { return viewLocation_; } // view pixels
    Vec2 getPreviousLocationInView() const { return previousViewLocation_; }
    Vec2 getStartLocationInView() const { return startViewLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // Used by the dispatcher.
    void setTouchInfo(int id, Vec2 viewLocation, Vec2 designLocation, bool isStart);

private:
    int id_ = 0;
    Vec2 location_, previousLocation_, startLocation_;
    Vec2 viewLocation_, previousViewLocation_, startViewLocation_;
};

class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) = 0;
    virtual void onTouchEnded(Touch* touch) = 0;
    virtual void onTouchCancelled(Touch* touch) = 0;
};

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void onBackKey() = 0;
};

struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

class AccelerometerHandler {
public:
    virtual ~AccelerometerHandler() = default;
    virtual void onAcceleration(const Acceleration& a) = 0;
};

inline constexpr int kMenuTouchPriority = -128;

// Targeted handlers are asked in ascending priority. Among equal priorities the handler
// registered most recently is asked first. A handler claims a touch by returning true from
// onTouchBegan; only claimants receive moved, ended and cancelled; a claimant that swallows
// stops the search. Adding or removing handlers during a dispatch takes effect after it.
class TouchDispatcher {
public:
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    void setPriority(TouchHandler* handler, int priority);
    bool isRegistered(TouchHandler* handler) const;

    // No input is dispatched while disabled (during scene transitions).
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchEvents() const { return enabled_; }

    // Entry points for the backends, in view pixels; converted through the director's view.
    void touchBegan(int id, Vec2 viewPixels);
    void touchMoved(int id, Vec2 viewPixels);
    void touchEnded(int id, Vec2 viewPixels);
    void touchCancelled(int id, Vec2 viewPixels);

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
        unsigned order; // registration order; later is asked first at equal priority
    };
    struct Pending {
        enum class Kind { Add, Remove, Priority } kind;
        Entry entry;
    };
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase phase, int id, Vec2 viewPixels);
    void applyPending();
    void add(const Entry& entry);
    void remove(TouchHandler* handler);
    void changePriority(TouchHandler* handler, int priority);
    std::vector<Entry> entries_;           // in asking order
    std::vector<Pending> pending_;         // changes made during a dispatch
    std::vector<TouchHandler*> claimants_; // of the current touch, in asking order
    unsigned nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
    Ptr<Touch> current_;
    bool touchActive_ = false;
    int activeId_ = -1;
};

// The back key goes to every registered handler, most recently registered first.
// Like touches, it is not dispatched while disabled (during scene transitions).
class KeypadDispatcher {
public:
    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    void removeAllHandlers();
    bool isRegistered(KeypadHandler* handler) const;
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchEvents() const { return enabled_; }
    void dispatchBack();

private:
    std::vector<KeypadHandler*> handlers_;
    bool enabled_ = true;
};

// Samples go to every registered handler, most recently registered first; none while disabled.
class AccelerometerDispatcher {
public:
    void addHandler(AccelerometerHandler* handler);
    void removeHandler(AccelerometerHandler* handler);
    void removeAllHandlers();
    bool isRegistered(AccelerometerHandler* handler) const;
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchEvents() const { return enabled_; }
    void dispatch(const Acceleration& a);

private:
    std::vector<AccelerometerHandler*> handlers_;
    bool enabled_ = true;
};

} // namespace engine
