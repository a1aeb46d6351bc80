// SPDX-License-Identifier: MIT
#include "platform/GLContextLoss.h"

#include "engine/Base.h"
#include "engine/Render.h"
#include "engine/Textures.h"

namespace engine {

// Takes live textures and the renderer through the loss of a GL context. A planned loss saves
// pixels before any name is dropped, a sudden one only drops names, and both are followed by the
// same restore.
void prepareForContextLoss() {
    Renderer::instance().flush();
    TextureCache::forEachLiveTexture([](Texture2D* t) { t->saveForContextLoss(); });
    TextureCache::forEachLiveTexture([](Texture2D* t) { t->forgetGLName(); });
    Renderer::instance().releaseGL(true);
}

void forgetLostContext() {
    int targets = 0;
    TextureCache::forEachLiveTexture([&](Texture2D* t) {
        // Counted before the name is forgotten, because the test reads it.
        targets += t->isRenderTarget() && t->getName() != 0;
        t->forgetGLName();
    });
    Renderer::instance().releaseGL(true);
    if (targets > 0) log("GL context lost: %d painted layers could not be kept", targets);
}

bool restoreAfterContextLoss() {
    // The renderer comes first, and the result speaks for it alone.
    bool ok = Renderer::instance().initGL();
    TextureCache::forEachLiveTexture([](Texture2D* t) { t->restoreAfterContextLoss(); });
    return ok;
}

} // namespace engine
