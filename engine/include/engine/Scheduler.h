// Timers module: per-frame updates and keyed repeating or one-shot timers for nodes.
#pragma once

#include "engine/Base.h"

#include <functional>
#include <string>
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
    void schedule(Node* target, Callback cb, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void unscheduleAllForTarget(Node* target);       // keyed timers and the update
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Director-level callbacks not tied to a node (the transition, the script driver).
    void scheduleGlobal(Callback cb, const std::string& key, float interval = 0);
    void unscheduleGlobal(const std::string& key);

    void update(float dt);

private:
    struct Timer {
        Node* target;
        Callback cb;
        std::string key;
        float interval, delay;
        unsigned repeat;
        float elapsed = 0;
        unsigned timesFired = 0;
        bool delayDone = false;
        bool removed = false;
        bool isUpdate = false;
    };
    std::vector<Timer> timers_;
    std::vector<Node*> paused_;
    bool updating_ = false;
    bool isPausedTarget(const Node* t) const;
};

} // namespace engine
