// SPDX-License-Identifier: MIT
// The memory game and the round framework around it, played through the real screens.
#include "GameState.h"
#include "Hall/AddCoinScreen.h"
#include "MiniGame/MGMatchCardScreen.h"
#include "MiniGame/MiniGamePauseScreen.h"
#include "MiniGame/MiniGameScreen.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace engine;

namespace {

int countOf(const std::vector<std::string>& v, const std::string& s) {
    return int(std::count(v.begin(), v.end(), s));
}

// The bottom of the stack comes first, so back() is the screen on top.
std::vector<std::string> stack(GameHarness& h) {
    return h.sceneClasses();
}

// Pushes a memory game straight onto the stack, as Play would, without a fade.
MGMatchCardScreen* pushMemoryGame(GameHarness& h) {
    Director::instance().pushScene(MGMatchCardScreen::scene());
    h.frames(1);
    h.lookAtNewScreen();
    return h.screen<MGMatchCardScreen>();
}

// Opens the pause menu from a running round and taps one of its buttons, settling after each step.
// The ASSERT leaves this helper alone, not the calling test, so a menu that did not open also
// shows up in the caller's later checks.
void pauseAndAnswer(GameHarness& h, Vec2 button) {
    // Every card tap passes the pause menu first and restarts its 800 ms window.
    h.advance(0.25);
    // The pause button sits 65 below the top edge, which is read at the moment of the tap.
    h.tap(750, float(g_mgTopEdge - 65));
    settle(h);
    ASSERT_NE(h.screen<MiniGamePauseScreen>(), nullptr);
    h.tap(button.x, button.y);
    settle(h);
}

} // namespace

TEST(MGMatchCardTest, CountdownStartsPlayFiveSecondsAfterTheCall) {
    GameHarness h;
    ASSERT_TRUE(h.started());
    MGMatchCardScreen* game = pushMemoryGame(h);
    ASSERT_NE(game, nullptr);
    // The two waits bracket the five seconds: 4.9 is still countdown, and 4.9 + 0.15 = 5.05 is
    // play.
    h.advance(4.9);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_STARTING);
    EXPECT_EQ(game->getTimeLabel()->getString(), "0");
    EXPECT_FALSE(game->isTouchEnabled());
    EXPECT_FALSE(game->getPauseMenu()->isEnabled());
    // The score starts full and each judged move takes one off, so 60 is the value of an untouched
    // round.
    EXPECT_EQ(game->getScore(), 60);
    h.advance(0.15);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    EXPECT_TRUE(game->isTouchEnabled());
    EXPECT_TRUE(game->getPauseMenu()->isEnabled());
    // No clock runs in the memory game: the label stays hidden at 0.
    h.advance(3);
    EXPECT_EQ(game->getTimeLeft(), 0);
    EXPECT_FALSE(game->getTimeLabel()->isVisible());
}

TEST(MGMatchCardTest, EachDealHasEightFacesTwiceInANewOrder) {
    GameHarness h;
    MGMatchCardScreen* game = pushMemoryGame(h);
    ASSERT_NE(game, nullptr);
    // A copy, so the comparison after the second deal is with the old order and not with the cards
    // themselves.
    auto first = game->getCards();
    std::map<int, int> counts;
    for (int v : first)
        ++counts[v];
    // Eight different faces, each found twice, account for the 16 cards. The faces come from the
    // range 0 to 15, so a deal uses half of them.
    EXPECT_EQ(counts.size(), 8u);
    for (auto [face, n] : counts) {
        EXPECT_GE(face, 0);
        EXPECT_LE(face, 15);
        EXPECT_EQ(n, 2) << "face " << face;
    }
    game->initProblem();
    EXPECT_NE(game->getCards(), first);
}

