// SPDX-License-Identifier: MIT
#include "Surfaces/ScratchOffLayer.h"

#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>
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

constexpr int kHuge = 1 << 20;
// Erasing stamps a mask may owe before it is brought up to date (a few seconds of a stroke).
constexpr size_t kMaskDueLimit = 2048;

// Boxes are (x0, y0, x1, y1) in mask pixels, x1 and y1 exclusive; empty when x1 <= x0.
bool boxesMeet(const int a[4], const int b[4]) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

void uniteBox(int into[4], const int box[4]) {
    if (into[2] <= into[0] || into[3] <= into[1]) {
        std::copy(box, box + 4, into);
        return;
    }
    into[0] = std::min(into[0], box[0]);
    into[1] = std::min(into[1], box[1]);
    into[2] = std::max(into[2], box[2]);
    into[3] = std::max(into[3], box[3]);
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
    bStrokeLogged = other.bStrokeLogged; // one stroke, one log line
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
    bWholeDisplayStale = false;
    recomposeWith(GL_DST_ALPHA);
}

void ScratchOffLayer::recomposeWithin(const int box[4]) {
    // Every display pixel depends only on the mask and target pixels under it, so where the
    // mask did not change the display is already what a whole recompose would give. The first
    // recompose after a new target covers the whole box (the display may show the target
    // unmasked, or a restored picture, until then).
    int clip[4];
    clipBox(clip);
    if (!bWholeDisplayStale) {
        if (!box) return;
        int left = std::max(clip[0], box[0]), bottom = std::max(clip[1], box[1]);
        int right = std::min(clip[0] + clip[2], box[2]), top = std::min(clip[1] + clip[3], box[3]);
        if (right <= left || top <= bottom) return; // the mask changed nowhere inside the clip
        clip[0] = left, clip[1] = bottom, clip[2] = right - left, clip[3] = top - bottom;
    }
    flushBatch();
    glScissor(clip[0], clip[1], clip[2], clip[3]);
    recompose();
}

void ScratchOffLayer::recomposeWith(unsigned targetSrcBlend) {
    if (!maskTexture || !displayTexture || !targetCopy) return;
    settleMask();
    // One view of the mask serves every recompose of these textures.
    if (!maskView || maskView->getTexture() != maskTexture->getTexture()) {
        maskView = spriteShowing(maskTexture);
        if (!maskView) return;
        maskView->setBlendFunc({GL_ONE, GL_ZERO});
    }
    targetCopy->setBlendFunc({targetSrcBlend, GL_ZERO});
    // The mask is copied in first so that the target, drawn with (DST_ALPHA, ZERO), takes
    // the mask's alpha at each pixel; the mask's colour channels are overwritten. The copy,
    // (ONE, ZERO) over the whole texture, replaces every pixel, so no clear is needed first.
    displayTexture->begin();
    maskView->visit();
    targetCopy->visit();
    displayTexture->end();
}

