#include "ScreenDescription.h"

#include "GameState.h"
#include "ScreenScene.h"
#include "engine/Director.h"
#include "engine/Nodes.h"

#include <cmath>
#include <cstdio>

namespace {

std::string numberJson(double v) {
    if (!std::isfinite(v)) return "null";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

template <class T, class F> std::string arrayJson(const std::vector<T>& values, F&& one) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += one(values[i]);
    }
    return out + "]";
}

std::string valueJson(const ScreenDescription::Value& value) {
    struct Writer {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(double v) const { return numberJson(v); }
        std::string operator()(const std::string& v) const { return jsonQuote(v); }
        std::string operator()(const std::vector<int>& v) const {
            return arrayJson(v, [](int x) { return std::to_string(x); });
        }
        std::string operator()(const std::vector<bool>& v) const {
            std::string out = "[";
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ", ";
                out += v[i] ? "true" : "false";
            }
            return out + "]";
        }
        std::string operator()(const std::vector<double>& v) const { return arrayJson(v, numberJson); }
        std::string operator()(const std::vector<std::string>& v) const { return arrayJson(v, jsonQuote); }
    };
    return std::visit(Writer{}, value);
}

} // namespace

std::string jsonQuote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

ScreenDescription& ScreenDescription::put(const std::string& key, Value v) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(v);
            return *this;
        }
    }
    entries_.emplace_back(key, std::move(v));
    return *this;
}

const ScreenDescription::Value* ScreenDescription::find(const std::string& key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

bool ScreenDescription::has(const std::string& key) const {
    return find(key) != nullptr;
}

int ScreenDescription::getInt(const std::string& key, int fallback) const {
    const Value* v = find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

bool ScreenDescription::getBool(const std::string& key, bool fallback) const {
    const Value* v = find(key);
    return v && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : fallback;
}

double ScreenDescription::getDouble(const std::string& key, double fallback) const {
    const Value* v = find(key);
    if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return fallback;
}

std::string ScreenDescription::getString(const std::string& key, const std::string& fallback) const {
    const Value* v = find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : fallback;
}

std::string ScreenDescription::toJson() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries_) {
        if (!first) out += ", ";
        first = false;
        out += jsonQuote(key) + ": " + valueJson(value);
    }
    return out + "}";
}

engine::Node* screenOfScene(const engine::Scene* scene) {
    if (!scene) return nullptr;
    if (engine::Node* screen = screenIn(scene)) return screen;
    for (const auto& child : scene->getChildren())
        if (dynamic_cast<const DescribesItself*>(child.get())) return child.get();
    return nullptr;
}

ScreenDescription describeScreen(const engine::Scene* scene) {
    ScreenDescription d;
    if (!scene) {
        d.add("class", "none");
        return d;
    }
    if (dynamic_cast<const engine::TransitionScene*>(scene)) {
        d.add("class", "Transition");
        return d;
    }
    engine::Node* screen = screenOfScene(scene);
    if (auto* describer = dynamic_cast<const DescribesItself*>(screen)) {
        describer->describe(d);
        if (!d.has("class")) d.add("class", screen->describeClass());
    } else {
        d.add("class", screen ? screen->describeClass() : scene->describeClass());
    }
    return d;
}

std::string sceneClassName(const engine::Scene* scene) {
    return describeScreen(scene).getString("class", "none");
}

std::string globalsJson() {
    ScreenDescription g;
    g.add("g_nCoin", g_nCoin);
    g.add("g_nExperience", g_nExperience);
    g.add("g_currentHall", g_currentHall);
    g.add("g_openedHall", std::vector<bool>(g_openedHall, g_openedHall + HALL_COUNT));
    g.add("g_opendItems", std::vector<bool>(std::begin(g_opendItems), std::end(g_opendItems)));
    g.add("g_HighScore", std::vector<int>(g_HighScore, g_HighScore + MINIGAME_COUNT));
    g.add("g_isGameForCoin", g_isGameForCoin);
    g.add("g_isGameForUnlock", g_isGameForUnlock);
    g.add("g_hallChair", g_hallChair);
    g.add("g_hallTable", g_hallTable);
    g.add("g_hallBench", g_hallBench);
    g.add("g_mgTopEdge", g_mgTopEdge);
    g.add("g_filecount", g_filecount);
    return g.toJson();
}

std::string stateJson() {
    const auto& stack = engine::Director::instance().getSceneStack();
    std::vector<std::string> scenes;
    for (const auto& scene : stack)
        scenes.push_back(sceneClassName(scene.get()));
    const engine::Scene* top = stack.empty() ? nullptr : stack.back().get();
    std::string out = "{\"globals\": " + globalsJson() + ", \"scenes\": [";
    for (size_t i = 0; i < scenes.size(); ++i)
        out += (i ? ", " : "") + jsonQuote(scenes[i]);
    return out + "], \"screen\": " + describeScreen(top).toJson() + "}";
}
