// SPDX-License-Identifier: MIT
// The sorting game played through the real screens: the boxes a round starts with and the ones
// the score opens, which touches throw, and what right and wrong throws do.
#include "GameState.h"
#include "MiniGame/MGSortScreen.h"
#include "support/GameFlow.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace engine;

namespace {

// Rounds are asked for by game number, which counts from 1, while kIndex counts from 0. The result
// may be null, so each test asserts on it before use.
MGSortScreen* startSortRound(GameHarness& h, ROUND_KIND kind = PRACTICE_ROUND) {
    return startRound<MGSortScreen>(h, MGSortScreen::kIndex + 1, kind);
}

// The side (0 left, 1 right) whose shown boxes hold the lowest object's kind.
int rightSide(const MGSortScreen* game) {
    // The front of the queue is the lowest object. Boxes alternate sides, 0 and 2 left, 1 and 3
    // right, so the index's parity is the side. Hidden boxes are searched too, which does no harm
    // as long as the four kinds differ.
    int kind = game->getQueueKinds().front();
    for (int i = 0; i < MGSortScreen::kBoxCount; ++i)
        if (game->getBoxKinds()[i] == kind) return i % 2;
    return -1;
}

// One swipe: press in the column, move to x, release.
void swipe(GameHarness& h, float fromX, float toX) {
    h.press(fromX, 500);
    // The move is what throws. The release only ends the touch, so that the next swipe begins with
    // a fresh press.
    h.move(toX, 500);
    h.release(toX, 500);
}

void throwRight(GameHarness& h, const MGSortScreen* game) {
    // The column stands at x 400, so 300 and 500 lie 100 to either side, well past the dead band
    // that still holds at 351 and 449. The side is worked out anew on each call, because a right
    // throw changes the lowest object.
    swipe(h, 400, rightSide(game) == 0 ? 300 : 500);
}

void throwWrong(GameHarness& h, const MGSortScreen* game) {
    swipe(h, 400, rightSide(game) == 0 ? 500 : 300);
}

} // namespace

TEST(MGSortTest, ARoundStartsWithTheTwoBottomBoxesAndObjectsOfTheirKinds) {
    GameHarness h;
    MGSortScreen* game = startSortRound(h);
    ASSERT_NE(game, nullptr);
    const auto& kinds = game->getBoxKinds();
    // A set drops duplicates, so four entries mean four different kinds. rightSide needs this:
    // with a shared kind it would stop at the first match.
    EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 4u) << "the four boxes show different kinds";
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(kinds[i], 0);
        EXPECT_LT(kinds[i], 8);
        EXPECT_EQ(game->boxSprite(i)->isVisible(), i < 2) << "box " << i;
        EXPECT_EQ(game->boxLabel(i)->isVisible(), i < 2) << "label " << i;
        EXPECT_EQ(game->boxLabel(i)->getPosition(), MGSortScreen::labelPosition(i));
    }
    ASSERT_EQ(game->getQueueKinds().size(), 4u);
    for (int j = 0; j < 4; ++j) {
        int k = game->getQueueKinds()[j];
        EXPECT_TRUE(k == kinds[0] || k == kinds[1]) << "slot " << j;
        EXPECT_EQ(game->queueSprite(j)->getPosition(), MGSortScreen::slotPosition(j));
    }
    Json d = h.describe();
    EXPECT_EQ(d["boxes"].size(), 4u);
    EXPECT_EQ(d["boxes"][2]["shown"], false);
    EXPECT_EQ(d["column"][0]["kind"], game->getQueueKinds().front());
}

TEST(MGSortTest, OnlyTouchesBeginningNearTheColumnThrowAndOnlyPastTheThresholds) {
    struct Case {
        float from, to;
        bool claimed, thrown;
    } cases[] = {
        {290, 200, false, false}, // 110 left of the column
        {505, 600, false, false}, // 105 right of it
        {301, 200, true, true},   {499, 600, true, true},
        {400, 449, true, false},  {400, 351, true, false}, // inside the dead band
        {460, 470, true, true}, // the finger's present x counts, not the distance moved
    };
    for (const Case& c : cases) {
        // A new round for each case keeps an earlier throw or blink from counting in the next one.
        GameHarness h;
        MGSortScreen* game = startSortRound(h);
        ASSERT_NE(game, nullptr);
        Sprite* lowest = game->queueSprite(0);
        h.press(c.from, 500);
        EXPECT_EQ(game->isTouchPending(), c.claimed) << c.from;
        h.move(c.to, 500);
        // The case does not know which side is right. A right throw puts another sprite in slot 0,
        // a wrong one leaves the sprite there blinking, so either sign counts as thrown.
        bool thrown = game->queueSprite(0) != lowest;
        bool blinked = lowest->getOpacity() < 255 || lowest->getNumberOfRunningActions() > 0;
        EXPECT_EQ(thrown || blinked, c.thrown) << c.from << " -> " << c.to;
        h.release(c.to, 500);
    }
}

