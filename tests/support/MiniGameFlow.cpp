// SPDX-License-Identifier: MIT
#include "MiniGameFlow.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

using namespace engine;

// Plays a memory round inside the test process by tapping card positions and advancing the
// harness's time. playMemoryMoves checks the phase, asks a finder for two cards and hands them to
// playMove, over and over; tapOk and then tapDone leave the round. The finders read the cards
// afresh for every move, as earlier moves change which ones are left.
MGMatchCardScreen* startMemoryRound(GameHarness& h, ROUND_KIND kind, AskingScreen** asker) {
    return startRound<MGMatchCardScreen>(h, 2, kind, asker);
}

std::pair<int, int> findMiss(const MGMatchCardScreen* game) {
    const auto& cards = game->getCards();
    for (int a = 0; a < MGMatchCardScreen::kCardCount; ++a) {
        for (int b = a + 1; b < MGMatchCardScreen::kCardCount; ++b) {
            if (cards[a] < 100 && cards[b] < 100 && cards[a] != cards[b]) return {a, b};
        }
    }
    return {-1, -1};
}

std::pair<int, int> findPair(const MGMatchCardScreen* game) {
    const auto& cards = game->getCards();
    for (int a = 0; a < MGMatchCardScreen::kCardCount; ++a) {
        for (int b = a + 1; b < MGMatchCardScreen::kCardCount; ++b) {
            // Testing cards[a] is enough here, since an equal cards[b] is below 100 too.
            if (cards[a] < 100 && cards[a] == cards[b]) return {a, b};
        }
    }
    return {-1, -1};
}

void playMove(GameHarness& h, MGMatchCardScreen* game, int a, int b) {
    // Compared before the taps can change what getCards holds; the result picks the wait below.
    bool pair = game->getCards()[a] == game->getCards()[b];
    Vec2 pa = MGMatchCardScreen::cardPosition(a), pb = MGMatchCardScreen::cardPosition(b);
    h.tap(pa.x, pa.y);
    h.tap(pb.x, pb.y);
    // Judged 0.61 s after the second tap; a miss frees its cards 1.1 s after that.
    h.advance(pair ? 0.65 : 1.75);
}

void playMemoryMoves(GameHarness& h, MGMatchCardScreen* game, int moves) {
    // For moves = 10 this makes two misses and the loop below the pairs; for 8 it makes none. A
    // failed ASSERT_GE leaves only this function, so the caller goes on.
    for (int m = 0; m < moves - 8 && game->getPhase() == MGRoundScreen::ROUND_PLAYING; ++m) {
        auto [a, b] = findMiss(game);
        ASSERT_GE(a, 0);
        playMove(h, game, a, b);
    }
    while (game->getPhase() == MGRoundScreen::ROUND_PLAYING) {
        auto [a, b] = findPair(game);
        ASSERT_GE(a, 0);
        playMove(h, game, a, b);
    }
}

void tapOk(GameHarness& h) {
    h.advance(0.5); // the game-over picture's menu takes no tap in its first 400 ms
    h.tap(MGRoundScreen::kGameOverOk.x, MGRoundScreen::kGameOverOk.y);
    settle(h);
}

void tapDone(GameHarness& h) {
    h.tap(MGRoundScreen::kDone.x, MGRoundScreen::kDone.y);
    settle(h);
}
