// SPDX-License-Identifier: MIT
// SpaScreen: the spa (facial) station. The customer's face fills the picture, her eyes blinking,
// five spots on her skin and blackheads on her nose. The bowl brushes a face pack on and the
// towel wipes it off, both through one scratch-off layer that lies over the face and under the
// spots, eyes and nose; the spot remover fades the spots it touches, and a nose piece dragged
// over the nose is laid there at once. Nothing checks how much was done: Next saves the look
// whenever it is pressed.
#pragma once

#include "Stations/StationOf.h"
#include "Surfaces/ScratchOffLayer.h"

#include <array>

class SpaScreen : public StationOf<SpaScreen, STATION_SPA> {
public:
    enum Tool { TOOL_BOWL = 0, TOOL_TOWEL = 1, TOOL_SPOT_REMOVER = 2, TOOL_NOSE = 3 };
    static constexpr int kSpotCount = 5;
    static const engine::Vec2 SPOT_POSITION[kSpotCount];
    static const engine::Vec2 kBodyPosition;
    static const engine::Vec2 kNosePosition; // the blackheads, and where a nose piece is laid
    static const engine::Vec2 kEyesPosition;
    static const engine::Vec2 kPackPosition; // every pack picture is drawn for the face here
    static constexpr float kBlinkFrameTime = 1.0f;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    // The pack layer is snapshotted and rebuilt whatever the current tool, with the picture of
    // targetItem.
    void saveScratch() override;
    void loadScratch() override;

    void describe(Json& d) const override;

    engine::Sprite* body = nullptr;
    engine::Sprite* blackNose = nullptr;
    engine::Sprite* eyes = nullptr;
    std::array<engine::Sprite*, kSpotCount> spots{};
    engine::Ptr<ScratchOffLayer> packLayer;
    engine::Ptr<engine::Sprite> placedNosePiece;
    engine::Ptr<engine::Sprite> brushTool;
    engine::Ptr<engine::Sprite> towelTool;
    engine::Ptr<engine::Sprite> spotRemoverTool;
    engine::Ptr<engine::Sprite> nosePieceTool;
    // The pack item whose picture the layer shows. A tool change resets appliedItem, not this.
    int targetItem = 1;
    // The item of the placed nose piece, 0 while none is placed.
    int placedNoseItem = 0;
    ScratchSnapshot packSnapshot;

protected:
    void buildContent() override;

private:
    // The sprite held under the finger for the current tool (null for none).
    engine::Ptr<engine::Sprite>* currentToolSprite();
    void setPackTarget(int item);
    void placeNosePieceIfOverNose();
    void finishStroke() override;
    // saveScratch took a snapshot that loadScratch has not used yet; a restore without one would
    // replace the painted pack by an empty one, so loadScratch does nothing then.
    bool snapshotPending = false;
};
