// SPDX-License-Identifier: MIT
// NailPane: one fingernail of the nail station. A layer that stacks the bare nail with painted
// polish (a DrawScratchLayer), three patterns cut to the nail's outline (MaskLayers: texture,
// transparent glaze, sticker) and the decorations placed on it, all laid out full size around
// the nail picture at (400, 628) in pane coordinates; the owner moves, scales and turns the
// whole pane.
//
// Touches: in the hand view the pane claims nothing. In the close-up a polish tool (categories
// 4 and 5) paints wherever the finger goes (the paint lands only on the nail); any other tool
// picks up the decoration under the finger, the one placed last first, and drags it.
//
// Over a background period the pane keeps its polish in finalSnapshot (saveFinalTexture) and
// paints it back into a fresh nail on return (loadFinalTexture).
#pragma once

#include "ScreenDescription.h"
#include "SoundTable.h"
#include "Surfaces/DrawScratchLayer.h"
#include "Surfaces/MaskLayer.h"
#include "Surfaces/NailPaneItem.h"
#include "engine/Nodes.h"

#include <string>
#include <vector>

// The nail station's two views.
enum SALON_MODE { SALON_MODE_HAND = 0, SALON_MODE_NAIL = 1 };

// What a pane reads from the station that owns it.
class NailPaneOwner {
public:
    virtual SALON_MODE getSalonMode() const = 0;
    // The item category of the current tool; -1 for none.
    virtual int getCurrentToolCategory() const = 0;

protected:
    ~NailPaneOwner() = default;
};

class NailPane : public engine::Layer {
public:
    static constexpr int kColorCount = 11;
    static constexpr int kPolishCategory = 4, kPolishLineCategory = 5;
    // Polish colours, indexed by polish item number - 1.
    static const engine::Color3B colors[kColorCount];
    // The sticker's downward shift on nail type t is stickerOffset[t - 1], truncated.
    static const float stickerOffset[12];
    static const engine::Vec2 kNailPosition;

    // Constructed directly; the owner sets `owner` and `nailType`, then runs init().
    NailPane();

    // (Re)builds the nail for nailType: bare nail, no polish, no patterns, no decorations.
    bool init() override;

    void setTextureSprite(const engine::Ptr<engine::Sprite>& sprite);
    void setTransparentSprite(const engine::Ptr<engine::Sprite>& sprite);
    void setStickerSprite(const engine::Ptr<engine::Sprite>& sprite);
    void setBrushColor(int item); // 1 to 11
    void setBrushSize(float size);

    // Adds a decoration already placed in pane coordinates, on top of everything.
    void addDecoration(NailPaneItem* item);

    void saveFinalTexture();
    void loadFinalTexture();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // nailType, the pictures of the patterns set (null for none), the decorations and their
    // places in pane coordinates, whether it shows and takes touches.
    Json describe() const;
    std::string describeClass() const override { return "NailPane"; }

    static std::string nailPicture(int nailType);

    int nailType = 1;
    NailPaneOwner* owner = nullptr;
    StrokeSound polishSound; // heard while the finger paints the nail
    engine::Ptr<DrawScratchLayer> brushLayer;
    engine::Ptr<MaskLayer> textureLayer;
    engine::Ptr<MaskLayer> transparentLayer;
    engine::Ptr<MaskLayer> stickerLayer;
    std::vector<engine::Ptr<NailPaneItem>> decorations;
    int grabbedItem = -1;
    engine::Vec2 grabOffset;
    engine::Ptr<engine::Sprite> finalSnapshot;

protected:
    ~NailPane() override;

private:
    bool painting() const;
    engine::Ptr<engine::Sprite> nailSprite() const;
    engine::Ptr<MaskLayer> replaceMaskLayer(const engine::Ptr<MaskLayer>& old);
    void setPattern(MaskLayer* layer, const engine::Ptr<engine::Sprite>& sprite, int yOffset);
};
