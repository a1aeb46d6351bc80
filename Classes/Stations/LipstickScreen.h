// SPDX-License-Identifier: MIT
// LipstickScreen: the lipstick station. The customer's mouth fills the picture; the paper wipes
// three problem marks off her face, the tape pulls out the hair above her lip, the spot remover
// fades four spots, and the lipstick and the light paint her lips through one scratch-off layer,
// one colour picture at a time. The tool buttons step aside while a colour stroke lasts. Nothing
// checks how much was done: Next saves the look whenever it is pressed.
#pragma once

#include "Stations/StationOf.h"
#include "Surfaces/ScratchOffLayer.h"

#include <array>
#include <string>

class LipstickScreen : public StationOf<LipstickScreen, STATION_LIPSTICK> {
public:
    enum Tool { TOOL_PAPER = 0, TOOL_TAPE = 1, TOOL_SPOT_REMOVER = 2, TOOL_LIPSTICK = 3, TOOL_LIGHT = 4 };
    static constexpr int kToolCount = 5;
    static constexpr int kMarkCount = 3;
    static constexpr int kSpotCount = 4;
    static const engine::Vec2 PROBLEM_POS[kMarkCount];
    static const engine::Vec2 SPOT_POS[kSpotCount];
    static const engine::Vec2 kHairPosition;
    static const engine::Vec2 kLipsPosition; // the bare lips and every colour picture
    static constexpr float kTapeFrameTime = 0.5f;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    // The colour layer is snapshotted whatever the tool, and rebuilt only while the lipstick or
    // the light is the current tool with an item chosen (its colour picture is named by it).
    void saveScratch() override;
    void loadScratch() override;

    void describe(Json& d) const override;

    // "lipstick_lip%d.png" for the lipstick, "lipstick_light%d.png" for the light.
    static std::string colourPicture(int tool, int item);

    engine::Sprite* bareLips = nullptr;
    std::array<engine::Sprite*, kMarkCount> problemMarks{};
    std::array<engine::Sprite*, kSpotCount> spots{};
    engine::Ptr<engine::Sprite> lipHair; // null once the tape has pulled it out
    engine::Ptr<ScratchOffLayer> lipLayer;
    engine::Ptr<engine::Sprite> paperTool;
    engine::Ptr<engine::Sprite> tapeTool;
    engine::Ptr<engine::Sprite> spotRemoverTool;
    engine::Ptr<engine::Sprite> lipstickTool;
    engine::Ptr<engine::Sprite> lightTool;
    ScratchSnapshot lipSnapshot;

protected:
    void buildContent() override;

private:
    engine::Ptr<engine::Sprite>* currentToolSprite();
    bool paintsColour() const { return currentTool == TOOL_LIPSTICK || currentTool == TOOL_LIGHT; }
    void setColourTarget(const std::string& picture);
    void setToolButtonsVisible(bool visible);
    void wipeMarksUnderPaper();
    void pullHairIfUnderTape();
    void finishStroke() override;
    // The colour picture lipLayer shows now (for `state`).
    std::string layerPicture;
    // saveScratch took a snapshot that loadScratch has not used yet; a restore without one would
    // replace the painted colour by an empty layer, so loadScratch does nothing then.
    bool snapshotPending = false;
};
