// SPDX-License-Identifier: MIT
// Named posts delivered synchronously. During a delivery, removals only mark an entry (erased
// when the outermost post is over) and additions wait for the next post.
#include "engine/Notifications.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter* center = new NotificationCenter(); // outlives every observer
    return *center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Callback callback) {
    if (isObserving(observer, name)) return; // registered twice: one registration
    entries_.push_back(Entry{observer, name, std::move(callback), nextId_++});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    for (Entry& e : entries_)
        if (e.observer == observer && e.name == name) e.removed = true;
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void NotificationCenter::removeAllObservers(const void* observer) {
    for (Entry& e : entries_)
        if (e.observer == observer) e.removed = true;
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

bool NotificationCenter::isObserving(const void* observer, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.removed && e.observer == observer && e.name == name;
    });
}

int NotificationCenter::getObserverCount(const std::string& name) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return !e.removed && e.name == name; }));
}

void NotificationCenter::post(const std::string& name, const Ptr<Integer>& value) {
    Ptr<Integer> keep(value);  // the payload lives through the delivery
    std::vector<uint64_t> ids; // the observers at the time of the post
    for (const Entry& e : entries_)
        if (!e.removed && e.name == name) ids.push_back(e.id);
    ++depth_;
    for (uint64_t id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || it->removed || !it->callback) continue; // removed meanwhile
        Callback callback = it->callback; // entries_ may grow during the call
        callback(value);
    }
    if (--depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void NotificationCenter::removeEverything() {
    for (Entry& e : entries_)
        e.removed = true;
    if (depth_ == 0) entries_.clear();
}

} // namespace engine
