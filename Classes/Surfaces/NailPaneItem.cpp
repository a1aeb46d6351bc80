// SPDX-License-Identifier: MIT
#include "Surfaces/NailPaneItem.h"

using namespace engine;

// Builds a decoration sprite from one picture file, taking its texture through the shared
// TextureCache.
Ptr<NailPaneItem> NailPaneItem::create(const std::string& file) {
    return make<NailPaneItem>(file);
}

bool NailPaneItem::init(const std::string& file) {
    if (!Sprite::init()) return false;
    Ptr<Texture2D> texture = TextureCache::instance().addImage(file);
    if (!texture) {
        engine::log("NailPaneItem: no picture \"%s\"", file.c_str());
        return false;
    }
    setTexture(texture);
    // Recorded only once the texture has loaded, so a failed init leaves the name unchanged.
    picture = file;
    return true;
}
