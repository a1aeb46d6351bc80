// SPDX-License-Identifier: MIT
// How a screen becomes a scene. Every screen is the only child of its own scene, under one tag,
// so that whoever holds a scene (the background hooks, the screen descriptions) finds the screen
// in it the same way.
#pragma once

#include "engine/Base.h"
#include "engine/Nodes.h"

// The tag of the screen in its scene.
inline constexpr int kScreenTag = 1;

// A new scene holding `screen` as its only child, tagged kScreenTag. A screen that could not be
// made (its create logged why) gives no scene, and the director keeps what it shows.
engine::Ptr<engine::Scene> sceneOf(const engine::Ptr<engine::Node>& screen);

// The screen of a scene made by sceneOf, or null (no scene, or a transition, which holds none).
engine::Node* screenIn(const engine::Scene* scene);