TEST(MGMatchCardTest, TouchAreasTileTheGridAndSharedEdgesGoToTheLowerIndex) {
    struct Case {
        Vec2 point;
        // The index expected, or -1 for a point outside the grid. Card 4 lies right above card 0,
        // so rows of four count upwards from the bottom.
        int card;
    } cases[] = {
        {{84, 66}, 0},       {{162, 176}, 0},    {{242, 100}, 0},    // edge between 0 and 1
        {{242.5f, 100}, 1},  {{100, 288}, 0},    {{100, 288.5f}, 4}, // edge between rows 0 and 1
        {{242, 288}, 0},     {{716, 954}, 15},   {{636, 842}, 15},    {{83.9f, 100}, -1},
        {{716.1f, 100}, -1}, {{100, 65.9f}, -1}, {{100, 954.1f}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MGMatchCardScreen::cardAt(c.point), c.card) << c.point.x << "," << c.point.y;
}

TEST(MGMatchCardTest, TapsOutsideTheGridFaceUpCardsAndTheSameCardTwiceChangeNothing) {
    GameHarness h;
    MGMatchCardScreen* game = pushMemoryGame(h);
    // Just past the countdown of five seconds; card taps are refused before that.
    h.advance(5.1);
    auto before = game->getCards();
    h.tap(60, 500);  // left of the grid
    h.tap(400, 980); // above it
    EXPECT_EQ(game->getCards(), before);
    EXPECT_EQ(game->getFirstFlipped(), -1);

    auto [a, b] = findPair(game);
    Vec2 pa = MGMatchCardScreen::cardPosition(a);
    h.tap(pa.x, pa.y);
    h.tap(pa.x, pa.y); // the same card again
    EXPECT_EQ(game->getFirstFlipped(), a);
    EXPECT_EQ(game->getSecondFlipped(), -1);
    // A card that is face up holds its face plus 100, so 7 becomes 107. The checks against 100 in
    // the other tests rest on this: below it a card lies face down.
    EXPECT_EQ(game->getCards()[a], before[a] + 100);
    Vec2 pb = MGMatchCardScreen::cardPosition(b);
    h.tap(pb.x, pb.y);
    // The move is judged some time after the second tap, and 0.7 seconds is enough for that. A
    // pair costs a point like a miss does, hence 59.
    h.advance(0.7);
    EXPECT_EQ(game->getScore(), 59);
    h.tap(pa.x, pa.y); // a matched card
    // The same wait as for a real move, so a move wrongly begun on the matched card would have had
    // time to show.
    h.advance(0.7);
    EXPECT_EQ(game->getScore(), 59);
    EXPECT_EQ(game->getFirstFlipped(), -1);
}

TEST(MGMatchCardTest, AThirdCardDuringTheWaitIsIgnoredAndTurnsAfterIt) {
    GameHarness h;
    MGMatchCardScreen* game = pushMemoryGame(h);
    h.advance(5.1);
    auto [a, b] = findMiss(game);
    int c = -1;
    // Takes the lowest index that is neither a nor b. Two indices are excluded, so the search ends
    // at 2 at the latest.
    for (int k = 0; k < 16 && c < 0; ++k)
        if (k != a && k != b) c = k;
    Vec2 pa = MGMatchCardScreen::cardPosition(a), pb = MGMatchCardScreen::cardPosition(b),
         pc = MGMatchCardScreen::cardPosition(c);
    h.tap(pa.x, pa.y);
    h.tap(pb.x, pb.y);
    h.advance(0.7); // judged: the two wait to turn back
    EXPECT_EQ(game->getScore(), 59);
    h.tap(pc.x, pc.y);
    // Still face down: the tap was dropped and is not kept for later, or the card would be up
    // after the wait below.
    EXPECT_LT(game->getCards()[c], 100);
    // Together 1.8 seconds after the second tap, by which time the missed cards have turned back
    // and the next move can begin.
    h.advance(1.1);
    EXPECT_LT(game->getCards()[a], 100);
    EXPECT_EQ(game->getFirstFlipped(), -1);
    h.tap(pc.x, pc.y);
    EXPECT_GE(game->getCards()[c], 100);
    EXPECT_EQ(game->getFirstFlipped(), c);
}

// Eight pairs in n moves: the score is what is left of 60; the target of 40 needs at most 20.
TEST(MGMatchCardTest, ScoresOfAWholeRoundAndTheirVerdict) {
    struct Case {
        int moves;
        int score;
        bool won;
    } cases[] = {{8, 52, true}, {20, 40, true}, {21, 39, false}};
    // Each case takes one off 60 per move: 8 moves leave 52, 20 leave exactly the target of 40,
    // which still wins, and 21 leave 39.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        GameHarness h;
        AskingScreen* asker = nullptr;
        // An unlock round, because its result carries a verdict; a practice round shows the high
        // score picture instead.
        MGMatchCardScreen* game = startMemoryRound(h, UNLOCK_ROUND, &asker);
        ASSERT_NE(game, nullptr);
        playMemoryMoves(h, game, c.moves);
        EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
        EXPECT_EQ(game->getScore(), c.score);
        EXPECT_FALSE(game->isTouchEnabled());
        EXPECT_FALSE(game->getPauseMenu()->isEnabled());
        EXPECT_EQ(h.describe()["dialog"], "gameOver");
        tapOk(h);
        // The end comes in two steps: the last move opens the game-over dialog, and OK on it leads
        // to the result.
        EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_RESULT);
        EXPECT_EQ(h.describe()["resultPicture"],
                  c.won ? "minigame_dialog_success.png" : "minigame_dialog_failed.png");
        EXPECT_TRUE(asker->unlockAnswers.empty()); // nothing is posted before Done
    }
}

