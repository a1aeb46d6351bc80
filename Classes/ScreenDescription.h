// How a screen describes itself to the `state` command of scripts and to tests: a flat,
// ordered set of named values written as one JSON object. Every screen layer implements
// DescribesItself and adds at least "class" (its class name), plus what a tester needs to see
// (the selected hall, the coin bar's number, the station's tool...).
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class ScreenDescription {
public:
    using Value = std::variant<int, bool, double, std::string, std::vector<int>, std::vector<bool>,
                               std::vector<double>, std::vector<std::string>>;

    // Adding a key again replaces its value and keeps its place.
    ScreenDescription& add(const std::string& key, int v) { return put(key, Value(v)); }
    ScreenDescription& add(const std::string& key, bool v) { return put(key, Value(v)); }
    ScreenDescription& add(const std::string& key, double v) { return put(key, Value(v)); }
    ScreenDescription& add(const std::string& key, float v) { return put(key, Value(double(v))); }
    ScreenDescription& add(const std::string& key, const char* v) { return put(key, Value(std::string(v))); }
    ScreenDescription& add(const std::string& key, const std::string& v) { return put(key, Value(v)); }
    ScreenDescription& add(const std::string& key, std::vector<int> v) {
        return put(key, Value(std::move(v)));
    }
    ScreenDescription& add(const std::string& key, std::vector<bool> v) {
        return put(key, Value(std::move(v)));
    }
    ScreenDescription& add(const std::string& key, std::vector<double> v) {
        return put(key, Value(std::move(v)));
    }
    ScreenDescription& add(const std::string& key, std::vector<std::string> v) {
        return put(key, Value(std::move(v)));
    }

    bool has(const std::string& key) const;
    const Value* find(const std::string& key) const;
    // Convenience readers for tests; the fallback when the key is missing or of another type.
    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    double getDouble(const std::string& key, double fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

    // {"class": "HallScreen", "hall": 1, ...} in the order the keys were added.
    std::string toJson() const;

private:
    ScreenDescription& put(const std::string& key, Value v);
    std::vector<std::pair<std::string, Value>> entries_;
};

// Implemented by every screen layer.
class DescribesItself {
public:
    virtual void describe(ScreenDescription& d) const = 0;

protected:
    ~DescribesItself() = default;
};

// The screen of a scene: its child under kScreenTag if any (every screen made by sceneOf), else
// its first child that describes itself, else null.
engine::Node* screenOfScene(const engine::Scene* scene);
// What a scene shows as: "Transition" for a transition, else its screen's "class", else the
// node's own class name.
std::string sceneClassName(const engine::Scene* scene);
// A scene's screen described ({"class": "Transition"} during a transition).
ScreenDescription describeScreen(const engine::Scene* scene);

// Text and number helpers shared by the writers of JSON.
std::string jsonQuote(const std::string& text);

// The `state` line of scripts and tests: {"globals": {...}, "scenes": [...], "screen": {...}}.
// globals: every game global under its own name (arrays as arrays); scenes: the scene stack
// from the bottom by sceneClassName; screen: describeScreen of the top of the stack (the running
// scene, or the one that runs from the next frame on).
std::string globalsJson();
std::string stateJson();
