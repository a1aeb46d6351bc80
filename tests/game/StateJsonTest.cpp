// The `state` line: globals under their own names, the scene stack and the running screen.
#include "GameState.h"
#include "ScreenDescription.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

TEST(StateJson, TitleShowsEveryGlobalTheStackAndTheScreen) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    std::string state = game.stateJson();
    const std::string start = "{\"globals\": {\"g_nCoin\": 0, \"g_nExperience\": 0, \"g_currentHall\": 0, "
                              "\"g_openedHall\": [true, false, false, false], "
                              "\"g_opendItems\": [true, false, false, true";
    EXPECT_EQ(state.rfind(start, 0), 0u) << state;
    for (const char* name : {"\"g_HighScore\": [0, 0, 0, 0, 0, 0, 0, 0]", "\"g_isGameForCoin\": false",
                             "\"g_isGameForUnlock\": false", "\"g_hallChair\": 1", "\"g_hallTable\": 1",
                             "\"g_hallBench\": 1", "\"g_mgTopEdge\": 1180", "\"g_filecount\": 0"})
        EXPECT_NE(state.find(name), std::string::npos) << name;
    EXPECT_NE(state.find("\"scenes\": [\"StartScreen\"], \"screen\": {\"class\": \"StartScreen\""),
              std::string::npos)
        << state;
    EXPECT_EQ(state.find('\n'), std::string::npos) << "one line";
}

TEST(ScreenDescription, WritesValuesInOrderAndEscapesText) {
    ScreenDescription d;
    d.add("class", "X").add("n", 3).add("ok", true).add("r", 0.5).add("list", std::vector<int>{1, 2});
    d.add("flags", std::vector<bool>{true, false}).add("text", std::string("a\"b\\c\n"));
    d.add("n", 4); // replaces in place
    EXPECT_EQ(d.toJson(), "{\"class\": \"X\", \"n\": 4, \"ok\": true, \"r\": 0.5, \"list\": [1, 2], "
                          "\"flags\": [true, false], \"text\": \"a\\\"b\\\\c\\n\"}");
    EXPECT_EQ(d.getInt("n"), 4);
    EXPECT_EQ(d.getString("class"), "X");
    EXPECT_EQ(d.getInt("missing", -1), -1);
}