TEST(MGMatchCardTest, TheSixtiethMoveEndsTheRoundWithZero) {
    GameHarness h;
    MGMatchCardScreen* game = pushMemoryGame(h);
    h.advance(5.1);
    // No pair is ever found in these moves, so there are misses left to play each time. They bring
    // the score from 60 to 1.
    for (int m = 0; m < 59; ++m) {
        auto [a, b] = findMiss(game);
        playMove(h, game, a, b);
    }
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    // The last move finds a pair, yet pairs are left: the round still ends, with 0.
    auto [a, b] = findPair(game);
    playMove(h, game, a, b);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
}

TEST(MGMatchCardTest, HighScoreIsWrittenOnlyWhenBeatenAndBeforeDone) {
    struct Case {
        int stored;
        // An equal score of 52 and a better one of 60 stay as they are; 51 is beaten and replaced.
        int expected; // in the store after OK (the round scores 52)
    } cases[] = {{52, 52}, {51, 52}, {60, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameHarness::Options options;
        // Handed over with the options, so the value is in the store before the game starts. The
        // lambda holds c by reference, which is valid because the harness lives within the same
        // pass of the loop.
        options.presetStore = [&](SettingsStore& s) { s.setInt("MINIGAMEHIGHSCORE1", c.stored); };
        GameHarness h(options);
        MGMatchCardScreen* game = startMemoryRound(h, PRACTICE_ROUND);
        ASSERT_NE(game, nullptr);
        playMemoryMoves(h, game, 8);
        EXPECT_EQ(h.store().getInt("MINIGAMEHIGHSCORE1", 0), c.stored); // not at the end itself
        tapOk(h);
        EXPECT_EQ(h.store().getInt("MINIGAMEHIGHSCORE1", 0), c.expected);
        EXPECT_EQ(g_HighScore[1], c.expected);
        // A practice dialog shows the best before this round, and no verdict.
        bool showsPrevious = false;
        // The label is looked up by its text and its height together. With 52 stored, the score of
        // this round reads "52" as well, so the text alone would not prove that the old best is
        // shown.
        for (const auto& child : game->getResultDialog()->getChildren())
            if (auto* l = dynamic_cast<Label*>(child.get()))
                showsPrevious =
                    showsPrevious || (l->getString() == std::to_string(c.stored) && l->getPositionY() == 520);
        EXPECT_TRUE(showsPrevious);
        EXPECT_EQ(h.describe()["resultPicture"], "minigame_dialog_highscore.png");
        // Other games' keys are untouched.
        EXPECT_EQ(h.store().getInt("MINIGAMEHIGHSCORE0", -1), -1);
    }
}

// Won unlock: "ITEM_UNLOCKED" 1 and two levels down, past the picker.
TEST(MGMatchCardTest, DoneAfterAWonUnlockRoundPopsPastThePicker) {
    GameHarness h;
    AskingScreen* asker = nullptr;
    MGMatchCardScreen* game = startMemoryRound(h, UNLOCK_ROUND, &asker);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(stack(h), (std::vector<std::string>{"StartScreen", "AskingScreen", "MiniGameScreen",
                                                  "MGMatchCardScreen"}));
    // Twenty moves score 40, the lowest result that still wins.
    playMemoryMoves(h, game, 20);
    tapOk(h);
    tapDone(h);
    EXPECT_EQ(asker->unlockAnswers, std::vector<int>{1});
    EXPECT_EQ(stack(h), (std::vector<std::string>{"StartScreen", "AskingScreen"}));
    // The round has also given up its registration, so a later pause notification finds no
    // observer from it.
    EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_PAUSE_FEEDBACK), 0);
}

