// SPDX-License-Identifier: MIT
// Hall selection, reached from the title screen's Play as a player would.
#include "Hall/HallSelectionScreen.h"

#include "GameState.h"
#include "Hall/HallScreen.h"
#include "MiniGame/MiniGameScreen.h"
#include "engine/Base.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Waits for the title's buttons, taps Play and lets the 0.5 s fade finish.
HallSelectionScreen* openHallSelection(GameHarness& h) {
    // The result is the screen on top after the fade; callers assert it before use, so a missed
    // tap on Play fails there.
    h.advance(1.0);
    h.tap(227, 373);
    h.advance(0.7);
    return h.screen<HallSelectionScreen>();
}

// Gives the place of a hall, numbered from 1, which is also where its lock and the check mark sit.
Vec2 hall(int h) {
    return HallSelectionScreen::hallPosition(h);
}

} // namespace

TEST(HallSelectionScreen, FreshGameOpensHallOne) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    HallSelectionScreen* screen = openHallSelection(h);
    ASSERT_TRUE(screen);
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "HallSelectionScreen"}));
    EXPECT_TRUE(h.log().contains("showAdBannerAtTopSide(false)"));
    // Starts at 2 because hall 1 is open from the beginning.
    for (int hallNumber = 2; hallNumber <= 4; ++hallNumber) {
        EXPECT_TRUE(screen->getLock(hallNumber)->isVisible()) << "hall " << hallNumber;
        EXPECT_EQ(screen->getLock(hallNumber)->getPosition(), hall(hallNumber));
    }
    // Fixed coordinates for two halls, since the other checks take both tap and expected position
    // from hallPosition and would not notice it moving.
    EXPECT_EQ(hall(1), Vec2(198, 880));
    EXPECT_EQ(hall(4), Vec2(593, 473));
    EXPECT_FALSE(screen->getNextButton()->isVisible());
    EXPECT_FALSE(screen->getCheckMark()->isVisible());

    h.tap(hall(1).x, hall(1).y);
    EXPECT_EQ(screen->getSelectedHall(), 1);
    EXPECT_TRUE(screen->getCheckMark()->isVisible());
    EXPECT_EQ(screen->getCheckMark()->getPosition(), hall(1));
    EXPECT_TRUE(screen->getNextButton()->isVisible());
    Json d = h.describe();
    EXPECT_EQ(d["class"], "HallSelectionScreen");
    EXPECT_EQ(d["selectedHall"], 1);

    h.advance(1.0);
    h.tap(750, 1200);
    // The tap itself sets the global, before the fade has run; the hall screen then takes the
    // selection screen's place in the stack.
    EXPECT_EQ(g_currentHall, 1);
    h.advance(0.7);
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "HallScreen"}));
    ASSERT_TRUE(h.screen<HallScreen>());
    EXPECT_EQ(h.screen<HallScreen>()->getHall(), 1);
}

// The stored keys count one lower than the halls, so OPENEDHALL1 is hall 2 and OPENEDHALL3 is hall
// 4. Hall 3 stays locked between them, which would expose an index that is off by one.
TEST(HallSelectionScreen, WonHallsShowNoLockAndCanBeEntered) {
    GameHarness::Options options;
    options.presetStore = [](SettingsStore& store) {
        store.setBool("OPENEDHALL1", true); // hall 2
        store.setBool("OPENEDHALL3", true); // hall 4
    };
    GameHarness h(options);
    ASSERT_TRUE(h.started()) << h.error();
    HallSelectionScreen* screen = openHallSelection(h);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->getLock(2)->isVisible());
    EXPECT_TRUE(screen->getLock(3)->isVisible());
    EXPECT_FALSE(screen->getLock(4)->isVisible());

    h.tap(hall(4).x, hall(4).y);
    EXPECT_EQ(screen->getCheckMark()->getPosition(), hall(4));
    h.advance(1.0);
    h.tap(750, 1200);
    h.advance(0.7);
    EXPECT_EQ(g_currentHall, 4);
    ASSERT_TRUE(h.screen<HallScreen>());
    EXPECT_EQ(h.screen<HallScreen>()->getHall(), 4);
}

