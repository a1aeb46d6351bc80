// SPDX-License-Identifier: MIT
// DrawScratchLayer: the bare nail with polish painted on it. The layer copies the nail picture
// into one render texture and paints the brush straight into it with (GL_DST_ALPHA,
// GL_ONE_MINUS_SRC_ALPHA): the polish shows with its own opacity where the nail is opaque,
// fades with the nail's soft edge and never touches a pixel outside the nail, whose alpha
// stays as the picture drew it. Painting over polish covers it like paint over paint.
//
// Coordinates: the owner passes points in the layer's parent space; inside, everything is in
// texture coordinates (P - texturePosition + size / 2). The layer stays at the origin,
// unscaled, and handles no touches itself.
#pragma once

#include "engine/Nodes.h"

#include <string>

class DrawScratchLayer : public engine::Layer {
public:
    static constexpr const char* kBrushPicture = "brush.png";

    // Constructed directly; the owner adds it and keeps a Ptr to it.
    DrawScratchLayer();

    // crop: a sprite of the bare nail, already placed where the nail is to appear. The
    // texture becomes an exact copy of its picture; the layer does not keep the sprite.
    void setCropSprite(const engine::Ptr<engine::Sprite>& crop);
    // Absolute: the brush becomes width x height points whatever its scale was.
    void setBrushSize(float width, float height);
    // Tints the (white) brush with the polish colour.
    void setColor(engine::Color3B rgb) override;
    // One step of a stroke: stamps one point apart from the brush position to point (the
    // brush stays on the last stamp). While bDrawing is false it only moves the brush.
    void doScratch(engine::Vec2 point);
    // Detaches and forgets the texture: the layer shows nothing until the next setCropSprite.
    void clear();

    // While false, doScratch only moves the brush; set and cleared by the owner.
    bool bDrawing = false;
    // The painted nail, child of the layer at z-order 1; null before setCropSprite.
    engine::Ptr<engine::RenderTexture> drawTexture;

    engine::Sprite* getBrushSprite() const { return brushSprite; }
    // Brush position in texture coordinates: where the next stroke starts.
    engine::Vec2 getBrushPosition() const;
    engine::Vec2 toTextureSpace(engine::Vec2 parentPoint) const;

    std::string describeClass() const override { return "DrawScratchLayer"; }

protected:
    ~DrawScratchLayer() override;

private:
    engine::Ptr<engine::Sprite> brushSprite;
};