// Missed unlock: nothing posted, back to the picker with the banner call.
TEST(MGMatchCardTest, DoneAfterAMissedUnlockRoundReturnsToThePicker) {
    GameHarness h;
    AskingScreen* asker = nullptr;
    MGMatchCardScreen* game = startMemoryRound(h, UNLOCK_ROUND, &asker);
    ASSERT_NE(game, nullptr);
    // One move too many: 60 - 21 = 39, just short of the target.
    playMemoryMoves(h, game, 21);
    tapOk(h);
    // Emptied right before Done, so the banner call found below comes from the return to the
    // picker and not from an earlier screen.
    h.log().clear();
    tapDone(h);
    EXPECT_TRUE(asker->unlockAnswers.empty());
    EXPECT_EQ(stack(h), (std::vector<std::string>{"StartScreen", "AskingScreen", "MiniGameScreen"}));
    EXPECT_TRUE(h.log().contains("showAdBannerAtTopSide(false)"));
}

// Practice round reaching the target: nothing posted, back to the picker.
TEST(MGMatchCardTest, DoneAfterAPracticeRoundReturnsToThePickerAndPostsNothing) {
    GameHarness h;
    int posts = 0;
    // Its address serves as the observer's identity; the value is not used. This round has no
    // asking screen to collect answers, so the test listens by itself.
    int token = 0;
    NotificationCenter::instance().addObserver(&token, NOTIFICATION_ITEM_UNLOCKED,
                                               [&](Integer*) { ++posts; });
    MGMatchCardScreen* game = startMemoryRound(h, PRACTICE_ROUND);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isReportingRound());
    // Without a report there is no target to reach, and the label for it is not made.
    EXPECT_EQ(game->getTargetLabel(), nullptr);
    // A score of 52 is well above 40, so an unlock round would have posted here. It is the kind of
    // round that keeps this one silent.
    playMemoryMoves(h, game, 8);
    tapOk(h);
    h.log().clear();
    tapDone(h);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(stack(h), (std::vector<std::string>{"StartScreen", "MiniGameScreen"}));
    EXPECT_TRUE(h.log().contains("showAdBannerAtTopSide(false)"));
    // The callback refers to a local counter, while the notification center outlives the test, so
    // it has to be removed before the test returns.
    NotificationCenter::instance().removeAllObservers(&token);
}

