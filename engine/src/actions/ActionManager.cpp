// SPDX-License-Identifier: MIT
// Runs the actions of every node. During an update, removals only mark an entry; marked entries
// are erased (and their actions released) when the update is over.
#include "engine/Actions.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    if (paused) paused_.insert(target);
    action->startWithTarget(target);
    entries_.push_back(Entry{std::move(action), target});
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Entry& e : entries_) {
        if (e.action.get() == action && !e.removed) {
            e.removed = true;
            e.action->stop();
        }
    }
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            e.action->stop();
            break;
        }
    }
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            e.action->stop();
        }
    }
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    paused_.erase(target);
}

void ActionManager::removeAllActions() {
    for (Entry& e : entries_) {
        if (!e.removed) {
            e.removed = true;
            e.action->stop();
        }
    }
    if (!updating_) entries_.clear();
    paused_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    int n = 0;
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (target) paused_.insert(target);
}

void ActionManager::resumeTarget(Node* target) {
    paused_.erase(target);
}

bool ActionManager::isPaused(const Node* target) const {
    return paused_.count(target) > 0;
}

void ActionManager::update(float dt) {
    const bool wasUpdating = updating_;
    updating_ = true;
    const size_t count = entries_.size(); // actions added now start on the next frame
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || isPaused(entries_[i].target)) continue;
        Ptr<Action> action = entries_[i].action; // alive even if its target goes away now
        action->step(dt);
        // The step may have removed the action (or destroyed its target): look again.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    updating_ = wasUpdating;
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

} // namespace engine
