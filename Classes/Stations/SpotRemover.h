// SPDX-License-Identifier: MIT
// The spot remover of the spa and lipstick stations: a spot that shows, lies under the finger's
// point and is not fading yet waits 0.5 s, fades out in 1 s and is hidden; it does not come back
// while the station lives. The finger's point decides, not the remover's picture, which may
// cover a spot without touching it.
#pragma once

#include "ScreenDescription.h"
#include "engine/Nodes.h"

#include <span>

namespace spotremover {

inline constexpr float kFadeDelay = 0.5f;
inline constexpr float kFadeTime = 1.0f;

// Starts the fading of every spot that the point touches.
void fadeSpotsAt(std::span<engine::Sprite* const> spots, engine::Vec2 point);

// [{"number": 1, "visible": true, "fading": false, "x": ..., "y": ...}, ...]
Json describeSpots(std::span<engine::Sprite* const> spots);

} // namespace spotremover
