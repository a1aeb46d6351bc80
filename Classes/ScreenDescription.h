// SPDX-License-Identifier: MIT
// How a screen describes itself to the `state` command of scripts and to tests: a JSON object
// (nlohmann::json) that the screen fills in. Every screen layer implements DescribesItself and
// writes at least "class" (its class name), plus what a player sees and a bot needs to play it:
// positions, kinds, phase, score. A list of things is an array of objects, one per thing
// ({"face": 3, "faceUp": false, "x": 180, "y": 760}), not parallel arrays.
#pragma once

#include "engine/Base.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

// The JSON the screens write: keys keep the order they were written in, so a `state` line reads
// top-down as the screen does.
using Json = nlohmann::ordered_json;

// Implemented by every screen layer.
class DescribesItself {
public:
    // d starts as an empty object; keys come out in the order they are written.
    virtual void describe(Json& d) const = 0;

protected:
    ~DescribesItself() = default;
};

// {"x": 400, "y": 640}
Json jsonPoint(engine::Vec2 p);
Json jsonPoint(float x, float y);
// {"x": ..., "y": ..., "width": ..., "height": ...}, x/y the bottom-left corner.
Json jsonRect(const engine::Rect& r);
// The point's "x"/"y" written into an object that has more keys ({"number": 2, "x": ..}).
Json& addPoint(Json& object, engine::Vec2 p);

// The screen of a scene: its child under kScreenTag if any (every screen made by sceneOf), else
// its first child that describes itself, else null.
engine::Node* screenOfScene(const engine::Scene* scene);
// What a scene shows as: "Transition" for a transition, else its screen's "class", else the
// node's own class name.
std::string sceneClassName(const engine::Scene* scene);
// A scene's screen described ({"class": "Transition"} during a transition).
Json describeScreen(const engine::Scene* scene);

// The `state` of scripts and tests: {"globals": {...}, "scenes": [...], "screen": {...},
// "sounds": [...], "music": ...}.
// globals: every game global under its own name (arrays as arrays); scenes: the scene stack
// from the bottom by sceneClassName; screen: describeScreen of the top of the stack (the running
// scene, or the one that runs from the next frame on); sounds and music: what was started since
// the last state line (Audio's journal: effect names in order, the music's name or null).
Json describeGlobals();
Json describeState();
// describeState() as the one line the script driver prints; the journal starts afresh after it.
std::string stateLine();