// Won coin round: one level down, to the coin screen, which has been paid.
TEST(MGMatchCardTest, DoneAfterAWonCoinRoundPopsToTheCoinScreen) {
    GameHarness h;
    MGMatchCardScreen* game = startMemoryRound(h, COIN_ROUND);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(stack(h), (std::vector<std::string>{"StartScreen", "AskingScreen", "AddCoinScreen",
                                                  "MGMatchCardScreen"}));
    playMemoryMoves(h, game, 8);
    tapOk(h);
    tapDone(h);
    // The coin screen started the round itself, with no picker in between, so a single pop is
    // enough here where the unlock round needs two.
    EXPECT_EQ(stack(h), (std::vector<std::string>{"StartScreen", "AskingScreen", "AddCoinScreen"}));
    EXPECT_EQ(g_nCoin, 4);
}

// Missed coin round: a new round of the same game at once, without a fade.
TEST(MGMatchCardTest, DoneAfterAMissedCoinRoundStartsAgainAtOnce) {
    GameHarness h;
    MGMatchCardScreen* game = startMemoryRound(h, COIN_ROUND);
    ASSERT_NE(game, nullptr);
    playMemoryMoves(h, game, 21);
    tapOk(h);
    // Tapped with no wait after it: a fade would still be on the stack as a Transition and be
    // counted below.
    h.tap(MGRoundScreen::kDone.x, MGRoundScreen::kDone.y);
    // One and not two: the new round takes the place of the old one and is not stacked on top of
    // it.
    EXPECT_EQ(countOf(stack(h), "MGMatchCardScreen"), 1);
    EXPECT_EQ(countOf(stack(h), "Transition"), 0);
    auto* again = h.screen<MGMatchCardScreen>();
    ASSERT_NE(again, nullptr);
    // The old pointer is used for its address alone, since the screen behind it has been replaced.
    EXPECT_NE(again, game);
    EXPECT_EQ(again->getScore(), 60);
    EXPECT_EQ(again->getPhase(), MGRoundScreen::ROUND_STARTING);
    EXPECT_EQ(g_nCoin, 0);
}

TEST(MGMatchCardTest, BackKeyIsIgnoredDuringCountdownPlayAndDialogs) {
    GameHarness h;
    MGMatchCardScreen* game = startMemoryRound(h, PRACTICE_ROUND);
    ASSERT_NE(game, nullptr);
    auto before = stack(h);
    h.back();
    playMemoryMoves(h, game, 8);
    // Pressed while the game-over dialog is open; the press after OK meets the result dialog.
    h.back();
    tapOk(h);
    h.back();
    EXPECT_EQ(stack(h), before);
    // The phase is the one OK led to, so the last key press did not act as Done either.
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_RESULT);
}

TEST(MGMatchCardTest, PauseContinueAndRestartDuringAPendingMoveLeavesNoTrace) {
    GameHarness h;
    MGMatchCardScreen* game = startMemoryRound(h, PRACTICE_ROUND);
    ASSERT_NE(game, nullptr);
    // Continue: the round goes on where it was.
    auto [a, b] = findPair(game);
    playMove(h, game, a, b);
    pauseAndAnswer(h, MiniGamePauseScreen::kCancelPosition);
    EXPECT_EQ(h.screen<MGMatchCardScreen>(), game);
    EXPECT_EQ(game->getScore(), 59);
    EXPECT_TRUE(game->isTouchEnabled());

    // Restart while a missed move waits to turn back.
    auto [c, d] = findMiss(game);
    Vec2 pc = MGMatchCardScreen::cardPosition(c), pd = MGMatchCardScreen::cardPosition(d);
    h.tap(pc.x, pc.y);
    h.tap(pd.x, pd.y);
    // The miss has been judged but its cards are still up. With the 0.25 seconds the pause helper
    // adds, the menu opens at about 0.95, well before the cards have turned back at 1.8.
    h.advance(0.7);
    EXPECT_EQ(game->getSecondFlipped(), d);
    pauseAndAnswer(h, MiniGamePauseScreen::kRestartPosition);
    EXPECT_EQ(game->getScore(), 60);
    EXPECT_EQ(game->getFirstFlipped(), -1);
    EXPECT_EQ(game->getSecondFlipped(), -1);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_STARTING);
    EXPECT_FALSE(game->isTouchEnabled());
    // The restart deals afresh with each card face down, including the two that were up when the
    // menu opened.
    for (int v : game->getCards())
        EXPECT_LT(v, 100);
    // Long after the old move's wait would have ended, nothing of it shows up.
    h.advance(MGRoundScreen::kCountdownSeconds);
    for (int v : game->getCards())
        EXPECT_LT(v, 100);
    EXPECT_EQ(game->getScore(), 60);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    // A full round on the new deal ends at 60 - 8 = 52, so the dropped move has not cost a point.
    playMemoryMoves(h, game, 8);
    EXPECT_EQ(game->getScore(), 52);
}

