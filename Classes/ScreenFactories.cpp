// SPDX-License-Identifier: MIT
#include "ScreenFactories.h"

#include "Hall/AddCoinScreen.h"
#include "Hall/FinishScreen.h"
#include "Hall/HallScreen.h"
#include "MiniGame/MiniGameScreen.h"
#include "Stations/StationRegistry.h"

using namespace engine;

// Makes the scenes of the hall, its related screens and the stations for callers that pass only
// plain values. Stations are looked up in the registry by number, and the other screens are asked
// for their scene directly, except the furnishing screen, which also has a registry row.
Ptr<Scene> makeHallScene(int hall) {
    return HallScreen::scene(hall);
}

Ptr<Scene> makeFinishScene(const std::string& picturePath) {
    return FinishScreen::scene(picturePath);
}

Ptr<Scene> makeStationScene(int station) {
    // The range is tested before the lookup, so 0 or STATION_COUNT + 1 never reaches stationRow.
    const StationRow* row = station >= 1 && station <= STATION_COUNT ? stationRow(station) : nullptr;
    if (!row) {
        log("makeStationScene: there is no station %d", station);
        return nullptr;
    }
    return row->scene();
}

const char* stationClassName(int station) {
    const StationRow* row = station >= 1 && station <= STATION_COUNT ? stationRow(station) : nullptr;
    return row ? row->className() : "";
}

Ptr<Scene> makeMiniGamePickerScene(int mode) {
    return MiniGameScreen::scene(mode);
}

Ptr<Scene> makeCoinEarningScene() {
    return AddCoinScreen::scene();
}

Ptr<Scene> makeHallFurnishingScene() {
    // Through the furnishing row of the station registry, like the stations.
    return stationRow(STATION_HALL_FURNISHING)->scene();
}
