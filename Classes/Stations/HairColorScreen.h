// SPDX-License-Identifier: MIT
// HairColorScreen: the hair colour and style station. The customer is seen from the front, her
// face changing expression every few seconds. The style tool gives her one of seven styles: a
// towel covers her hair while a stand slides in, comes down over her head, bounces once and slides
// out, leaving the new style in its natural colour. The colour tool paints one of four dyes over
// the current style through a scratch-off layer; a restyle discards all dye.
//
// Over a background period the dye layer is snapshotted and rebuilt 0.5 s after the return. A
// restyle drops the snapshot along with the dye, so a restyle that a background period interrupts
// finishes with no old dye coming back.
#pragma once

#include "Stations/StationOf.h"
#include "Surfaces/ScratchOffLayer.h"

class HairColorScreen : public StationOf<HairColorScreen, STATION_HAIRCOLOR> {
public:
    enum Tool { TOOL_STYLE = 0, TOOL_COLOR = 1 };
    static constexpr int kStyles = 7;
    static constexpr int kColors = 4;
    static const engine::Vec2 kHairPosition;    // every hair picture, and the dye layer's target
    static const engine::Vec2 kStandRest;       // the stand's place off screen, left
    static constexpr float kRestyleTime = 2.4f; // style touch to the tool buttons' return
    static constexpr float kFaceFrameTime = 3;  // the expression changes this often

    // "haircolor_hair<style>_<colour>.png"; colour 1 is the natural colour.
    static std::string hairPicture(int style, int color);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    void saveScratch() override;
    void loadScratch() override;

    // End of the stand's way in: the new style, a fresh empty dye layer, the stand goes out.
    void changeHairStyle();
    // End of a restyle: the tool buttons come back (the hint stays hidden).
    void showToolMenuItems();

    bool isRestyling() const { return restyling; }

    void describe(Json& d) const override;

    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* hairSprite = nullptr;  // none during a restyle
    engine::Ptr<ScratchOffLayer> dyeLayer; // none during a restyle
    engine::Sprite* towel = nullptr;
    engine::Sprite* stand = nullptr;
    engine::Ptr<engine::Sprite> colorTool;
    int currentStyle = 1;
    int targetItem = 1; // the colour whose picture is the dye layer's target; kept over tool changes
    ScratchSnapshot dyeSnapshot;

protected:
    void buildContent() override;

private:
    void startRestyle();
    void startColorStroke(engine::Vec2 point);
    void finishStroke() override;
    void setToolButtonsVisible(bool visible);
    engine::Ptr<ScratchOffLayer> makeDyeLayer(const std::string& picture);
    void addHairSprite();

    bool restyling = false;
    // saveScratch took a snapshot that loadScratch has not used yet; a restyle drops it.
    bool snapshotPending = false;
};