TEST(HallSelectionScreen, LockedHallAsksForARoundAndOnlyAWonRoundOpensIt) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    HallSelectionScreen* screen = openHallSelection(h);
    ASSERT_TRUE(screen);

    // Closing the picker answers 0: nothing opens.
    h.tap(hall(3).x, hall(3).y);
    // The hall a round is for is kept apart from the selected hall, so asking for a round leaves
    // the selection at 0.
    EXPECT_EQ(screen->getUnlockHall(), 3);
    EXPECT_EQ(screen->getSelectedHall(), 0) << "a locked hall is not selected";
    EXPECT_TRUE(g_isGameForUnlock);
    EXPECT_FALSE(screen->getCheckMark()->isVisible());
    EXPECT_FALSE(screen->getNextButton()->isVisible());
    h.advance(0.7);
    EXPECT_EQ(h.sceneClasses(),
              (std::vector<std::string>{"StartScreen", "HallSelectionScreen", "MiniGameScreen"}));
    EXPECT_EQ(h.describe()["mode"], MINIGAME_PICKER_UNLOCK);
    h.back();
    h.advance(0.7);
    ASSERT_EQ(h.screen<HallSelectionScreen>(), screen);
    EXPECT_TRUE(screen->getLock(3)->isVisible());
    // Index 2 is hall 3. The key must be absent altogether, so even a stored false would fail.
    EXPECT_FALSE(g_openedHall[2]);
    EXPECT_FALSE(h.store().hasKey("OPENEDHALL2"));
    EXPECT_FALSE(NotificationCenter::instance().isObserving(screen, "ITEM_UNLOCKED"));

    // A won round answers 1 and pops back past the picker: the hall opens for good.
    h.advance(1.0);
    h.tap(hall(3).x, hall(3).y);
    h.advance(0.7);
    // Asserted first because the post below reaches the screen only while it is observing;
    // otherwise the lock checks would fail for a less obvious reason.
    ASSERT_TRUE(NotificationCenter::instance().isObserving(screen, "ITEM_UNLOCKED"));
    h.log().clear();
    // The test stands in for the won round. The answer is posted while the picker still lies on
    // top, then the stack is cut to two levels, the title and this screen.
    NotificationCenter::instance().post("ITEM_UNLOCKED", 1);
    Director::instance().popToSceneStackLevel(2);
    h.frames(2);
    ASSERT_EQ(h.screen<HallSelectionScreen>(), screen);
    EXPECT_FALSE(screen->getLock(3)->isVisible());
    // The win has to reach both the running game's flag and the store, as the store is what a
    // later start can read.
    EXPECT_TRUE(g_openedHall[2]);
    EXPECT_TRUE(h.store().getBool("OPENEDHALL2", false));
    EXPECT_TRUE(h.log().contains("showAdBannerAtTopSide(false)"));
    EXPECT_FALSE(NotificationCenter::instance().isObserving(screen, "ITEM_UNLOCKED"));
    // Won, but not selected: the player taps it again.
    EXPECT_FALSE(screen->getCheckMark()->isVisible());
    h.advance(1.0);
    h.tap(hall(3).x, hall(3).y);
    EXPECT_EQ(screen->getCheckMark()->getPosition(), hall(3));
    EXPECT_TRUE(screen->getNextButton()->isVisible());
}

// A locked hall tapped after an open one only says which hall the round is for: the check and
// Next stay on the open hall, whether the round is closed unanswered or won.
TEST(HallSelectionScreen, NextEntersTheCheckedHallWhateverTheUnlockRoundDid) {
    // Both outcomes begin with hall 1 checked and then a tap on locked hall 2, so the selected
    // hall and the unlock hall differ while the picker is open.
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "round won" : "picker closed");
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        HallSelectionScreen* screen = openHallSelection(h);
        ASSERT_TRUE(screen);
        h.tap(hall(1).x, hall(1).y);
        h.advance(1.0);
        h.tap(hall(2).x, hall(2).y); // locked: the picker opens for hall 2
        EXPECT_EQ(screen->getSelectedHall(), 1);
        EXPECT_EQ(screen->getUnlockHall(), 2);
        h.advance(0.7);
        ASSERT_TRUE(h.screen<MiniGameScreen>());
        if (won) {
            NotificationCenter::instance().post("ITEM_UNLOCKED", 1);
            Director::instance().popToSceneStackLevel(2);
        } else {
            h.back(); // the picker closes unanswered
        }
        h.advance(0.7);
        ASSERT_EQ(h.screen<HallSelectionScreen>(), screen);
        // Index 1 is hall 2: the round's outcome decides its flag and its lock, while Next and the
        // check mark are expected to be the same either way.
        EXPECT_EQ(g_openedHall[1], won);
        EXPECT_EQ(screen->getLock(2)->isVisible(), !won);
        EXPECT_TRUE(screen->getNextButton()->isVisible());
        EXPECT_EQ(screen->getCheckMark()->getPosition(), hall(1));
        EXPECT_EQ(h.describe()["selectedHall"], 1);

        h.advance(1.0);
        h.tap(750, 1200);
        h.advance(0.7);
        // Even after a win, Next enters hall 1. Had the tap on hall 2 changed the selection, this
        // would be 2.
        EXPECT_EQ(g_currentHall, 1);
        ASSERT_TRUE(h.screen<HallScreen>());
        EXPECT_EQ(h.screen<HallScreen>()->getHall(), 1);
    }
}

TEST(HallSelectionScreen, BackKeyAndBackButtonReturnToTheTitle) {
    for (bool useKey : {true, false}) {
        SCOPED_TRACE(useKey ? "back key" : "back button");
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        ASSERT_TRUE(openHallSelection(h));
        if (useKey)
            h.back();
        else
            h.tap(50, 1200);
        // One frame is enough here, so going back is expected to happen without the fade that the
        // way in has.
        h.frames(1);
        EXPECT_EQ(h.sceneClasses(), std::vector<std::string>{"StartScreen"});
    }
}
