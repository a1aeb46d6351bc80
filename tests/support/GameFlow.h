// SPDX-License-Identifier: MIT
// The ways into the game's screens that most tests share, through the real screens and taps, so
// that a new station's or game's tests start where they matter:
//   StationScreen* s = intoStation(h, STATION_WAX);
//   auto* game = startRound<MGMatchCardScreen>(h, 2, COIN_ROUND);
//   tapMenu(h, AddCoinScreen::coinButtonPosition(2));
#pragma once

#include "GameHarness.h"
#include "MiniGame/MGRoundScreen.h"
#include "Stations/StationScreen.h"
#include "engine/Base.h"
#include "engine/Nodes.h"

#include <gtest/gtest.h>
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

    void describe(Json& d) const override { d["class"] = "AskingScreen"; }
    std::string describeClass() const override { return "AskingScreen"; }
};

// Pushes an asking screen over the title (without a fade) and shows it; returns it.
AskingScreen* pushAskingScreen(GameHarness& h);

// Lets fades and the menus' guard against a second tap pass (1 s).
void settle(GameHarness& h);

// Taps a menu button at p, then lets the screen it leads to settle.
void tapMenu(GameHarness& h, engine::Vec2 p);

// Station n (STATION_WAX...) pushed over the title without a fade, in g_currentHall's hall
// (hall 1 when none was entered yet), and shown; null (with a test failure) when
// there is no such station.
StationScreen* intoStation(GameHarness& h, int station);

enum ROUND_KIND { PRACTICE_ROUND, UNLOCK_ROUND, COIN_ROUND };

// Plays into a round of game `number` (1..8) of the kind through the real screens: practice from
// the title's Mini-game button and the picker, unlock from an asking screen's locked item and the
// picker, coin from its coin bar and the coin screen; then the tip screen's Play and the round's
// own start (the countdown). Returns the round once play has begun, or null (with a test failure).
MGRoundScreen* startRoundScreen(GameHarness& h, int number, ROUND_KIND kind, AskingScreen** asker = nullptr);

template <class Game>
Game* startRound(GameHarness& h, int number, ROUND_KIND kind, AskingScreen** asker = nullptr) {
    MGRoundScreen* round = startRoundScreen(h, number, kind, asker);
    auto* game = dynamic_cast<Game*>(round);
    if (round && !game) ADD_FAILURE() << "game " << number << " is not the class asked for";
    return game;
}
