// SPDX-License-Identifier: MIT
// Notifications module: named posts with an optional boxed integer, delivered synchronously
// inside the post. An observer may remove itself or others during delivery; registering the
// same observer for the same name twice keeps one registration.
#pragma once

#include "engine/Base.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void(Integer* value)>; // value may be null
    static NotificationCenter& instance();

    void addObserver(const void* observer, const std::string& name, Callback callback);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    bool isObserving(const void* observer, const std::string& name) const;
    int getObserverCount(const std::string& name) const;
    void post(const std::string& name, const Ptr<Integer>& value = nullptr);
    void post(const std::string& name, int value) { post(name, Integer::create(value)); }
    void removeEverything();

private:
    struct Entry {
        const void* observer;
        std::string name;
        Callback callback;
        uint64_t id;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace engine
