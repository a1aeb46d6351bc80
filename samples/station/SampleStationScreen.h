// SPDX-License-Identifier: MIT
// SampleStationScreen: the station to copy when starting a new makeover station. Copy both files
// into Classes/Stations/, rename the class, and fill buildContent and useItem. Everything else a
// station does (tools, strip, unlocks, coins, Next, Back, the finish screen, create and scene)
// comes from StationScreen, StationOf and the row.
//
// This copy stays out of the game: nothing in the registry names it, and the spa's row stands in
// for its own. To plug your station in, give it a number (STATION_... and STATION_COUNT in
// StationRegistry.h), its row in Classes/Stations/StationRegistry.cpp (and include your header
// there), and its hall button's word in Classes/PictureWords.h:
//
//    +   {
//    +       .number = STATION_YOURS,
//    +       .hallButton = {"hall_yours", {400, 80}},
//    +       .scene = &YourScreen::scene,
//    +       .family = {.className = "YourScreen",
//    +                  .backgroundPicture = "yours_back.png",
//    +                  .firstCategory = CATEGORY_BASE_YOURS,
//    +                  .toolPicturePrefix = "yours",
//    +                  .tools = column(100, {950, 770})},
//    +   },
#pragma once

#include "Stations/StationOf.h"

class SampleStationScreen : public StationOf<SampleStationScreen, STATION_SPA> {
public:
    void describe(Json& d) const override;
    // A station with its own row has its row's class name; the sample borrows a row, not a name.
    std::string describeClass() const override { return "SampleStationScreen"; }

    // What the player works on; put her own pictures here.
    engine::Sprite* customer = nullptr;
    int itemsUsed = 0;

protected:
    void buildContent() override;
    void useItem(int itemNumber) override;
};
