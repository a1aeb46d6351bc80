// SPDX-License-Identifier: MIT
#include "engine/Textures.h"

namespace engine {

// Builds sprite frames, each a texture with a pixel rectangle, stores them in a map by name and
// gathers lists of them into animations. A frame made from a picture name takes its texture from
// the texture cache and covers the whole of it; with no texture the result is null. Looking up an
// unknown name logs it and returns null, so callers have to check.
Ptr<SpriteFrame> SpriteFrame::create(const Ptr<Texture2D>& texture, Rect rectInPixels) {
    if (!texture) return nullptr;
    Ptr<SpriteFrame> frame(new SpriteFrame());
    frame->texture_ = texture;
    frame->rect_ = rectInPixels;
    return frame;
}

Ptr<SpriteFrame> SpriteFrame::create(const std::string& pictureName) {
    Ptr<Texture2D> texture = TextureCache::instance().addImage(pictureName);
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2(0, 0), texture->getContentSize()));
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the map's own reference: nobody else uses the frame. Continue from the
        // iterator erase returns, as the erased one is invalid.
        if (it->second->getReferenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
}

Ptr<Animation> Animation::create(std::vector<Ptr<SpriteFrame>> frames, float delayPerUnit, unsigned loops) {
    Ptr<Animation> animation(new Animation());
    animation->frames_ = std::move(frames);
    animation->delay_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

} // namespace engine
