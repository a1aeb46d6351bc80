// SPDX-License-Identifier: MIT
// The `state` line: globals under their own names, the scene stack and the running screen, as
// JSON the library reads back; and the small helpers screens write positions with.
#include "GameState.h"
#include "Hall/FinishScreen.h"
#include "MiniGame/MGMatchCardScreen.h"
#include "ScreenDescription.h"
#include "StartScreen.h"
#include "engine/Director.h"
#include "support/GameFlow.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;

TEST(StateJson, TitleShowsEveryGlobalTheStackAndTheScreen) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    const std::string line = stateLine();
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
    Json state = Json::parse(line, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << line;

    // The parts, in this order, so that a line reads from the globals down to the screen, then
    // what was heard, and whether progress is being saved.
    std::vector<std::string> parts;
    for (auto& [key, value] : state.items())
        parts.push_back(key);
    EXPECT_EQ(parts, (std::vector<std::string>{"globals", "scenes", "screen", "sounds", "music", "store"}));

    Json& g = state["globals"];
    EXPECT_EQ(g["g_nCoin"], 0);
    EXPECT_EQ(g["g_nExperience"], 0);
    EXPECT_EQ(g["g_currentHall"], 0);
    EXPECT_EQ(g["g_openedHall"], Json({true, false, false, false}));
    ASSERT_EQ(g["g_opendItems"].size(), size_t(std::size(g_opendItems)));
    EXPECT_EQ(g["g_opendItems"][0], true);
    EXPECT_EQ(g["g_opendItems"][1], false);
    EXPECT_EQ(g["g_HighScore"], Json({0, 0, 0, 0, 0, 0, 0, 0}));
    for (const char* flag : {"g_isGameForCoin", "g_isGameForUnlock"})
        EXPECT_EQ(g[flag], false) << flag;
    for (const char* furniture : {"g_hallChair", "g_hallTable", "g_hallBench"})
        EXPECT_EQ(g[furniture], 1) << furniture;
    EXPECT_EQ(g["g_mgTopEdge"], 1180);
    EXPECT_EQ(g["g_filecount"], 0);

    EXPECT_EQ(state["scenes"], Json({"StartScreen"}));
    EXPECT_EQ(state["screen"]["class"], "StartScreen");
    EXPECT_EQ(state["screen"]["playButton"], jsonPoint(StartScreen::kPlayPosition));
}

TEST(StateJson, ListsAreArraysOfObjects) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    MGMatchCardScreen* round = startRound<MGMatchCardScreen>(game, 2, PRACTICE_ROUND);
    ASSERT_TRUE(round);
    Json d = game.describe();
    ASSERT_EQ(d["cards"].size(), size_t(MGMatchCardScreen::kCardCount));
    for (int k = 0; k < MGMatchCardScreen::kCardCount; ++k) {
        const Json& card = d["cards"][k];
        EXPECT_EQ(card["face"], round->getCards()[k] % 100) << k;
        EXPECT_EQ(card["faceUp"], false) << k;
        EXPECT_EQ(Vec2(card["x"], card["y"]), MGMatchCardScreen::cardPosition(k)) << k;
    }
}

TEST(StateJson, APathThatIsNotUtf8StillGivesOneLineOfJson) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    // The finish screen shows the path of a picture, text from outside the game: a byte that is
    // not UTF-8 is replaced instead of ending the program.
    engine::Director::instance().pushScene(FinishScreen::scene(game.dataDir() + "/shot\xff\"1.png"));
    game.frames(2);
    Json state = Json::parse(stateLine(), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["screen"]["class"], "FinishScreen");
    EXPECT_NE(state["screen"]["picture"].get<std::string>().find("\"1.png"), std::string::npos);
}

TEST(StateJson, PointAndRectHelpers) {
    EXPECT_EQ(jsonPoint(Vec2(3, 4)).dump(), R"({"x":3.0,"y":4.0})");
    EXPECT_EQ(jsonRect(Rect(1, 2, 30, 40)).dump(), R"({"x":1.0,"y":2.0,"width":30.0,"height":40.0})");
    Json button{{"number", 2}};
    addPoint(button, Vec2(5, 6));
    EXPECT_EQ(button.dump(), R"({"number":2,"x":5.0,"y":6.0})");
}
