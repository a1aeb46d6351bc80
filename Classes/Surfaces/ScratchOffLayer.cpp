#include "Surfaces/ScratchOffLayer.h"

#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kBrushPicture = "fire.png";
constexpr const char* kStampPicture = "waxsalon_stamp.png";
// The tape picture's grip point lies this far from where the stamp shape is drawn.
const Vec2 kStampOffset(-55, -135);

// Every GL state change below goes through here: the renderer batches quads, so what is
// queued must be drawn under the old state first.
void flushBatch() {
    Renderer::instance().flush();
}

// A sprite that shows a render texture's picture the right way up, centred on the texture.
Ptr<Sprite> spriteShowing(RenderTexture* texture) {
    Ptr<Sprite> sprite = Sprite::createWithTexture(texture->getTexture());
    if (!sprite) return nullptr;
    sprite->setFlippedY(true);
    sprite->setPosition(texture->getPixelsWide() * 0.5f, texture->getPixelsHigh() * 0.5f);
    return sprite;
}

void drawInto(RenderTexture* texture, Node* node) {
    texture->begin();
    node->visit();
    texture->end();
}

} // namespace

ScratchOffLayer::ScratchOffLayer() {
    Layer::init();
    brushSprite = Sprite::create(kBrushPicture);
    stampSprite = Sprite::create(kStampPicture);
}

ScratchOffLayer::~ScratchOffLayer() {
    // No GL work here: the layer may outlive the context at shutdown. Releasing the textures
    // is all that destruction needs (the display texture goes with the children).
    brushSprite.reset();
    stampSprite.reset();
    targetCopy.reset();
    maskView.reset();
    maskTexture.reset();
    displayTexture.reset();
}

Vec2 ScratchOffLayer::getBrushPosition() const {
    return brushSprite ? brushSprite->getPosition() : Vec2();
}

void ScratchOffLayer::continueStrokeOf(const ScratchOffLayer& other) {
    bDrawing = other.bDrawing;
    if (brushSprite) brushSprite->setPosition(other.getBrushPosition());
}

Vec2 ScratchOffLayer::toMaskSpace(Vec2 p) const {
    if (!maskTexture) return p;
    Vec2 half(maskTexture->getPixelsWide() * 0.5f, maskTexture->getPixelsHigh() * 0.5f);
    return p - maskTexture->getPosition() + half;
}

void ScratchOffLayer::clipBox(int out[4]) const {
    out[0] = out[1] = out[2] = out[3] = 0;
    if (!targetCopy) return;
    Rect box = targetCopy->getBoundingBox();
    float x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    int left = int(std::ceil(x));
    int bottom = int(std::ceil(y));
    int width = int(w);
    int height = int(h);
    if (float(left + width) > x + w) width -= 1;
    if (float(bottom + height) > y + h) height -= 1;
    out[0] = left;
    out[1] = bottom;
    out[2] = width < 0 ? 0 : width;
    out[3] = height < 0 ? 0 : height;
}

void ScratchOffLayer::enableClip() {
    int box[4];
    clipBox(box);
    flushBatch();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
}

void ScratchOffLayer::disableClip() {
    flushBatch();
    glDisable(GL_SCISSOR_TEST);
}

void ScratchOffLayer::recompose() {
    recomposeWith(GL_DST_ALPHA);
}

void ScratchOffLayer::recomposeWith(unsigned targetSrcBlend) {
    maskView.reset();
    if (!maskTexture || !displayTexture || !targetCopy) return;
    maskView = spriteShowing(maskTexture);
    if (!maskView) return;
    maskView->setBlendFunc({GL_ONE, GL_ZERO});
    targetCopy->setBlendFunc({targetSrcBlend, GL_ZERO});
    // The mask is copied in first so that the target, drawn with (DST_ALPHA, ZERO), takes
    // the mask's alpha at each pixel; the mask's colour channels are overwritten.
    displayTexture->beginWithClear(0, 0, 0, 0);
    maskView->visit();
    targetCopy->visit();
    displayTexture->end();
}

void ScratchOffLayer::setTargetSprite(Sprite* target, bool fillNow, bool showTargetUnmasked) {
    bShowTargetUnmasked = showTargetUnmasked;
    if (displayTexture) {
        displayTexture->removeFromParent();
        displayTexture.reset();
    }
    maskTexture.reset();
    targetCopy.reset();
    if (!target) return;

    Size size = target->getContentSize();
    int width = int(size.width), height = int(size.height);
    if (width < 1 || height < 1 || !target->hasTexture()) {
        // A missing target picture leaves the layer empty; strokes on it do nothing.
        engine::log("ScratchOffLayer: target has no picture, the layer stays empty");
        disableClip();
        return;
    }
    displayTexture = RenderTexture::create(width, height);
    maskTexture = RenderTexture::create(width, height);
    if (!displayTexture || !maskTexture) {
        engine::log("ScratchOffLayer: cannot make %d x %d render textures", width, height);
        displayTexture.reset();
        maskTexture.reset();
        disableClip();
        return;
    }
    displayTexture->setPosition(target->getPosition());
    addChild(displayTexture, 1);
    maskTexture->setPosition(target->getPosition());

    targetCopy = Sprite::createWithTexture(target->getTexture(), target->getTextureRect());
    targetCopy->setScaleX(target->getScaleX());
    targetCopy->setScaleY(target->getScaleY());
    targetCopy->setPosition(width * 0.5f, height * 0.5f);

    // The scissor box must not clip the first fill.
    disableClip();
    if (fillNow) {
        // Onto the transparent mask, (ONE, ONE) leaves the target's own pixels: the mask is
        // the target's alpha, so the whole target shows.
        targetCopy->setBlendFunc({GL_ONE, GL_ONE});
        drawInto(maskTexture, targetCopy);
        recomposeWith(bShowTargetUnmasked ? GL_ONE : GL_DST_ALPHA);
    }
    disableClip();
}

