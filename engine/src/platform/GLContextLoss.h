// Shared by the backends: what every texture and the renderer do when a GL context goes away
// and when a new one is current.
#pragma once

namespace engine {

// Render targets copy their pixels to memory, then every texture and the renderer forget their
// GL names. Call with the old context still current.
void prepareForContextLoss();
// With the new context current: the renderer rebuilds its programs and buffers and every
// texture uploads its pixels again (from its file or its copy).
bool restoreAfterContextLoss();

} // namespace engine
