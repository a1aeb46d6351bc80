// SPDX-License-Identifier: MIT
// Per-frame updates and keyed timers. Timers live in one list; during an update, additions are
// appended (and first run on the next frame) and removals only mark the timer, which is erased
// when the update is over.
#include "engine/Scheduler.h"

#include "engine/Nodes.h"

#include <algorithm>

namespace engine {

namespace {
// Accumulated frame times are compared with this slack, so that sixty 1/60 s frames make 1 s.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void Scheduler::schedule(Node* target, Callback cb, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (interval < 0) interval = 0;
    if (delay < 0) delay = 0;
    if (paused && target) paused_.insert(target);
    for (Timer& t : timers_) {
        if (!t.removed && !t.isUpdate && t.target == target && t.key == key) {
            // Scheduling a key again changes the timer in place and keeps its elapsed time.
            t.cb = std::move(cb);
            t.interval = interval;
            t.repeat = repeat;
            return;
        }
    }
    Timer t{target, std::move(cb), key, interval, delay, repeat};
    // A one-shot fires after its delay; a repeating timer after its delay if it has one, else
    // after its first interval.
    t.nextDue = (delay > 0 || repeat == 0) ? delay : interval;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    for (Timer& t : timers_)
        if (!t.isUpdate && t.target == target && t.key == key) t.removed = true;
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target) return;
    if (paused) paused_.insert(target);
    for (const Timer& t : timers_)
        if (!t.removed && t.isUpdate && t.target == target) return;
    Timer t{target, nullptr, "", 0, 0, kRepeatForever};
    t.isUpdate = true;
    timers_.push_back(std::move(t));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Timer& t : timers_)
        if (t.isUpdate && t.target == target) t.removed = true;
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.removed = true;
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

void Scheduler::forgetTarget(Node* target) {
    unscheduleAllForTarget(target);
    paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (Timer& t : timers_)
        t.removed = true;
    if (!updating_) timers_.clear();
    paused_.clear();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const Timer& t : timers_)
        if (!t.removed && !t.isUpdate && t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::pauseTarget(Node* target) {
    if (target) paused_.insert(target);
}

void Scheduler::resumeTarget(Node* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return isPausedTarget(target);
}

bool Scheduler::isPausedTarget(const Node* t) const {
    return t && paused_.count(t) > 0;
}

void Scheduler::scheduleGlobal(Callback cb, const std::string& key, float interval) {
    schedule(nullptr, std::move(cb), interval, kRepeatForever, 0.0f, false, key);
}

void Scheduler::unscheduleGlobal(const std::string& key) {
    unschedule(key, nullptr);
}

void Scheduler::fire(size_t index, float dt) {
    Timer& t = timers_[index];
    if (t.isUpdate) {
        t.target->update(dt);
        return;
    }
    Callback cb = t.cb; // the callback may reschedule or remove its own timer
    if (cb) cb(dt);
}

void Scheduler::update(float dt) {
    const bool wasUpdating = updating_;
    updating_ = true;
    // Per-frame updates first, then the keyed timers; each in the order they were made.
    for (int pass = 0; pass < 2; ++pass) {
        const size_t count = timers_.size(); // timers added now wait for the next frame
        for (size_t i = 0; i < count; ++i) {
            if (timers_[i].removed || timers_[i].isUpdate != (pass == 0)) continue;
            if (isPausedTarget(timers_[i].target)) continue;
            if (timers_[i].isUpdate) {
                fire(i, dt);
                continue;
            }
            timers_[i].elapsed += dt;
            // A timer keeps its remainder and may fire more than once in a long frame.
            while (!timers_[i].removed && !isPausedTarget(timers_[i].target) &&
                   timers_[i].elapsed + kTimeEpsilon >= timers_[i].nextDue) {
                Timer& t = timers_[i];
                const bool everyFrame = t.nextDue <= 0;
                const float firedDt = everyFrame ? dt : static_cast<float>(t.nextDue);
                t.elapsed = everyFrame ? 0.0 : std::max(0.0, t.elapsed - t.nextDue);
                t.nextDue = t.interval;
                ++t.timesFired;
                const bool last = t.repeat != kRepeatForever && t.timesFired > t.repeat;
                if (last) t.removed = true; // before the call, so a one-shot may schedule its key again
                fire(i, firedDt);
                if (last || everyFrame || timers_[i].nextDue <= 0) break;
            }
        }
    }
    updating_ = wasUpdating;
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

} // namespace engine
