// SPDX-License-Identifier: MIT
#include "ScreenDescription.h"

#include "GameState.h"
#include "ScreenScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Nodes.h"
#include "engine/Settings.h"

#include <iterator>
#include <vector>

// Turns the state of the game into JSON, from single points up to the whole report. stateLine
// calls describeState, which gathers the globals, a class name for each scene on the stack, the
// top scene's full description, the sound journal and the store's status. Screens fill in their
// own part through DescribesItself. Only stateLine takes the journal, so describeState can be
// called without using it up.
Json jsonPoint(float x, float y) {
    return Json{{"x", x}, {"y", y}};
}

Json jsonPoint(engine::Vec2 p) {
    return jsonPoint(p.x, p.y);
}

Json jsonRect(const engine::Rect& r) {
    return Json{{"x", r.origin.x}, {"y", r.origin.y}, {"width", r.size.width}, {"height", r.size.height}};
}

Json& addPoint(Json& object, engine::Vec2 p) {
    object["x"] = p.x;
    object["y"] = p.y;
    return object;
}

engine::Node* screenOfScene(const engine::Scene* scene) {
    if (!scene) return nullptr;
    if (engine::Node* screen = screenIn(scene)) return screen;
    // Reached when no child is found by screenIn; the first match in child order wins.
    for (const auto& child : scene->getChildren())
        if (dynamic_cast<const DescribesItself*>(child.get())) return child.get();
    return nullptr;
}

Json describeScreen(const engine::Scene* scene) {
    Json d = Json::object();
    if (!scene) {
        d["class"] = "none";
        return d;
    }
    // Tested before the screen lookup, so a transition is reported as such whatever children it
    // has.
    if (dynamic_cast<const engine::TransitionScene*>(scene)) {
        d["class"] = "Transition";
        return d;
    }
    engine::Node* screen = screenOfScene(scene);
    // The cast of a null screen is null too, so a scene without a screen takes the else branch and
    // reports its own class.
    if (auto* describer = dynamic_cast<const DescribesItself*>(screen)) {
        describer->describe(d);
        // Covers a screen that left out its class; one it wrote itself is kept.
        if (!d.contains("class")) d["class"] = screen->describeClass();
    } else {
        d["class"] = screen ? screen->describeClass() : scene->describeClass();
    }
    return d;
}

std::string sceneClassName(const engine::Scene* scene) {
    // Builds the full description just to read one key, so the name agrees with describeScreen by
    // construction.
    return describeScreen(scene).value("class", "none");
}

Json describeGlobals() {
    // Plain arrays are copied into vectors first, so that they come out as JSON arrays with one
    // entry per element.
    return Json{
        {"g_nCoin", g_nCoin},
        {"g_nExperience", g_nExperience},
        {"g_currentHall", g_currentHall},
        {"g_openedHall", std::vector<bool>(g_openedHall, g_openedHall + HALL_COUNT)},
        {"g_opendItems", std::vector<bool>(std::begin(g_opendItems), std::end(g_opendItems))},
        {"g_HighScore", std::vector<int>(g_HighScore, g_HighScore + MINIGAME_COUNT)},
        {"g_isGameForCoin", g_isGameForCoin},
        {"g_isGameForUnlock", g_isGameForUnlock},
        {"g_hallChair", g_hallChair},
        {"g_hallTable", g_hallTable},
        {"g_hallBench", g_hallBench},
        {"g_mgTopEdge", g_mgTopEdge},
        {"g_filecount", g_filecount},
    };
}

Json describeState() {
    const auto& stack = engine::Director::instance().getSceneStack();
    Json scenes = Json::array();
    for (const auto& scene : stack)
        scenes.push_back(sceneClassName(scene.get()));
    // An empty stack gives null here, which describeScreen reports as class "none".
    const engine::Scene* top = stack.empty() ? nullptr : stack.back().get();
    const engine::Audio::Journal& heard = engine::Audio::instance().journal();
    // Whether what the player does reaches the store file, and how many changes wait for it.
    engine::SettingsStore& store = engine::SettingsStore::instance();
    Json saving{{"saving", store.savesProgress()}, {"pending", store.pendingCount()}};
    return Json{{"globals", describeGlobals()},
                {"scenes", std::move(scenes)},
                {"screen", describeScreen(top)},
                {"sounds", heard.sounds},
                {"music", heard.music.empty() ? Json(nullptr) : Json(heard.music)},
                {"store", std::move(saving)}};
}

// The text must be complete before the journal is taken, or the sounds would be missing from the
// line.
std::string stateLine() {
    // Text the game did not write (a picture's path) may hold bytes that are not UTF-8: they are
    // replaced rather than ending the program.
    std::string line = describeState().dump(-1, ' ', false, Json::error_handler_t::replace);
    // The next line lists what is started from here on.
    engine::Audio::instance().takeJournal();
    return line;
}
