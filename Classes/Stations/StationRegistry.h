// SPDX-License-Identifier: MIT
// The station registry: one row per station, the only place a station's facts live. The hall
// lays out its station buttons from the rows, the launcher opens a station through its row's
// factory, SalonApp asks a row whether its station keeps scratch layers over a background period,
// and StationScreen builds each station from its row's family description. A new station is its
// own files plus one row in StationRegistry.cpp.
#pragma once

#include "Stations/StationScreen.h"
#include "engine/Base.h"
#include "engine/Nodes.h"

#include <span>
#include <string_view>

// Station numbers: the hall's station button tags and the values of its suggestion.
enum STATION {
    STATION_LIPSTICK = 1,
    STATION_WAX = 2,
    STATION_NAIL = 3,
    STATION_DRESS = 4,
    STATION_EYELASH = 5,
    STATION_HAIRCOLOR = 6,
    STATION_SPA = 7,
};
inline constexpr int STATION_COUNT = 7;
// Hall furnishing is built on the station template but opened by the furnishing button, not by a
// station button; its row carries this number.
inline constexpr int STATION_HALL_FURNISHING = 0;

using StationSceneFactory = engine::Ptr<engine::Scene> (*)();

struct StationRow {
    struct HallButton {
        const char* picture = ""; // "<picture>_normal.png" and "<picture>_disabled.png"
        engine::Vec2 position;
    };

    int number = 0;                      // a STATION value, or STATION_HALL_FURNISHING
    HallButton hallButton;               // none for hall furnishing
    StationSceneFactory scene = nullptr; // builds the station's scene; every row has one
    bool keepsScratch = false;           // its layers are saved for a background period and restored
    // The background is "hall%d.png" of g_currentHall, read each time the description is asked.
    bool backgroundIsCurrentHall = false;
    StationDescription family; // className, background, tools and the rest of the template's data

    const char* className() const { return family.className.c_str(); }
    // The family description with the background resolved.
    StationDescription description() const;
};

// Every row: stations 1..7 in number order, then hall furnishing.
std::span<const StationRow> stationRows();
// The row of station n (1..7) or of hall furnishing (0), or null.
const StationRow* stationRow(int number);
// The row whose class is `className`, or null (a screen that is not a registered station).
const StationRow* stationRowOfClass(std::string_view className);
