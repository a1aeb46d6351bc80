// SPDX-License-Identifier: MIT
// Helpers for the memory game's tests: the way into a memory round and a player that finds the
// pairs in a chosen number of moves.
#pragma once

#include "GameFlow.h"
#include "MiniGame/MGMatchCardScreen.h"

#include <utility>

// startRound<MGMatchCardScreen> for the memory game (number 2).
MGMatchCardScreen* startMemoryRound(GameHarness& h, ROUND_KIND kind, AskingScreen** asker = nullptr);

// Plays `moves` moves (8 or more): first moves - 8 misses, then the eight pairs. Stops early if
// the round ends.
void playMemoryMoves(GameHarness& h, MGMatchCardScreen* game, int moves);
// One move: turns cards a and b and waits until the cards can be tapped again.
void playMove(GameHarness& h, MGMatchCardScreen* game, int a, int b);
// Two face-down cards with different faces, or {-1, -1}.
std::pair<int, int> findMiss(const MGMatchCardScreen* game);
// Two face-down cards with the same face, or {-1, -1}.
std::pair<int, int> findPair(const MGMatchCardScreen* game);

// OK on the game-over picture, then Done on the result dialog.
void tapOk(GameHarness& h);
void tapDone(GameHarness& h);
