// Pieces of `salon` scripts that play a station as a finger does, and the comparison of the
// pictures such a run leaves, for the program tests of the stations.
#pragma once

#include "engine/Textures.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace salontest {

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
