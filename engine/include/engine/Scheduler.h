// SPDX-License-Identifier: MIT
// Timers module: per-frame updates and keyed repeating or one-shot timers for nodes.
#pragma once

#include "engine/Base.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

// A timer keeps its remainder: with interval 1 s it fires 60 times in 60 s at any frame rate,
// and more than once in a frame longer than its interval. Interval 0 fires every frame.
// Timers of a paused target do not advance. Changes made during update take effect safely.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xfffffffe;

    // repeat: how many times after the first (kRepeatForever, or 0 for a one-shot).
    void schedule(Node* target, Callback cb, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void unscheduleAllForTarget(Node* target); // keyed timers and the update
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Director-level callbacks not tied to a node (the music follows the scene stack with one).
    void scheduleGlobal(Callback cb, const std::string& key, float interval = 0);
    void unscheduleGlobal(const std::string& key);

    void update(float dt);
    // The target is going away: its timers and its paused state are forgotten.
    void forgetTarget(Node* target);

private:
    struct Timer {
        Node* target;
        Callback cb;
        std::string key;
        float interval, delay;
        unsigned repeat;
        double elapsed = 0; // since the last firing (double: no drift over long runs)
        double nextDue = 0; // the delay before the first firing, then the interval
        unsigned timesFired = 0;
        bool removed = false;
        bool isUpdate = false;
    };
    void fire(size_t index, float dt);
    std::vector<Timer> timers_;
    std::unordered_set<const Node*> paused_; // a set: checked for every timer and action each frame
    bool updating_ = false;
    bool isPausedTarget(const Node* t) const;
};

} // namespace engine
