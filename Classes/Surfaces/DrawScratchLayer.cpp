// SPDX-License-Identifier: MIT
#include "Surfaces/DrawScratchLayer.h"

#include <GLES2/gl2.h>

using namespace engine;

DrawScratchLayer::DrawScratchLayer() {
    Layer::init();
    brushSprite = Sprite::create(kBrushPicture);
}

DrawScratchLayer::~DrawScratchLayer() {
    // No GL work here: the layer may outlive the context at shutdown.
    brushSprite.reset();
    drawTexture.reset();
}

Vec2 DrawScratchLayer::getBrushPosition() const {
    return brushSprite ? brushSprite->getPosition() : Vec2();
}

Vec2 DrawScratchLayer::toTextureSpace(Vec2 p) const {
    if (!drawTexture) return p;
    Vec2 half(drawTexture->getPixelsWide() * 0.5f, drawTexture->getPixelsHigh() * 0.5f);
    return p - drawTexture->getPosition() + half;
}

void DrawScratchLayer::setCropSprite(const Ptr<Sprite>& crop) {
    if (drawTexture) {
        drawTexture->removeFromParent();
        drawTexture.reset();
    }
    if (!crop) return;
    Size size = crop->getContentSize();
    int width = int(size.width), height = int(size.height);
    if (width < 1 || height < 1 || !crop->hasTexture()) {
        // Without a nail picture there is nothing to paint on; strokes then do nothing.
        engine::log("DrawScratchLayer: the nail has no picture, the layer stays empty");
        return;
    }
    drawTexture = RenderTexture::create(width, height);
    if (!drawTexture) {
        engine::log("DrawScratchLayer: cannot make a %d x %d render texture", width, height);
        return;
    }
    drawTexture->setPosition(crop->getPosition());
    addChild(drawTexture, 1);

    // Onto the fresh, transparent texture (ONE, ONE) leaves the nail's own pixels.
    crop->setPosition(width * 0.5f, height * 0.5f);
    crop->setBlendFunc({GL_ONE, GL_ONE});
    drawTexture->begin();
    crop->visit();
    drawTexture->end();
}

void DrawScratchLayer::setBrushSize(float width, float height) {
    if (!brushSprite || !brushSprite->hasTexture()) return;
    Size picture = brushSprite->getContentSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    brushSprite->setScaleX(width / picture.width);
    brushSprite->setScaleY(height / picture.height);
}

void DrawScratchLayer::setColor(Color3B rgb) {
    Layer::setColor(rgb);
    if (brushSprite) brushSprite->setColor(rgb);
}

void DrawScratchLayer::doScratch(Vec2 point) {
    if (!brushSprite) return;
    // The nail's alpha weighs the polish in, and the nail's alpha itself never changes.
    brushSprite->setBlendFunc({GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    Vec2 prev = brushSprite->getPosition();
    Vec2 cur = toTextureSpace(point);
    if (!bDrawing) {
        brushSprite->setPosition(cur);
        return;
    }
    if (!drawTexture) return;

    drawTexture->begin();
    Vec2 d = cur - prev;
    float length = d.length();
    if (length > 1.0f) {
        // One stamp per point, the first at prev, so that fast strokes leave no gaps; the next
        // call continues from the last stamp.
        int n = int(length);
        for (int i = 0; i < n; ++i) {
            brushSprite->setPosition(prev + d * (float(i) / length));
            brushSprite->visit();
        }
    }
    drawTexture->end();
}

void DrawScratchLayer::clear() {
    if (drawTexture) {
        drawTexture->removeFromParent();
        drawTexture.reset();
    }
}
