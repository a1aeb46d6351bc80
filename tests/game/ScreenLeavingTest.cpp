// SPDX-License-Identifier: MIT
// Leaving a screen: a screen acts on back, Home or Next only while its own scene is the running
// one, so a second press in the same frame does nothing; and the second tap of a double tap
// never acts on the screen that the first one brought to the top.
#include "GameState.h"
#include "Hall/AddCoinScreen.h"
#include "Hall/FinishScreen.h"
#include "Hall/HallScreen.h"
#include "Hall/HallSelectionScreen.h"
#include "MiniGame/MGRoundScreen.h"
#include "Stations/WaxSalonScreen.h"
#include "engine/Director.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The title's Play, then the hall selection's hall 1 and Next: the stack is title, hall.
void intoHall(GameHarness& h) {
    h.advance(1.0);
    h.tap(227, 373);
    h.advance(1.0);
    const Vec2 hallOne = HallSelectionScreen::hallPosition(1);
    h.tap(hallOne.x, hallOne.y);
    h.advance(1.0);
    h.tap(HallSelectionScreen::kNextPosition.x, HallSelectionScreen::kNextPosition.y);
    h.advance(1.0);
}

// The wax station over the title, as the hall's station button leaves it.
void intoWaxStation(GameHarness& h) {
    g_currentHall = 1;
    Director::instance().pushScene(WaxSalonScreen::scene());
    h.advance(1.0);
}

constexpr Vec2 kStationNext{720, 1100};

void tapInThisFrame(GameHarness& h, Vec2 p) {
    h.platform().touchDownDesign(p);
    h.platform().touchUpDesign(p);
}

} // namespace

// Two presses land before the frame that switches scenes: only the first one acts.
TEST(ScreenLeaving, ASecondPressInTheSameFrameDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> setUp;
        std::function<void(GameHarness&)> secondPress;
        std::vector<std::string> stackAfter;
    };
    const auto backKey = [](GameHarness& h) { h.platform().backKey(); };
    const Case cases[] = {
        {"hall selection: back key twice",
         [](GameHarness& h) {
             h.advance(1.0);
             h.tap(227, 373);
             h.advance(1.0);
         },
         backKey,
         {"StartScreen"}},
        {"hall: back key twice", intoHall, backKey, {"StartScreen"}},
        {"hall: back key, then Home",
         intoHall,
         [](GameHarness& h) { tapInThisFrame(h, HallScreen::kHomePosition); },
         {"StartScreen"}},
        {"station: back key, then Next",
         [](GameHarness& h) {
             intoWaxStation(h);
             h.tap(80, 950); // tool 1 shows Next
             h.advance(1.0);
         },
         [](GameHarness& h) { tapInThisFrame(h, kStationNext); },
         {"StartScreen", "HallScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        c.setUp(h);
        const int coins = g_nCoin;
        h.log().clear();
        h.platform().backKey();
        c.secondPress(h);
        h.advance(1.0);
        EXPECT_EQ(h.sceneClasses(), c.stackAfter);
        EXPECT_EQ(g_nCoin, coins) << "nothing was paid";
        EXPECT_FALSE(h.log().contains("fullpath = ")) << "no picture was saved";
    }
}

// Next on the station, then Next on the finish screen: the finish screen stays until the first
// 400 ms on top are over, and its Next works after them.
TEST(ScreenLeaving, NextDoubleTappedOnTheStationShowsTheFinishScreen) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    intoWaxStation(h);
    h.tap(80, 950); // tool 1 shows Next
    h.advance(1.0);
    ASSERT_EQ(FinishScreen::kNextPosition, HallScreen::kNextPosition);
    h.tap(kStationNext.x, kStationNext.y);
    ASSERT_EQ(h.sceneClasses().back(), "FinishScreen");
    h.advance(0.15);
    h.tap(FinishScreen::kNextPosition.x, FinishScreen::kNextPosition.y);
    h.frames(2);
    EXPECT_EQ(h.sceneClasses().back(), "FinishScreen");

    h.advance(0.4);
    h.tap(FinishScreen::kNextPosition.x, FinishScreen::kNextPosition.y);
    h.frames(2);
    EXPECT_EQ(h.sceneClasses().back(), "HallScreen");
}

// Done after a won coin round pops back to the coin screen, whose buttons lie under Done: the
// second tap of a double tap starts no new round.
TEST(ScreenLeaving, DoneDoubleTappedAfterAWonCoinRoundStartsNoOtherRound) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    MGMatchCardScreen* game = startMemoryRound(h, COIN_ROUND);
    ASSERT_NE(game, nullptr);
    playMemoryMoves(h, game, 8);
    tapOk(h);
    h.tap(MGRoundScreen::kDone.x, MGRoundScreen::kDone.y);
    const std::vector<std::string> coinScreen{"StartScreen", "AskingScreen", "AddCoinScreen"};
    ASSERT_EQ(h.sceneClasses(), coinScreen);
    h.advance(0.1);
    h.tap(MGRoundScreen::kDone.x, MGRoundScreen::kDone.y);
    h.advance(1.0);
    EXPECT_EQ(h.sceneClasses(), coinScreen);

    // Past its first 400 ms on top the coin screen takes taps again.
    h.tap(MGRoundScreen::kDone.x, MGRoundScreen::kDone.y);
    h.advance(1.0);
    EXPECT_EQ(h.sceneClasses().size(), 4u);
    EXPECT_EQ(h.sceneClasses().back(), "MiniGameTipScreen");
}