void ScratchOffLayer::setBrushSize(float width, float height) {
    if (!brushSprite || !brushSprite->hasTexture()) return;
    Size picture = brushSprite->getContentSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    brushSprite->setScaleX(brushSprite->getScaleX() * width / picture.width);
    brushSprite->setScaleY(brushSprite->getScaleY() * height / picture.height);
}

void ScratchOffLayer::doScratch(Vec2 point, bool bErase) {
    if (!brushSprite) return; // cleared for good
    brushSprite->setBlendFunc(bErase ? BlendFunc{GL_ZERO, GL_ZERO} : BlendFunc{GL_ONE, GL_ONE});
    Vec2 prev = brushSprite->getPosition();
    Vec2 cur = toMaskSpace(point);
    engine::log("bDrawing : %d, bErase : %d", bDrawing ? 1 : 0, bErase ? 1 : 0);
    if (!bDrawing) {
        brushSprite->setPosition(cur);
        return;
    }
    if (!maskTexture) return;

    enableClip();
    maskTexture->begin();
    Vec2 d = cur - prev;
    float length = d.length();
    if (length > 1.0f) {
        // One stamp per point, the first exactly at prev, so that fast strokes leave no gaps.
        // The brush stays on the last stamp, between one and two points short of cur, and the
        // next call continues from there.
        int n = int(length);
        for (int i = 0; i < n; ++i) {
            brushSprite->setPosition(prev + d * (float(i) / length));
            brushSprite->visit();
        }
    }
    maskTexture->end();
    recompose();
    disableClip();
}

void ScratchOffLayer::doStamp(Sprite* sprite, bool bErase) {
    if (!stampSprite || !sprite) return;
    stampSprite->setRotation(sprite->getRotation());
    stampSprite->setBlendFunc(bErase ? BlendFunc{GL_ZERO, GL_ZERO} : BlendFunc{GL_ONE, GL_ONE});
    stampSprite->setPosition(toMaskSpace(sprite->getPosition() + kStampOffset));
    if (!maskTexture) return;
    enableClip();
    drawInto(maskTexture, stampSprite);
    recompose();
    disableClip();
}

void ScratchOffLayer::clear() {
    if (displayTexture) {
        displayTexture->clear(0, 0, 0, 0);
        displayTexture->removeFromParent();
        displayTexture.reset();
    }
    brushSprite.reset();
    stampSprite.reset();
}

void takeSnapshot(ScratchOffLayer* layer, ScratchSnapshot& snapshot) {
    snapshot.reset();
    if (!layer || !layer->displayTexture || !layer->maskTexture) return;
    snapshot.display = spriteShowing(layer->displayTexture);
    snapshot.mask = spriteShowing(layer->maskTexture);
}

Ptr<ScratchOffLayer> restoreSnapshot(const Ptr<ScratchOffLayer>& layer, const ScratchSnapshot& snapshot,
                                     const std::string& targetPicture, Vec2 position, bool fillNow,
                                     int zOrder) {
    if (!layer || snapshot.empty()) return layer;
    Node* parent = layer->getParent();
    if (!parent) return layer;
    // Painting since the return went into the layer's live textures. They are the snapshot's
    // unless the layer started over since (a new target, e.g. another soap): then the snapshot
    // holds older work than the layer shows, and the layer's own textures are the source.
    ScratchSnapshot current;
    const bool startedOver = layer->displayTexture && layer->maskTexture &&
                             snapshot.display->getTexture() != layer->displayTexture->getTexture();
    if (startedOver) takeSnapshot(layer, current);
    const ScratchSnapshot& source = startedOver ? current : snapshot;

    Ptr<Sprite> target = Sprite::create(targetPicture);
    target->setPosition(position);
    Ptr<ScratchOffLayer> fresh(new ScratchOffLayer());
    fresh->setTargetSprite(target, fillNow, false);
    if (!fresh->maskTexture || !fresh->displayTexture) {
        // Without its target picture the new layer could show nothing: keep the old one.
        engine::log("restoreSnapshot: cannot rebuild the layer from \"%s\", the old one stays",
                    targetPicture.c_str());
        return layer;
    }
    layer->removeFromParent();
    parent->addChild(fresh, zOrder);

    // Onto cleared textures, (ONE, ONE_MINUS_SRC_ALPHA) copies the snapshot's pixels exactly.
    source.mask->setBlendFunc(kBlendPremultiplied);
    fresh->maskTexture->clear(0, 0, 0, 0);
    drawInto(fresh->maskTexture, source.mask);
    source.display->setBlendFunc(kBlendPremultiplied);
    fresh->displayTexture->clear(0, 0, 0, 0);
    drawInto(fresh->displayTexture, source.display);
    // A finger held down across the restore goes on painting on the new layer.
    fresh->continueStrokeOf(*layer);
    return fresh;
}
