// SPDX-License-Identifier: MIT
// NailSalonMainScreen: the nail-art station. The customer's hand shows five small nails; the
// player shapes all five, decorates the hand (butterflies, rings, a bracelet), and zooms in on
// one nail to paint polish and polish lines, lay a texture, a glaze and a sticker over it and
// place bears and fimo slices on it. Each nail is a NailPane.
//
// Two views: the hand (tools 1 to 4) and one nail close up (tools 5 to 11). Items apply the
// moment they are tapped; the strip stays up. Once the view has changed the first time only
// the selected pane takes touches, in both views, so a hidden pane never paints.
#pragma once

#include "Stations/StationOf.h"
#include "Surfaces/NailPane.h"
#include "Surfaces/NailPaneItem.h"

#include <array>
#include <vector>

class NailSalonMainScreen : public StationOf<NailSalonMainScreen, STATION_NAIL>, public NailPaneOwner {
public:
    static constexpr int kPaneCount = 5, kRingCount = 4, kTipCount = 9;
    static constexpr float kHandScale = 0.25f;
    // Tools (0-based currentTool; tool k uses item category k).
    enum Tool {
        TOOL_NAILTYPE = 0,
        TOOL_BUTTERFLY = 1,
        TOOL_RING = 2,
        TOOL_BRACELET = 3,
        TOOL_POLISH = 4,
        TOOL_POLISHLINE = 5,
        TOOL_TEXTURE = 6,
        TOOL_TRANSPARENT = 7,
        TOOL_STICKER = 8,
        TOOL_BEAR = 9,
        TOOL_FIMO = 10,
    };
    static const engine::Vec2 panePoint[kPaneCount];
    static const float paneAngle[kPaneCount];
    // Nail areas 0 to 4, then ring areas 5 to 8: x, y (lower left), width, height.
    static const engine::Rect specialArea[kPaneCount + kRingCount];
    static const engine::Vec2 ringPoint[kRingCount];
    static const engine::Vec2 tipPoints[kTipCount];

    bool init() override;

    void changeMode(SALON_MODE mode);
    void onBtnHand(engine::MenuItem* sender);
    void onBtnReset(engine::MenuItem* sender);
    void startFingerTip();
    void stopFingerTip();
    void startRingTip();
    void stopRingTip();

    void showItemSelectMenu() override;
    void hideItemSelectMenu() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void saveScratch() override;
    void loadScratch() override;

    SALON_MODE getSalonMode() const override { return salonMode; }
    int getCurrentToolCategory() const override { return categoryOfCurrentTool(); }

    // On top of the station's common entries, what a script needs: the view, the selected pane,
    // the tools shown, each pane (shape, patterns, decorations, its nail area), the rings and
    // their areas, the bracelet, the butterflies and the paint-now sign.
    void describe(Json& d) const override;

    SALON_MODE salonMode = SALON_MODE_HAND;
    int selectedPane = 0;
    std::array<engine::Ptr<NailPane>, kPaneCount> panes;
    engine::Sprite* handPicture = nullptr;
    engine::Sprite* fingerPicture = nullptr;
    engine::MenuItemImage* resetButton = nullptr;
    engine::MenuItemImage* handButton = nullptr;
    engine::Sprite* paintNowSign = nullptr;
    std::array<engine::Ptr<engine::Sprite>, kTipCount> tipMarks;
    std::array<engine::Ptr<engine::Sprite>, kRingCount> rings;
    engine::Ptr<engine::Sprite> bracelet;
    std::vector<engine::Ptr<NailPaneItem>> handDecorations;
    int currentNailType = 1;
    int currentRingType = 1;
    int grabbedDecoration = -1;
    engine::Vec2 grabbedOffset;
    // The view has changed at least once: from then on only the selected pane takes touches.
    bool bViewChanged = false;

protected:
    void buildContent() override;
    void useItem(int itemNumber) override;

private:
    NailPane* shownPane() const { return panes[size_t(selectedPane)]; }
    void placePaneOnHand(int index);
    void rebuildPanes(int nailType);
    void updatePaneTouches();
    void placeRing(int place);
    void releaseHandDecoration();
};
