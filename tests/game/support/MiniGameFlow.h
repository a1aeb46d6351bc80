// Helpers for the mini-game tests: a stand-in for the screens that ask for a round (a locked hall
// or item, a coin bar), the way into a memory round through the real picker, tip screen and coin
// screen, and a player that finds the pairs in a chosen number of moves.
#pragma once

#include "GameHarness.h"
#include "GameState.h"
#include "HostBridge.h"
#include "MiniGame/MGMatchCardScreen.h"
#include "ScreenDescription.h"
#include "engine/Nodes.h"

#include <vector>

// Registers for the answer the way a hall-selection screen, a station or a hall does, then pushes
// the screen that will answer. Keeps every answer it received.
class AskingScreen : public engine::Layer, public DescribesItself {
public:
    static engine::Ptr<AskingScreen> create() { return engine::make<AskingScreen>(); }
    ~AskingScreen() override;
    // A locked item tapped: register for "ITEM_UNLOCKED", set the unlock flag, push the picker.
    void askForUnlock();
    // The coin bar tapped: register for "COIN_UPDATE", push the coin-earning screen.
    void askForCoins();

    std::vector<int> unlockAnswers; // values of "ITEM_UNLOCKED" received
    int coinUpdates = 0;

    void describe(ScreenDescription& d) const override { d.add("class", "AskingScreen"); }
    std::string describeClass() const override { return "AskingScreen"; }
};

// Pushes an asking screen over the title (without a fade) and shows it; returns it.
AskingScreen* pushAskingScreen(GameHarness& h);

// Lets fades and the menu debounce pass.
void settle(GameHarness& h);

enum ROUND_KIND { PRACTICE_ROUND, UNLOCK_ROUND, COIN_ROUND };

// Plays into a memory round of the kind through the real screens: practice from the title's
// Mini-game button, unlock from an asking screen's locked item, coin from its coin bar (button 2).
// Returns the game once play has begun, or null (with a test failure).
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
