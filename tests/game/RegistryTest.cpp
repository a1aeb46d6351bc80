// SPDX-License-Identifier: MIT
// The station registry and the mini-game table are what the launcher, SalonApp's background
// hooks, the picker and the tip screen read; a new screen is its files plus one row. These tests
// hold the rows to what their readers rely on, and keep the copyable templates out of both.
#include "MiniGame/MiniGameTable.h"
#include "SalonApp.h"
#include "ScreenDescription.h"
#include "ScreenFactories.h"
#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "round/MGSampleRoundScreen.h"
#include "station/SampleStationScreen.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace engine;

namespace {

TEST(StationRegistry, OneRowPerStationFoundByItsNumberAndItsClass) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    std::set<int> numbers;
    std::set<std::string> classes;
    for (const StationRow& row : stationRows()) {
        SCOPED_TRACE(row.className());
        EXPECT_TRUE(numbers.insert(row.number).second) << "number " << row.number << " twice";
        EXPECT_TRUE(classes.insert(row.className()).second);
        EXPECT_EQ(stationRow(row.number), &row);
        EXPECT_EQ(stationRowOfClass(row.className()), &row);
        // Every station button has a picture; hall furnishing is opened by its own button.
        EXPECT_EQ(std::string(row.hallButton.picture).empty(), row.number == STATION_HALL_FURNISHING);
    }
    for (int n = 1; n <= STATION_COUNT; ++n)
        EXPECT_TRUE(numbers.count(n)) << "station " << n << " has no row";
    EXPECT_EQ(stationRow(STATION_COUNT + 1), nullptr);
    EXPECT_EQ(stationRowOfClass("HallScreen"), nullptr);
    // The launcher reads the same rows: a number outside them opens nothing and says so.
    game.log().clear();
    EXPECT_EQ(makeStationScene(STATION_HALL_FURNISHING), nullptr);
    EXPECT_TRUE(game.log().contains("makeStationScene: there is no station 0"));
    EXPECT_STREQ(stationClassName(STATION_WAX), "WaxSalonScreen");
    EXPECT_STREQ(stationClassName(8), "");
}

// A station that only counts what the background hooks ask of it.
class CountingStation : public StationScreen {
public:
    explicit CountingStation(const StationRow& row) : StationScreen(row.description()) {}
    void saveScratch() override { ++saves; }
    void loadScratch() override { ++loads; }
    int saves = 0;
    int loads = 0;
};

TEST(StationRegistry, BackgroundHooksAskOnlyTheStationsWhoseRowKeepsScratch) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    int keeping = 0;
    for (const StationRow& row : stationRows()) {
        SCOPED_TRACE(row.className());
        Ptr<CountingStation> station(new CountingStation(row));
        ASSERT_TRUE(station->init());
        Director::instance().pushScene(sceneOf(station));
        game.frames(2);
        game.background();
        game.foreground();
        game.advance(SalonApp::kRestoreDelay + 0.1);
        const int expected = row.keepsScratch ? 1 : 0;
        EXPECT_EQ(station->saves, expected);
        EXPECT_EQ(station->loads, expected);
        keeping += row.keepsScratch;
        Director::instance().popScene();
        game.frames(2);
    }
    // Dress-up and hall furnishing keep nothing; the six painting stations keep their layers.
    EXPECT_EQ(keeping, 6);
}

TEST(MiniGameTable, EachRowIsItsOwnIndexAndPaysItsCoinRound) {
    std::set<std::string> classes;
    for (int k = 0; k < MINIGAME_COUNT; ++k) {
        const MiniGameRow& row = miniGameRow(k);
        SCOPED_TRACE(row.className);
        EXPECT_TRUE(classes.insert(row.className).second);
        EXPECT_EQ(row.rules.index, k);
        EXPECT_EQ(&miniGameRules(k), &row.rules);
        EXPECT_EQ(miniGameSceneFactory(k + 1), row.scene);
        // The coin screen's button k + 1 starts this game: 4 coins for games 1-3, 5 for 4-6, 6 for 7-8.
        EXPECT_EQ(coinRoundReward(k + 1), k < 3 ? 4 : k < 6 ? 5 : 6);
    }
    EXPECT_EQ(miniGameSceneFactory(0), nullptr);
    EXPECT_EQ(miniGameSceneFactory(MINIGAME_COUNT + 1), nullptr);
    for (int b : {0, -1, MINIGAME_COUNT + 1})
        EXPECT_EQ(coinRoundReward(b), 0) << "button " << b;
}

// Every row is plugged in: its factory builds a scene whose screen is the row's own class, and
// that screen's state names it. A row left without a factory, or with another screen's, fails here.
TEST(ScreenRows, EveryStationAndEveryGameRowHasAFactoryThatBuildsItsScreen) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    auto expectBuilds = [](Ptr<Scene> (*factory)(), const std::string& className) {
        SCOPED_TRACE(className);
        ASSERT_NE(factory, nullptr) << "the row has no factory";
        Ptr<Scene> scene = factory();
        ASSERT_NE(scene, nullptr);
        Node* screen = screenIn(scene.get());
        ASSERT_NE(screen, nullptr) << "the scene holds no screen";
        EXPECT_EQ(screen->describeClass(), className);
        EXPECT_EQ(describeScreen(scene.get())["class"], className) << "its state names another class";
    };
    for (const StationRow& row : stationRows()) {
        expectBuilds(row.scene, row.className());
        if (row.scene && row.number != STATION_HALL_FURNISHING) { // a row without one failed above
            Ptr<Scene> launched = makeStationScene(row.number);
            Node* screen = launched ? screenIn(launched.get()) : nullptr;
            ASSERT_NE(screen, nullptr) << row.className();
            EXPECT_EQ(screen->describeClass(), row.className()) << "the hall's button opens its own station";
        }
    }
    for (int k = 0; k < MINIGAME_COUNT; ++k)
        expectBuilds(miniGameSceneFactory(k + 1), miniGameRow(k).className);
}

TEST(ScreenTemplates, BuildAndRunButNoRowNamesThem) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();

    Director::instance().pushScene(SampleStationScreen::scene());
    game.frames(2);
    auto* station = game.screen<SampleStationScreen>();
    ASSERT_NE(station, nullptr);
    EXPECT_NE(station->customer, nullptr);
    EXPECT_EQ(describeState()["screen"]["class"], "SampleStationScreen")
        << "the spa lends its row, not its name";
    Director::instance().popScene();
    game.frames(2);

    Director::instance().pushScene(MGSampleRoundScreen::scene());
    game.frames(2);
    auto* round = game.screen<MGSampleRoundScreen>();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(describeState()["screen"]["class"], "MGSampleRoundScreen");
    game.advance(MGRoundScreen::kCountdownSeconds + 0.1);
    ASSERT_EQ(round->getPhase(), MGRoundScreen::ROUND_PLAYING);
    game.tap(400, 640);
    EXPECT_EQ(round->getScore(), 1);
    game.tap(100, 100); // off the target
    EXPECT_EQ(round->getScore(), 1);

    // The templates are copied, never plugged in.
    for (const StationRow& row : stationRows())
        EXPECT_NE(row.scene, &SampleStationScreen::scene) << row.className();
    for (int k = 0; k < MINIGAME_COUNT; ++k)
        EXPECT_NE(miniGameRow(k).scene, &MGSampleRoundScreen::scene) << miniGameRow(k).className;
}

} // namespace
