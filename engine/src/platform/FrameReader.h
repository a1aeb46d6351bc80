// SPDX-License-Identifier: MIT
// Reads a framebuffer back as a picture: top row first, straight alpha.
#pragma once

#include "engine/Textures.h"

namespace engine {

// The box (x, y from the bottom left) of the framebuffer; the whole of it from (0, 0) by default.
Image readFramebuffer(unsigned fbo, int width, int height, int x = 0, int y = 0);

// Premultiplied, row 0 at the bottom (as GL reads it) to straight, top row first.
Image unpremultipliedTopDown(const std::vector<uint8_t>& bottomUp, int width, int height);

} // namespace engine
