// SPDX-License-Identifier: MIT
// StationOf: what every station writes the same way, once. A station derives from
// StationOf<ItsClass, ITS_STATION_NUMBER> and gets its construction from its registry row's
// description, create() (two-phase: null when init fails) and scene() (the station in a scene of
// its own). It writes only what is its own: buildContent, its tools' touches, describe.
#pragma once

#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Base.h"
#include "engine/Nodes.h"

template <class Screen, int Number> class StationOf : public StationScreen {
public:
    static engine::Ptr<Screen> create() {
        engine::Ptr<Screen> station(new Screen());
        if (!station->init()) return nullptr;
        return station;
    }
    static engine::Ptr<engine::Scene> scene() { return sceneOf(create()); }

protected:
    // The row is read at each construction: a row's background may follow the current hall.
    StationOf() : StationScreen(stationRow(Number)->description()) {}
};
