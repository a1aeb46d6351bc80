// SPDX-License-Identifier: MIT
// WaxSalonScreen: the leg-waxing station. A hairy leg fills the picture; the player lathers
// soap onto it, scrapes soap, hair and shampoo off with a knife, spreads shampoo and rips hair
// out with tape strips. The three paint surfaces are scratch-off layers over the leg, so they
// are part of the saved picture and are kept over a background period.
#pragma once

#include "Stations/StationOf.h"
#include "Surfaces/ScratchOffLayer.h"

class WaxSalonScreen : public StationOf<WaxSalonScreen, STATION_WAX> {
public:
    enum Tool { TOOL_SOAP = 0, TOOL_KNIFE = 1, TOOL_SHAMPOO = 2, TOOL_TAPE = 3 };
    static const engine::Vec2 kLegPosition; // the leg and its three layers

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Snapshots of the three layers, and their rebuild 0.5 s after the return (the soap layer
    // only while the soap tool is current).
    void saveScratch() override;
    void loadScratch() override;

    void describe(Json& d) const override;

    engine::Sprite* leg = nullptr;
    engine::Ptr<ScratchOffLayer> hairLayer;
    engine::Ptr<ScratchOffLayer> soapLayer;
    engine::Ptr<ScratchOffLayer> shampooLayer;
    engine::Ptr<engine::Sprite> soapTool;
    engine::Ptr<engine::Sprite> knifeTool;
    engine::Ptr<engine::Sprite> shampooTool;
    engine::Ptr<engine::Sprite> tapeStrip;
    bool bResetHairs = false;
    ScratchSnapshot hairSnapshot;
    ScratchSnapshot soapSnapshot;
    ScratchSnapshot shampooSnapshot;

protected:
    void buildContent() override;

private:
    engine::Ptr<ScratchOffLayer> makeLayer(const std::string& picture, bool fillNow, int zOrder);
    void finishStroke(bool stampTape);
    // saveScratch took snapshots that loadScratch has not used yet. A restore without one would
    // replace painted layers by empty ones, so loadScratch does nothing then.
    bool snapshotsPending = false;
};
