// SPDX-License-Identifier: MIT
// The shape of a desktop window's frame: the box the game is drawn in and the size a resized
// window takes.
#include "engine/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// A window is never resized below this width (the height follows the shape).
constexpr float kMinimumWidth = 200;

} // namespace

FrameBox centredFrameBox(int outerWidth, int outerHeight, float shapeWidth, float shapeHeight) {
    FrameBox box;
    if (outerWidth <= 0 || outerHeight <= 0 || shapeWidth <= 0 || shapeHeight <= 0) return box;
    const float aspect = shapeWidth / shapeHeight;
    // An outer box within a pixel of the shape (a window size rounded to whole pixels) is filled:
    // a one-pixel strip of backdrop would show as a line, a stretch that small does not.
    const int widthForHeight = int(std::lround(float(outerHeight) * aspect));
    const int heightForWidth = int(std::lround(float(outerWidth) / aspect));
    if (std::abs(widthForHeight - outerWidth) <= 1 || std::abs(heightForWidth - outerHeight) <= 1) {
        box.width = outerWidth;
        box.height = outerHeight;
    } else if (widthForHeight < outerWidth) {
        box.width = std::max(1, widthForHeight);
        box.height = outerHeight;
    } else {
        box.width = outerWidth;
        box.height = std::max(1, heightForWidth);
    }
    box.x = (outerWidth - box.width) / 2;
    box.y = (outerHeight - box.height) / 2;
    return box;
}

Size keptShapeOnResize(Size before, Size requested, Size limit, float shapeWidth, float shapeHeight) {
    const float aspect = shapeWidth / shapeHeight;
    const auto change = [](float from, float to) {
        return from > 0 && to > 0 ? std::fabs(std::log(to / from)) : 0.0f;
    };
    float width = requested.width, height = requested.height;
    if (change(before.width, requested.width) >= change(before.height, requested.height))
        height = width / aspect;
    else
        width = height * aspect;
    // Too big for the display: the largest size of the shape that fits.
    if (limit.width > 0 && width > limit.width) {
        width = limit.width;
        height = width / aspect;
    }
    if (limit.height > 0 && height > limit.height) {
        height = limit.height;
        width = height * aspect;
    }
    width = std::max(width, kMinimumWidth);
    width = std::round(width);
    return {width, std::round(width / aspect)};
}

} // namespace engine
