// SPDX-License-Identifier: MIT
// The mini-game table: the one place where a game is plugged in, one row per game. Index k = 0..7
// is the index into g_HighScore and the number in "MINIGAMEHIGHSCORE%d"; the game number that
// buttons and the tip screen use is k + 1. Each row holds the game's class name, its pictures for
// the picker and the tip screen, the factory of its scene, the coins a won coin round pays and the
// rules its rounds run by. A new game is its own files plus its row.
#pragma once

#include "GameState.h"
#include "engine/Base.h"
#include "engine/Nodes.h"

// How a round begins.
enum MG_START_FORM {
    MG_START_COUNTDOWN = 0,   // "3, 2, 1, go" over 5 s, then play
    MG_START_FIRST_TOUCH = 1, // a hint waits for the first touch
    MG_START_AT_ONCE = 2,     // play begins as the screen is built
};

// The clock picture and the time label in the head-up display.
enum MG_CLOCK {
    MG_CLOCK_SHOWN = 0,
    MG_CLOCK_HIDDEN = 1, // made, but not shown (games without a clock that keep the layout)
    MG_CLOCK_ABSENT = 2, // not made at all
};

// The colour of most games' score and time labels.
inline constexpr engine::Color3B MG_DISPLAY_COLOR{249, 91, 180};

// What a game's rounds share with every other game but set for themselves. Rows are written with
// designated initialisers and name only what differs from these defaults.
struct MGRoundRules {
    int index = 0;               // k
    const char* background = ""; // centred on the visible size
    int roundTime = 0;           // seconds given at the start of play; 0: no clock runs
    int target = 0;              // score a reporting round must reach
    MG_START_FORM start = MG_START_COUNTDOWN;
    MG_CLOCK clock = MG_CLOCK_SHOWN;
    float scorePictureX = 360; // "minigame_score.png" x
    int hudZ = 0;              // bars, pictures, labels and the pause menu
    int targetZ = 1;           // the target picture and label
    int pauseMenuZ = 0;
    int resultZ = 2;                                 // the game-over layer and the result dialog
    int countdownZ = 1;                              // the countdown sprite
    engine::Color3B displayColor = MG_DISPLAY_COLOR; // score and time labels
};

using MiniGameSceneFactory = engine::Ptr<engine::Scene> (*)();

struct MiniGameRow {
    const char* className = "";           // for logs and descriptions
    const char* button = "";              // the picker's button picture
    const char* tip = "";                 // the tip screen's picture
    const char* title = "";               // the tip screen's title ribbon
    MiniGameSceneFactory scene = nullptr; // builds the game's scene
    // Coins a won coin round of this game pays; the coin screen's button b starts game number b.
    int coinReward = 0;
    MGRoundRules rules;
};

// True for game numbers 1..8.
bool isMiniGameNumber(int number);
// The row of index k (0..7); index 0's for anything else, with a log line.
const MiniGameRow& miniGameRow(int k);
// The rules of index k (0..7); index 0's for anything else, with a log line.
const MGRoundRules& miniGameRules(int k);
// The factory of game number 1..8, or null for any other number.
MiniGameSceneFactory miniGameSceneFactory(int number);
