// SPDX-License-Identifier: MIT
// Shared by the desktop backends: how the process's allocator treats the game's largest blocks.
#pragma once

namespace engine {

// Large blocks (decoded pictures, and the GL driver's texture storage, which a software
// rasteriser keeps in the process's own memory) go back to the system as soon as they are freed.
// Left to itself the C library starts keeping freed large blocks in its heap after the first
// one, and the holes a screen's pictures leave there, between blocks still in use, are memory
// that the next screen's pictures of other sizes cannot reuse. It costs nothing per frame: no
// frame allocates blocks that large. Each backend calls it as it starts.
void returnLargeBlocksToTheSystem();

} // namespace engine
