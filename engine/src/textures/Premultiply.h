// SPDX-License-Identifier: MIT
// Straight alpha to premultiplied, on the picture's own pixels (the texture cache's decoding
// threads and the textures share it).
#pragma once

#include "engine/Textures.h"

namespace engine {

void premultiplyInPlace(Image& image);

} // namespace engine
