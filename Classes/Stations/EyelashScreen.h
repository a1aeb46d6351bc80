// SPDX-License-Identifier: MIT
// EyelashScreen: the eye make-up station. One eye fills the picture and the work has two phases.
// In the first the player plucks stray hairs with tweezers and curls the lashes with a curler;
// Next then brings the make-up: mascara, eyeliner and eye shadow, painted through three
// scratch-off layers over the customer's own, and the eye colour. A second Next pays and saves
// the picture. The screen is in the second phase exactly while tool 3's button is visible.
//
// Back in the second phase returns to the first without undoing anything; in the first it
// leaves. The back key always leaves.
#pragma once

#include "Stations/StationOf.h"
#include "Surfaces/ScratchOffLayer.h"

#include <array>
#include <optional>

class EyelashScreen : public StationOf<EyelashScreen, STATION_EYELASH> {
public:
    enum Tool {
        TOOL_TWEEZERS = 0,
        TOOL_CURLER = 1,
        TOOL_MASCARA = 2,
        TOOL_EYELINER = 3,
        TOOL_EYESHADOW = 4,
        TOOL_EYECOLOUR = 5,
    };
    static constexpr int kHairCount = 5;
    static const engine::Vec2 kHairPositions[kHairCount];
    static const engine::Vec2 kEyeshadowPosition;
    static const engine::Vec2 kEyelashPosition;
    static const engine::Vec2 kEyelinerPosition;
    static const engine::Vec2 kEyePosition;
    static const engine::Vec2 kRulerRest;
    static constexpr float kUncurledScale = 0.9f;

    // Tools 3 to 6 are out: the make-up phase.
    bool isSecondPhase() const;
    // The lashes have taken their curled scale (the curler passed over them, or the first Next).
    bool lashesCurled() const;

    void onBtnTool(engine::MenuItem* sender) override;
    void onBtnNext(engine::MenuItem* sender) override;
    void onBtnBack(engine::MenuItem* sender) override;
    void onBackKey() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    // Snapshots of the three paint layers; 0.5 s after the return only the current tool's layer
    // is rebuilt.
    void saveScratch() override;
    void loadScratch() override;

    void describe(Json& d) const override;

    std::array<engine::Sprite*, kHairCount> hairs{};
    engine::Ptr<engine::Sprite> eyePicture;
    engine::Sprite* eyelashPicture = nullptr;
    engine::Ptr<ScratchOffLayer> eyeshadowLayer;
    engine::Ptr<ScratchOffLayer> eyelashLayer;
    engine::Ptr<ScratchOffLayer> eyelinerLayer;
    engine::Ptr<engine::Sprite> tweezerTool;
    engine::Ptr<engine::Sprite> eyelashTool;
    engine::Ptr<engine::Sprite> eyelinerTool;
    engine::Ptr<engine::Sprite> eyeshadowTool;
    engine::Ptr<engine::Sprite> ruler;
    ScratchSnapshot eyeshadowSnapshot;
    ScratchSnapshot eyelashSnapshot;
    ScratchSnapshot eyelinerSnapshot;
    // The eye colour the customer wears now (item of category 20; 1 at the start).
    int eyeColour = 1;

protected:
    void buildContent() override;

private:
    // What one painting tool (mascara, eyeliner, eye shadow) paints: its layer's pictures and
    // place, and the picture under the finger.
    struct PaintStyle {
        const char* itemPicture; // "%d" is the item; item 8 is the customer's own
        engine::Vec2 position;
        int zOrder;
        const char* toolPicture;
        engine::Vec2 toolAnchor;
    };
    // The members a painting tool works with.
    struct PaintSlot {
        const PaintStyle& style;
        engine::Ptr<ScratchOffLayer>& layer;
        engine::Ptr<engine::Sprite>& fingerPicture;
        ScratchSnapshot& snapshot;
    };
    // The slot of a painting tool, or none for the other tools.
    std::optional<PaintSlot> paintSlot(int tool);

    engine::Ptr<ScratchOffLayer> makeLayer(const std::string& picture, engine::Vec2 at, int zOrder);
    void showPhase(bool second);
    void pluckHairsAt(engine::Vec2 point);
    void curlLashesAt(engine::Vec2 point);
    void finishStroke() override;
    // saveScratch took snapshots that loadScratch has not used yet; without them a rebuild would
    // replace painted layers by empty ones.
    bool snapshotsPending = false;
};
