// SPDX-License-Identifier: MIT
// The round framework as a later game will meet it: a bare game on the rules of a timed game, a
// first-touch game and the at-once game, with no gameplay of its own.
#include "MiniGame/MGRoundScreen.h"

#include "GameState.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class BareGame : public MGRoundScreen {
public:
    explicit BareGame(int index) : MGRoundScreen(index) {}
    static Ptr<BareGame> create(int index) {
        Ptr<BareGame> game(new BareGame(index));
        return game->init() ? game : nullptr;
    }
    void initGame() override { ++initGames; }
    void onClockTick() override { ++ticks; }
    int initGames = 0;
    int ticks = 0;
};

BareGame* pushBareGame(GameHarness& h, int index) {
    Ptr<Scene> scene = Scene::create();
    Ptr<BareGame> game = BareGame::create(index);
    scene->addChild(game);
    Director::instance().pushScene(scene);
    h.frames(1);
    h.lookAtNewScreen();
    return game;
}

} // namespace

TEST(MGRoundScreenTest, TheTimedClockShowsZeroThenTheFullTimeAndEndsTheRoundAtZero) {
    GameHarness h;
    BareGame* game = pushBareGame(h, 0); // odd one out's rules: 45 s, target 20
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->initGames, 1);
    h.advance(4.9);
    EXPECT_EQ(game->getTimeLabel()->getString(), "0");
    EXPECT_TRUE(game->getTimeLabel()->isVisible());
    EXPECT_FALSE(game->isTouchEnabled());
    h.advance(0.15);
    EXPECT_EQ(game->getTimeLabel()->getString(), "45");
    EXPECT_TRUE(game->isTouchEnabled());
    h.advance(1.0);
    EXPECT_EQ(game->getTimeLabel()->getString(), "44");
    EXPECT_EQ(game->ticks, 1);

    // Paused, the clock stands still; continued, it runs on.
    game->pauseGame();
    EXPECT_FALSE(game->isTouchEnabled());
    h.advance(3);
    EXPECT_EQ(game->getTimeLeft(), 44);
    game->resumeGame();
    EXPECT_TRUE(game->isTouchEnabled());

    h.advance(43.0);
    EXPECT_EQ(game->getTimeLeft(), 1);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    h.advance(1.0);
    EXPECT_EQ(game->getTimeLeft(), 0);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    EXPECT_EQ(game->ticks, 44); // the last tick ends the round instead
    EXPECT_FALSE(game->isTouchEnabled());
    EXPECT_FALSE(game->getPauseMenu()->isEnabled());
    EXPECT_EQ(game->getGameOverLayer()->getParent(), game);
    EXPECT_EQ(game->getGameOverLayer()->getZOrder(), 2);
    h.advance(2.0);
    EXPECT_EQ(game->getTimeLeft(), 0);
}

TEST(MGRoundScreenTest, RestartGivesANewCountdownAndAFullRoundTime) {
    GameHarness h;
    BareGame* game = pushBareGame(h, 3); // the tap game's rules: countdown on z 7
    ASSERT_NE(game, nullptr);
    h.advance(5.1 + 10);
    EXPECT_EQ(game->getTimeLeft(), 35);
    game->pauseGame();
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK, Integer::create(2));
    EXPECT_EQ(game->initGames, 2);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getTimeLeft(), 0);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_STARTING);
    EXPECT_FALSE(game->isTouchEnabled());
    h.advance(4.9);
    EXPECT_EQ(game->getTimeLeft(), 0);
    h.advance(0.15);
    EXPECT_EQ(game->getTimeLeft(), 45);
    EXPECT_TRUE(game->isTouchEnabled());

    // Values other than 1, 2 and 3 do nothing.
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK, Integer::create(7));
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK);
    EXPECT_EQ(game->initGames, 2);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
}

