// SPDX-License-Identifier: MIT
// MaskLayer: a pattern (a texture, a glaze, a sticker) cut to the nail's outline. The owner
// gives it the nail picture as maskSprite; each setTargetSprite draws the mask, then the
// pattern with (GL_DST_ALPHA, GL_ZERO), once, into a render texture the size of the pattern:
// where the pattern covers the mask each pixel is the pattern times the mask's alpha, where
// the shifted pattern leaves the mask uncovered the mask's own pixels remain. Nothing is drawn
// per frame beyond showing the texture.
#pragma once

#include "engine/Nodes.h"

#include <string>

class MaskLayer : public engine::Layer {
public:
    // Constructed directly, all members empty.
    MaskLayer();

    // target: a pattern sprite already placed where the pattern is to appear; yOffset shifts
    // the pattern down, in points. Rebuilds maskedTexture. Needs maskSprite.
    void setTargetSprite(const engine::Ptr<engine::Sprite>& target, int yOffset);
    // Detaches the texture and the pattern and releases the mask: the layer shows nothing and
    // needs a new maskSprite before its next setTargetSprite.
    void clear();

    // The shape whose alpha clips the pattern (a picture of the nail), set by the owner.
    engine::Ptr<engine::Sprite> maskSprite;
    engine::Ptr<engine::Sprite> targetSprite;
    engine::Ptr<engine::Sprite> targetCopy;
    int yOffset = 0;
    // The result, child of the layer at z-order 1; null until a pattern is set.
    engine::Ptr<engine::RenderTexture> maskedTexture;

    std::string describeClass() const override { return "MaskLayer"; }

protected:
    ~MaskLayer() override;
};
