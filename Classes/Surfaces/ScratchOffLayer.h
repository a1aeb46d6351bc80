// SPDX-License-Identifier: MIT
// ScratchOffLayer: a target picture shown only where an invisible alpha mask is set. Painting
// with the brush adds to the mask (reveals the target under the finger), erasing clears it,
// a stamp does either in one shape. All drawing happens in two render textures with plain
// GL ES 2.0 blend factors and a scissor box, and only when the owner asks: the layer handles
// no touches and has no per-frame work.
//
// Coordinates: the owner passes points in the layer's parent space (the space of the target's
// position). Inside, everything is in mask-texture coordinates: P - texturePosition + size / 2.
// The layer itself stays at the origin, unscaled.
//
// A station keeps the layer's pixels over a background period with takeSnapshot() and brings
// them back with restoreSnapshot(), which replaces the layer by a new one.
#pragma once

#include "engine/Nodes.h"

#include <string>
#include <vector>

class ScratchOffLayer : public engine::Layer {
public:
    // Constructed directly; the owner adds it to one of its nodes and keeps a Ptr to it.
    ScratchOffLayer();

    // Builds fresh textures for this target (its picture, content size, position and scale;
    // rotation and anchor are ignored), discarding everything painted before. fillNow shows
    // the whole target at once; without it nothing shows until the first stroke.
    void setTargetSprite(engine::Sprite* target, bool fillNow, bool bShowTargetUnmasked);
    // Multiplies the brush's scale so that a fresh brush becomes width x height points.
    void setBrushSize(float width, float height);
    // Paints (reveals) or erases (hides) from the brush position to point, one stamp a point,
    // and rebuilds the display where the stamps fell (all of it on the first stroke after a
    // new target). Logs once per stroke, on its first drawing call.
    void doScratch(engine::Vec2 point, bool bErase);
    // Stamps the stamp picture once, turned like sprite and placed 55 left, 135 below it.
    void doStamp(engine::Sprite* sprite, bool bErase);
    // Final disposal: the layer shows nothing afterwards and must not be drawn on again.
    void clear();
    // Code that draws into the mask itself calls this afterwards: the layer then takes the
    // mask as painted anywhere and rebuilds the whole display on the next stroke.
    void noteMaskDrawn();

    // While false, doScratch only moves the brush. The owner sets it after the first
    // doScratch of a touch and clears it when the touch ends.
    bool bDrawing = false;
    // Public so that a station can snapshot and restore the pixels.
    engine::Ptr<engine::RenderTexture> displayTexture;
    // The mask, with every stroke so far in it. Erasing reaches the display at once and the mask
    // later, in one pass for many frames' stamps (a knife stroke then costs one render pass a
    // frame, not two): whoever reads or draws into the mask takes it from here, which brings the
    // waiting stamps in first.
    engine::RenderTexture* getMaskTexture();

    // Brush position in mask-texture coordinates: where the next stroke starts.
    engine::Vec2 getBrushPosition() const;
    // Goes on with other's stroke: its bDrawing and brush position, so that a finger held down
    // while this layer replaces other keeps painting from where it was.
    void continueStrokeOf(const ScratchOffLayer& other);
    engine::Sprite* getBrushSprite() const { return brushSprite; }
    engine::Sprite* getStampSprite() const { return stampSprite; }
    engine::Sprite* getTargetCopy() const { return targetCopy; }
    // The whole-pixel box (x, y, w, h) inside the target's box that strokes are limited to.
    void clipBox(int out[4]) const;
    // Parent-space point to mask-texture coordinates.
    engine::Vec2 toMaskSpace(engine::Vec2 parentPoint) const;

    std::string describeClass() const override { return "ScratchOffLayer"; }

protected:
    ~ScratchOffLayer() override;

private:
    // Rebuilds displayTexture from the mask: each pixel is the target's premultiplied pixel
    // times the mask's alpha there.
    void recompose();
    void recomposeWith(unsigned targetSrcBlend);
    // Recomposes inside the clip box and box (x0, y0, x1, y1), or the whole clip box when the
    // display is stale; nothing when box is null and the display is not stale.
    void recomposeWithin(const int box[4]);
    void inkEverywhere();
    void narrowDisplayToTarget();
    // Draws the erasing stamps the mask has not had yet.
    void settleMask();
    void stampBrushAlong(engine::Vec2 from, engine::Vec2 step, int count);
    void enableClip();
    static void disableClip();

    engine::Ptr<engine::Sprite> brushSprite;
    engine::Ptr<engine::Sprite> stampSprite;
    engine::Ptr<engine::Sprite> targetCopy;
    engine::Ptr<engine::Sprite> maskView;
    bool bShowTargetUnmasked = false;
    // Set by a new target: the next recompose covers the whole clip box.
    bool bWholeDisplayStale = true;
    bool bStrokeLogged = false;
    // Where the mask may be other than transparent (x0, y0, x1, y1, exclusive); erasing
    // outside it changes nothing.
    int inkBox[4] = {0, 0, 0, 0};
    engine::Ptr<engine::RenderTexture> maskTexture;
    // Erasing stamps (brush positions) already in the display and not yet in the mask.
    std::vector<engine::Vec2> maskDue;
};

// The pair of sprites a station keeps for one layer between saveScratch and loadScratch. The
// sprites share the layer's two textures, so the pixels stay alive by reference.
struct ScratchSnapshot {
    engine::Ptr<engine::Sprite> display;
    engine::Ptr<engine::Sprite> mask;
    bool empty() const { return !display || !mask; }
    void reset() {
        display.reset();
        mask.reset();
    }
};

// Replaces snapshot with sprites of layer's display and mask textures (nothing is copied).
void takeSnapshot(ScratchOffLayer* layer, ScratchSnapshot& snapshot);

// Replaces layer (detached from its parent) by a new layer on the same parent at zOrder,
// with a fresh target of targetPicture at position and fillNow, whose mask and display are
// drawn from what the layer shows now: the snapshot's textures, which go on receiving strokes
// after the return, or, when the layer has started over since the snapshot (a new target), its
// new textures. The new layer goes on with the old one's stroke. The brush keeps its picture's
// own size. Returns the new layer; with an empty snapshot or no parent nothing is replaced and
// the old layer is returned, so no restore can lose what is painted.
engine::Ptr<ScratchOffLayer> restoreSnapshot(const engine::Ptr<ScratchOffLayer>& layer,
                                             const ScratchSnapshot& snapshot,
                                             const std::string& targetPicture, engine::Vec2 position,
                                             bool fillNow, int zOrder);
