// The one place that knows which makeover station each hall button opens. A station that
// exists fills its row of the table in StationLauncher.cpp with its scene function; a row
// left empty makes the button log that the station is not built yet and stay on the hall.
#pragma once

#include "engine/Nodes.h"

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

// The class name of station n (1..7), or "" for any other n.
const char* stationClassName(int station);
// A new scene of station n, or null (logged) when that station is not built yet or n is not a
// station.
engine::Ptr<engine::Scene> makeStationScene(int station);
