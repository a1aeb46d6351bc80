// SPDX-License-Identifier: MIT
// The hall's Next opens whichever station the hall suggests, for every station:
// at a high level any station may be suggested, and some seed makes the hall suggest each one.
#include "GameState.h"
#include "Hall/HallScreen.h"
#include "ScreenFactories.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace engine;

namespace {

TEST(HallSuggestion, NextOpensTheSuggestedStationForEveryStation) {
    std::set<int> waiting; // stations not suggested yet
    for (const StationRow& row : stationRows())
        if (row.number != STATION_HALL_FURNISHING) waiting.insert(row.number);
    for (uint32_t seed = 1; seed < 300 && !waiting.empty(); ++seed) {
        GameHarness::Options options;
        options.seed = seed;
        options.presetStore = [](SettingsStore& store) { store.setInt("EXPERIENCE", 400); };
        GameHarness game(options);
        ASSERT_TRUE(game.started()) << game.error();
        g_currentHall = 1;
        Director::instance().pushScene(HallScreen::scene(1));
        game.frames(1);
        HallScreen* hall = game.screen<HallScreen>();
        ASSERT_NE(hall, nullptr);
        const int suggested = hall->getSuggestedStation();
        if (!waiting.count(suggested)) continue;
        SCOPED_TRACE(stationClassName(suggested));
        game.advance(2.6); // Next shows after 1.5 s
        game.tap(740, 1100);
        game.advance(0.7);
        EXPECT_EQ(game.sceneClasses().back(), stationClassName(suggested));
        waiting.erase(suggested);
    }
    for (int number : waiting)
        ADD_FAILURE() << "no seed made the hall suggest " << stationClassName(number);
}

} // namespace