TEST(MGRoundScreenTest, TheThreeStartFormsAndTheHeadUpDisplayPerGame) {
    struct Case {
        int index;
        MGRoundScreen::ROUND_PHASE phaseAtOnce;
        bool touchAtOnce;
        bool hasTimeLabel;
        int pauseZ;
    } cases[] = {
        {0, MGRoundScreen::ROUND_STARTING, false, true, 0}, // countdown
        {7, MGRoundScreen::ROUND_PLAYING, true, false, 1},  // at once, no clock
        {4, MGRoundScreen::ROUND_STARTING, false, true, 1}, // waits for its first touch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        GameHarness h;
        g_isGameForUnlock = true; // a reporting round shows the target
        BareGame* game = pushBareGame(h, c.index);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getPhase(), c.phaseAtOnce);
        EXPECT_EQ(game->isTouchEnabled(), c.touchAtOnce);
        EXPECT_EQ(game->getTimeLabel() != nullptr, c.hasTimeLabel);
        EXPECT_EQ(game->getPauseMenu()->getZOrder(), c.pauseZ);
        ASSERT_NE(game->getTargetLabel(), nullptr);
        EXPECT_EQ(game->getTargetLabel()->getString(), std::to_string(miniGameRules(c.index).target));
        EXPECT_EQ(game->getScoreLabel()->getColor(), miniGameRules(c.index).displayColor);
        EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_PAUSE_FEEDBACK), 1);
    }
}

TEST(MGRoundScreenTest, ARoundThatEndsBehindThePauseScreenStaysOverOnContinue) {
    GameHarness h;
    BareGame* game = pushBareGame(h, 0);
    ASSERT_NE(game, nullptr);
    h.advance(5.1);
    game->pauseGame();
    game->endRound(); // the game's own end condition fired while the pause screen faded in
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK, Integer::create(1));
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    EXPECT_FALSE(game->isTouchEnabled());
    // A restart instead clears the game-over picture and starts over.
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK, Integer::create(2));
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_STARTING);
    EXPECT_EQ(game->getGameOverLayer()->getParent(), nullptr);
}

TEST(MGRoundScreenTest, ARestartDuringTheCountdownOfARestartStartsPlayOnlyFromTheLastOne) {
    GameHarness h;
    BareGame* game = pushBareGame(h, 0);
    ASSERT_NE(game, nullptr);
    h.advance(5.1);
    game->pauseGame();
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK, Integer::create(2));
    h.advance(2.0);
    game->pauseGame(); // the pause button stays on during a restarted countdown
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK, Integer::create(2));
    h.advance(4.0); // the first restart's countdown would have started play by now
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_STARTING);
    EXPECT_FALSE(game->isTouchEnabled());
    h.advance(1.1);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    EXPECT_EQ(game->getTimeLeft(), 45);
}

// OK (400, 350) and Done (400, 380) sit on one spot: the second tap of a double tap on OK, or a
// tap meant for the game just as the round ends, presses nothing in the dialog that just showed.
TEST(MGRoundScreenTest, TheEndDialogsRefuseTouchesInTheirFirst400Ms) {
    GameHarness h;
    BareGame* game = pushBareGame(h, 0);
    ASSERT_NE(game, nullptr);
    h.advance(5.1);
    game->endRound();
    h.advance(0.2);
    h.tap(MGRoundScreen::kGameOverOk.x, MGRoundScreen::kGameOverOk.y); // a tap meant for the game
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    h.advance(0.3);
    h.tap(MGRoundScreen::kGameOverOk.x, MGRoundScreen::kGameOverOk.y);
    ASSERT_EQ(game->getPhase(), MGRoundScreen::ROUND_RESULT);
    h.advance(0.2);
    h.tap(MGRoundScreen::kDone.x, MGRoundScreen::kDone.y); // the double tap's second touch
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_RESULT);
    const size_t levels = h.sceneClasses().size();
    h.advance(0.3);
    h.tap(MGRoundScreen::kDone.x, MGRoundScreen::kDone.y);
    h.advance(1.0);
    EXPECT_EQ(h.sceneClasses().size(), levels - 1) << "Done, once the dialog has been seen, leaves";
}