void ScratchOffLayer::setTargetSprite(Sprite* target, bool fillNow, bool showTargetUnmasked) {
    bShowTargetUnmasked = showTargetUnmasked;
    // A snapshot may go on showing the old mask: it gets the erasing it is owed.
    settleMask();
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
    narrowDisplayToTarget();

    bWholeDisplayStale = true;
    inkBox[0] = inkBox[1] = inkBox[2] = inkBox[3] = 0;
    if (fillNow) inkEverywhere();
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

void ScratchOffLayer::narrowDisplayToTarget() {
    // Every display pixel is a target pixel times something (the mask's alpha, or one), and the
    // target covers the whole display at its own size: where the target is transparent the display
    // is too, so the display's sprite need not draw there. A scaled target is not worked out.
    if (!displayTexture || !targetCopy || targetCopy->getScaleX() != 1 || targetCopy->getScaleY() != 1)
        return;
    const Rect rect = targetCopy->getTextureRect();
    const Texture2D::TexelBox picture = targetCopy->getTexture()->getVisibleBox();
    // The target's rows run from its top; the display's from its bottom.
    const int x = int(rect.getMinX()), y = int(rect.getMinY()), height = displayTexture->getPixelsHigh();
    displayTexture->getTexture()->setVisibleBox(
        {picture.x0 - x, height - (picture.y1 - y), picture.x1 - x, height - (picture.y0 - y)});
}

void ScratchOffLayer::setBrushSize(float width, float height) {
    settleMask(); // the waiting stamps are the old brush's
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
    if (!bDrawing) {
        // A touch begins by placing the brush: the stroke that follows is logged once.
        bStrokeLogged = false;
        brushSprite->setPosition(cur);
        return;
    }
    if (!bStrokeLogged) {
        bStrokeLogged = true;
        engine::log("bDrawing : %d, bErase : %d", bDrawing ? 1 : 0, bErase ? 1 : 0);
    }
    if (!maskTexture) return;

    Vec2 d = cur - prev;
    float length = d.length();
    int n = length > 1.0f ? int(length) : 0;
    // The pixels the stamps may touch: the boxes of the first and last stamp, a pixel wider all
    // round for rounding (x0, y0, x1, y1 with x1 and y1 exclusive).
    int changed[4] = {0, 0, 0, 0};
    if (n > 0) {
        brushSprite->setPosition(prev);
        Rect first = brushSprite->getBoundingBox();
        Vec2 toLast = d * (float(n - 1) / length);
        changed[0] = int(std::floor(std::min(first.getMinX(), first.getMinX() + toLast.x))) - 1;
        changed[1] = int(std::floor(std::min(first.getMinY(), first.getMinY() + toLast.y))) - 1;
        changed[2] = int(std::ceil(std::max(first.getMaxX(), first.getMaxX() + toLast.x))) + 1;
        changed[3] = int(std::ceil(std::max(first.getMaxY(), first.getMaxY() + toLast.y))) + 1;
    }
    // Erasing where nothing was ever painted changes no pixel: the stamps are only counted
    // out, which spares the two render passes (most of a knife stroke's cost on layers the
    // player has not soaped there).
    const bool changesMask = n > 0 && (!bErase || boxesMeet(changed, inkBox));
    const Vec2 step = n > 0 ? d / length : Vec2();
    const bool straightToDisplay = changesMask && bErase && !bWholeDisplayStale && displayTexture;
    if (straightToDisplay) {
        // Erasing sets every pixel under a stamp to clear, in the mask and so in the display,
        // whose other pixels stay the target's times the mask's: the same stamps drawn straight
        // into the display give what a recompose would. The mask gets them later.
        enableClip();
        displayTexture->begin();
        stampBrushAlong(prev, step, n);
        displayTexture->end();
        for (int i = 0; i < n; ++i)
            maskDue.push_back(prev + step * float(i));
        // Bounded: a long stroke settles now and then.
        if (maskDue.size() >= kMaskDueLimit) settleMask();
    } else if (changesMask) {
        settleMask();
        enableClip();
        maskTexture->begin();
        // One stamp per point, the first exactly at prev, so that fast strokes leave no gaps.
        // The brush stays on the last stamp, between one and two points short of cur, and the
        // next call continues from there.
        stampBrushAlong(prev, step, n);
        maskTexture->end();
        if (!bErase) uniteBox(inkBox, changed);
    } else if (n > 0) {
        brushSprite->setPosition(prev + step * float(n - 1));
    }
    if (!straightToDisplay && (changesMask || bWholeDisplayStale)) {
        enableClip();
        recomposeWithin(changesMask ? changed : nullptr);
    }
    disableClip();
}

void ScratchOffLayer::stampBrushAlong(Vec2 from, Vec2 step, int count) {
    for (int i = 0; i < count; ++i) {
        brushSprite->setPosition(from + step * float(i));
        brushSprite->visit();
    }
}

RenderTexture* ScratchOffLayer::getMaskTexture() {
    settleMask();
    return maskTexture;
}

void ScratchOffLayer::settleMask() {
    if (maskDue.empty()) return;
    std::vector<Vec2> due;
    due.swap(maskDue);
    if (!maskTexture || !brushSprite) return;
    const Vec2 brushAt = brushSprite->getPosition();
    const BlendFunc brushBlend = brushSprite->getBlendFunc();
    brushSprite->setBlendFunc({GL_ZERO, GL_ZERO});
    int scissor[4];
    flushBatch();
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    enableClip();
    maskTexture->begin();
    for (Vec2 at : due) {
        brushSprite->setPosition(at);
        brushSprite->visit();
    }
    maskTexture->end();
    flushBatch();
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
    brushSprite->setPosition(brushAt);
    brushSprite->setBlendFunc(brushBlend);
}

void ScratchOffLayer::noteMaskDrawn() {
    inkEverywhere();
    bWholeDisplayStale = true;
}

void ScratchOffLayer::inkEverywhere() {
    inkBox[0] = inkBox[1] = -kHuge;
    inkBox[2] = inkBox[3] = kHuge;
}

void ScratchOffLayer::doStamp(Sprite* sprite, bool bErase) {
    if (!stampSprite || !sprite) return;
    settleMask();
    stampSprite->setRotation(sprite->getRotation());
    stampSprite->setBlendFunc(bErase ? BlendFunc{GL_ZERO, GL_ZERO} : BlendFunc{GL_ONE, GL_ONE});
    stampSprite->setPosition(toMaskSpace(sprite->getPosition() + kStampOffset));
    if (!maskTexture) return;
    // A turned stamp's box is not worth working out for a stamp now and then.
    if (!bErase) inkEverywhere();
    enableClip();
    drawInto(maskTexture, stampSprite);
    recompose();
    disableClip();
}

void ScratchOffLayer::clear() {
    settleMask();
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
    if (!layer || !layer->displayTexture || !layer->getMaskTexture()) return;
    snapshot.display = spriteShowing(layer->displayTexture);
    snapshot.mask = spriteShowing(layer->getMaskTexture());
}

Ptr<ScratchOffLayer> restoreSnapshot(const Ptr<ScratchOffLayer>& layer, const ScratchSnapshot& snapshot,
                                     const std::string& targetPicture, Vec2 position, bool fillNow,
                                     int zOrder) {
    if (!layer || snapshot.empty()) return layer;
    // The snapshot's mask may be the layer's own, still owed erasing.
    layer->getMaskTexture();
    Node* parent = layer->getParent();
    if (!parent) return layer;
    // Painting since the return went into the layer's live textures. They are the snapshot's
    // unless the layer started over since (a new target, e.g. another soap): then the snapshot
    // holds older work than the layer shows, and the layer's own textures are the source.
    ScratchSnapshot current;
    const bool startedOver = layer->displayTexture && layer->getMaskTexture() &&
                             snapshot.display->getTexture() != layer->displayTexture->getTexture();
    if (startedOver) takeSnapshot(layer, current);
    const ScratchSnapshot& source = startedOver ? current : snapshot;

    Ptr<Sprite> target = Sprite::create(targetPicture);
    target->setPosition(position);
    Ptr<ScratchOffLayer> fresh(new ScratchOffLayer());
    fresh->setTargetSprite(target, fillNow, false);
    if (!fresh->getMaskTexture() || !fresh->displayTexture) {
        // Without its target picture the new layer could show nothing: keep the old one.
        engine::log("restoreSnapshot: cannot rebuild the layer from \"%s\", the old one stays",
                    targetPicture.c_str());
        return layer;
    }
    layer->removeFromParent();
    parent->addChild(fresh, zOrder);

    // Onto cleared textures, (ONE, ONE_MINUS_SRC_ALPHA) copies the snapshot's pixels exactly.
    source.mask->setBlendFunc(kBlendPremultiplied);
    fresh->getMaskTexture()->clear(0, 0, 0, 0);
    drawInto(fresh->getMaskTexture(), source.mask);
    source.display->setBlendFunc(kBlendPremultiplied);
    fresh->displayTexture->clear(0, 0, 0, 0);
    drawInto(fresh->displayTexture, source.display);
    // The display now also holds what the snapshot showed, which may reach past the new target.
    const Texture2D::TexelBox shown = fresh->displayTexture->getTexture()->getVisibleBox();
    const Texture2D::TexelBox copied = source.display->getTexture()->getVisibleBox();
    fresh->displayTexture->getTexture()->setVisibleBox(
        {std::min(shown.x0, copied.x0), std::min(shown.y0, copied.y0), std::max(shown.x1, copied.x1),
         std::max(shown.y1, copied.y1)});
    fresh->noteMaskDrawn();
    // A finger held down across the restore goes on painting on the new layer.
    fresh->continueStrokeOf(*layer);
    return fresh;
}
