// Reads a framebuffer back as a picture: top row first, straight alpha.
#pragma once

#include "engine/Textures.h"

namespace engine {

Image readFramebuffer(unsigned fbo, int width, int height);

// Premultiplied, row 0 at the bottom (as GL reads it) to straight, top row first.
Image unpremultipliedTopDown(const std::vector<uint8_t>& bottomUp, int width, int height);

} // namespace engine
