// SPDX-License-Identifier: MIT
#include "Surfaces/MaskLayer.h"

#include <GLES2/gl2.h>

using namespace engine;

MaskLayer::MaskLayer() {
    Layer::init();
}

MaskLayer::~MaskLayer() {
    // No GL work here: the layer may outlive the context at shutdown.
    maskedTexture.reset();
    targetSprite.reset();
    maskSprite.reset();
    targetCopy.reset();
}

void MaskLayer::setTargetSprite(const Ptr<Sprite>& target, int shift) {
    targetSprite = target;
    yOffset = shift;
    if (maskedTexture) {
        maskedTexture->removeFromParent();
        maskedTexture.reset();
    }
    targetCopy.reset();
    if (!target) return;
    Size size = target->getContentSize();
    int width = int(size.width), height = int(size.height);
    if (width < 1 || height < 1 || !target->hasTexture()) {
        engine::log("MaskLayer: the pattern has no picture, the layer stays empty");
        return;
    }
    if (!maskSprite) {
        engine::log("MaskLayer: no mask to cut the pattern with, the layer stays empty");
        return;
    }
    maskedTexture = RenderTexture::create(width, height);
    if (!maskedTexture) {
        engine::log("MaskLayer: cannot make a %d x %d render texture", width, height);
        return;
    }
    maskedTexture->setPosition(target->getPosition());
    addChild(maskedTexture, 1);

    targetCopy = Sprite::createWithTexture(target->getTexture(), target->getTextureRect());
    Vec2 centre(width * 0.5f, height * 0.5f);
    targetCopy->setPosition(centre.x, centre.y - float(yOffset));
    maskSprite->setPosition(centre);
    // The mask goes in as it is; the pattern then takes the mask's alpha at each pixel it
    // covers and replaces all four channels there.
    targetCopy->setBlendFunc({GL_DST_ALPHA, GL_ZERO});
    maskSprite->setBlendFunc({GL_ONE, GL_ZERO});
    maskedTexture->begin();
    maskSprite->visit();
    targetCopy->visit();
    maskedTexture->end();
}

void MaskLayer::clear() {
    if (maskedTexture) {
        maskedTexture->removeFromParent();
        maskedTexture.reset();
    }
    if (targetSprite) {
        targetSprite->removeFromParent();
        targetSprite.reset();
    }
    maskSprite.reset();
}
