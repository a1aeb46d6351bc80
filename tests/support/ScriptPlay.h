// SPDX-License-Identifier: MIT
// Pieces of `salon` scripts that play a station as a finger does, and the comparison of the
// pictures such a run leaves, for the program tests of the stations.
#pragma once

#include "engine/Textures.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace salontest {

// Title, hall selection, hall 1, and the station button at (x, y) in the hall.
inline std::string intoStationOfHallOne(int x, int y) {
    return "wait 1\n"
           "tap 227 373\n" // Play
           "wait 1\n"
           "tap 198 880\n" // hall 1
           "wait 1\n"
           "tap 750 1200\n" // Next
           "wait 1\n"
           "tap " +
           std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
}

// Next on a station, a `state` and "finish.png" of the finish screen, its Next back to the hall,
// and a `state` there.
inline const char* const kFinishAndBackToTheHall =
    "tap 720 1100\n"
    "frames 2\n"
    "state\n"
    "shot finish.png\n"
    "wait 0.5\n" // a new screen's menus take no tap in their first 400 ms
    "tap 740 1100\n"
    "wait 1\n"
    "state\n";

// A finger pressed at the first point and moved through the others, a few points a frame, then
// released at the last. Pressed on a strip item, it picks the item and carries it on.
inline std::string fingerPath(const std::vector<std::pair<int, int>>& points) {
    auto line = [](const char* verb, int x, int y) {
        return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    std::string script = line("press", points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) {
        auto [x0, y0] = points[i - 1];
        auto [x1, y1] = points[i];
        for (int k = 1; k <= 20; ++k)
            script += line("move", x0 + (x1 - x0) * k / 20, y0 + (y1 - y0) * k / 20);
    }
    return script + line("release", points.back().first, points.back().second);
}

// Pixels that differ by more than a little in a rectangle (x, y from the top of the picture).
inline int differingPixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            engine::Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12) ++count;
        }
    return count;
}

} // namespace salontest
