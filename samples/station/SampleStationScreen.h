// SampleStationScreen: the station to copy when starting a new makeover station. Copy both files
// into Classes/Stations/, rename the class to the name in your station's registry row, and fill
// buildContent and useItem. Everything else a station does (tools, strip, unlocks, coins, Next,
// Back, the finish screen) comes from StationScreen and the row.
//
// This copy stays out of the game: nothing in the registry names it. To plug your station in, give
// its row in Classes/Stations/StationRegistry.cpp the factory (and include your header there):
//
//        {
//            .number = STATION_SPA,
//            .hallButton = {"hall_spa", {245, 80}},
//    +       .scene = &SpaScreen::scene,
//            .keepsScratch = true,
//            .family = {.className = "SpaScreen", ...},
//        },
#pragma once

#include "Stations/StationScreen.h"

class SampleStationScreen : public StationScreen {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<SampleStationScreen> create();

    void describe(Json& d) const override;

    // What the player works on; put her own pictures here.
    engine::Sprite* customer = nullptr;
    int itemsUsed = 0;

protected:
    SampleStationScreen();
    void buildContent() override;
    void useItem(int itemNumber) override;
};
