// SPDX-License-Identifier: MIT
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
// When the context is already gone (the browser took it): nothing can be read back, so every
// texture and the renderer only forget their GL names. Render targets come back empty unless
// their owners saved them (the stations do when the game goes to the background).
void forgetLostContext();

} // namespace engine