TEST(MGMatchCardTest, QuitNeverPostsNorWritesAHighScore) {
    for (ROUND_KIND kind : {PRACTICE_ROUND, UNLOCK_ROUND, COIN_ROUND}) {
        SCOPED_TRACE(int(kind));
        GameHarness h;
        AskingScreen* asker = nullptr;
        int posts = 0;
        int token = 0;
        NotificationCenter::instance().addObserver(&token, NOTIFICATION_ITEM_UNLOCKED,
                                                   [&](Integer*) { ++posts; });
        MGMatchCardScreen* game = startMemoryRound(h, kind, &asker);
        ASSERT_NE(game, nullptr);
        auto [a, b] = findPair(game);
        // One pair is played first, so quitting throws away a round with a score of 59 and not an
        // untouched one.
        playMove(h, game, a, b);
        h.log().clear();
        pauseAndAnswer(h, MiniGamePauseScreen::kQuitPosition);
        EXPECT_EQ(posts, 0);
        // Both places are checked: the key was never written to the store, and the value in memory
        // is still 0.
        EXPECT_EQ(h.store().getInt("MINIGAMEHIGHSCORE1", -1), -1);
        EXPECT_EQ(g_HighScore[1], 0);
        std::string below = kind == COIN_ROUND ? "AddCoinScreen" : "MiniGameScreen";
        EXPECT_EQ(stack(h).back(), below);
        // Compares two truth values, so it also checks that the call is missing for the other two
        // kinds. The log was cleared before the pause, which leaves just the calls made since
        // then.
        EXPECT_EQ(h.log().contains("hideAdBanner"), kind == COIN_ROUND);
        EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_PAUSE_FEEDBACK), 0);
        // The counter and the token belong to this pass of the loop, so the observer must go
        // before they do.
        NotificationCenter::instance().removeAllObservers(&token);
    }
}

TEST(MGMatchCardTest, DestroyedWhileRegisteredForPauseFeedbackGetsNothing) {
    GameHarness h;
    MGMatchCardScreen* game = pushMemoryGame(h);
    ASSERT_NE(game, nullptr);
    // Shows that the screen did register; without this the count of 0 further down would prove
    // nothing.
    EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_PAUSE_FEEDBACK), 1);
    // Left by a way that never says goodbye: the scene is simply popped and destroyed.
    Director::instance().popScene();
    // Gives the pop time to take effect and the screen to be destroyed, which is what must end the
    // registration here.
    h.frames(2);
    EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_PAUSE_FEEDBACK), 0);
    // A registration left behind would call into the destroyed screen at this point. With none,
    // the post reaches nobody and the stack stays as it is.
    NotificationCenter::instance().post(NOTIFICATION_PAUSE_FEEDBACK, Integer::create(2));
    h.frames(1);
    EXPECT_EQ(stack(h), std::vector<std::string>{"StartScreen"});
}
