// SPDX-License-Identifier: MIT
// What a station test looks at and does most often, beyond the ways in of GameFlow.h: the strip's
// button of an item pressed, the picture a sprite shows, and the pixels a scratch layer shows.
#pragma once

#include "GameHarness.h"
#include "Stations/StationScreen.h"
#include "Surfaces/ScratchOffLayer.h"
#include "engine/Nodes.h"

#include <string>

// Presses the strip's button of item n as its menu would (the station's callback with the button
// as sender), then lets the strip slide (0.3 s). A missing button is a test failure.
void pickStripItem(GameHarness& h, StationScreen* station, int itemNumber);

// True when the sprite shows the picture file `name`.
bool showsPicture(const engine::Sprite* sprite, const std::string& name);

// Display pixels with any alpha inside the design-space square of half side `half` around p.
int paintedAround(const ScratchOffLayer* layer, engine::Vec2 p, float half);
