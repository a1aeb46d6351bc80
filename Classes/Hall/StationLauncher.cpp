#include "Hall/StationLauncher.h"

#include "Stations/NailSalonMainScreen.h"
#include "Stations/WaxSalonScreen.h"
#include "engine/Base.h"

using namespace engine;

namespace {
using SceneFunction = Ptr<Scene> (*)();

struct StationRow {
    const char* className;
    SceneFunction scene; // null until the station exists
};

// Indexed by station number - 1. Plug a station in by putting its scene function here (and
// including its header above), e.g. {"WaxSalonScreen", &WaxSalonScreen::scene}.
// clang-format off
const StationRow kStations[STATION_COUNT] = {
    {"LipstickScreen", nullptr},
    {"WaxSalonScreen", &WaxSalonScreen::scene},
    {"NailSalonMainScreen", &NailSalonMainScreen::scene},
    {"DressScreen", nullptr},
    {"EyelashScreen", nullptr},
    {"HairColorScreen", nullptr},
    {"SpaScreen", nullptr},
};
// clang-format on
} // namespace

const char* stationClassName(int station) {
    if (station < 1 || station > STATION_COUNT) return "";
    return kStations[station - 1].className;
}

Ptr<Scene> makeStationScene(int station) {
    if (station < 1 || station > STATION_COUNT) {
        log("StationLauncher: there is no station %d", station);
        return nullptr;
    }
    const StationRow& row = kStations[station - 1];
    if (!row.scene) {
        log("StationLauncher: station %d (%s) is not built yet", station, row.className);
        return nullptr;
    }
    return row.scene();
}