TEST(MGSortTest, OneTouchThrowsAtMostOnce) {
    GameHarness h;
    MGSortScreen* game = startSortRound(h);
    ASSERT_NE(game, nullptr);
    int side = rightSide(game);
    // After the first throw a new object is lowest, and its box is either on the out side or on
    // the back side. The moves below visit both, so a touch that could throw again would score a
    // second point.
    float out = side == 0 ? 300 : 500, back = side == 0 ? 500 : 300;
    h.press(400, 500);
    h.move(out, 500);
    EXPECT_EQ(game->getScore(), 1);
    h.move(400, 500);
    h.move(out, 500);
    h.move(back, 500);
    h.release(back, 500);
    EXPECT_EQ(game->getScore(), 1);
}

TEST(MGSortTest, AWrongThrowBlinksTheObjectAndLeavesTheScore) {
    GameHarness h;
    MGSortScreen* game = startSortRound(h);
    ASSERT_NE(game, nullptr);
    Sprite* lowest = game->queueSprite(0);
    // This is a copy, taken before the throw. A reference would compare the queue with itself.
    auto kinds = game->getQueueKinds();
    throwWrong(h, game);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->queueSprite(0), lowest);
    EXPECT_EQ(game->getQueueKinds(), kinds);
    EXPECT_LT(lowest->getOpacity(), 255) << "blinking";
    h.advance(0.5);
    EXPECT_EQ(lowest->getOpacity(), 255);
    EXPECT_EQ(lowest->getPosition(), MGSortScreen::slotPosition(0));
}

TEST(MGSortTest, TwoQuickRightThrowsEachTakeTheNextObjectAndTheColumnSettles) {
    GameHarness h;
    MGSortScreen* game = startSortRound(h);
    ASSERT_NE(game, nullptr);
    // Copied so that kinds[1] and kinds[2] still mean the queue as it stood at the start, after
    // the real one has moved on.
    auto kinds = game->getQueueKinds();
    throwRight(h, game); // two frames of the 0.3 s slide pass before the next throw
    EXPECT_EQ(game->getQueueKinds().front(), kinds[1]);
    throwRight(h, game);
    EXPECT_EQ(game->getScore(), 2);
    EXPECT_EQ(game->getQueueKinds().front(), kinds[2]);
    h.advance(0.4);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(game->queueSprite(j)->getPosition(), MGSortScreen::slotPosition(j)) << j;
}

TEST(MGSortTest, TheTenthAndTwentiethPointsOpenTheTopBoxesAndTheirKindsFollow) {
    GameHarness h;
    MGSortScreen* game = startSortRound(h);
    ASSERT_NE(game, nullptr);
    const auto& boxes = game->getBoxKinds();
    std::set<int> entered;
    for (int s = 1; s <= 40; ++s) {
        throwRight(h, game);
        // This outlasts the 0.3 s slide, so each throw starts from a settled column.
        h.advance(0.35);
        ASSERT_EQ(game->getScore(), s);
        EXPECT_EQ(game->boxSprite(2)->isVisible(), s >= 10) << s;
        EXPECT_EQ(game->boxLabel(2)->isVisible(), s >= 10) << s;
        EXPECT_EQ(game->boxSprite(3)->isVisible(), s >= 20) << s;
        int newest = game->getQueueKinds().back();
        // The distance from the beginning is the box index. A kind found in no box gives 4.
        int box = int(std::find(boxes.begin(), boxes.end(), newest) - boxes.begin());
        EXPECT_LT(box, MGSortScreen::boxesInPlay(s)) << "a new object at score " << s;
        // Scores 20 to 40 give 21 new objects in which each of the four kinds has to turn up.
        if (s >= 20) entered.insert(box);
    }
    EXPECT_EQ(entered.size(), 4u) << "every box's kind keeps coming";
}
