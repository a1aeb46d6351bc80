#include "platform/GLContextLoss.h"

#include "engine/Render.h"
#include "engine/Textures.h"

namespace engine {

void prepareForContextLoss() {
    Renderer::instance().flush();
    TextureCache::forEachLiveTexture([](Texture2D* t) { t->saveForContextLoss(); });
    TextureCache::forEachLiveTexture([](Texture2D* t) { t->forgetGLName(); });
    Renderer::instance().releaseGL(true);
}

bool restoreAfterContextLoss() {
    bool ok = Renderer::instance().initGL();
    TextureCache::forEachLiveTexture([](Texture2D* t) { t->restoreAfterContextLoss(); });
    return ok;
}

} // namespace engine
