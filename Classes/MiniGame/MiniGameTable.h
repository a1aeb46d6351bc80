// The mini-game table: the one place where a game is plugged in, one row per game. Index k = 0..7
// is the index into g_HighScore and the number in "MINIGAMEHIGHSCORE%d"; the game number that
// buttons and the tip screen use is k + 1. Each row holds the game's class name, its pictures for
// the picker and the tip screen, the factory of its scene (null while the game is not built yet:
// the tip screen's Play logs and does nothing) and the rules its rounds run by. A new game is its
// own files plus its factory in its row.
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

// What a game's rounds share with every other game but set for themselves.
struct MGRoundRules {
    int index;              // k
    const char* background; // centred on the visible size
    int roundTime;          // seconds given at the start of play; 0: no clock runs
    int target;             // score a reporting round must reach
    MG_START_FORM start;
    MG_CLOCK clock;
    float scorePictureX; // "minigame_score.png" x
    int hudZ;            // bars, pictures, labels and the pause menu
    int targetZ;         // the target picture and label
    int pauseMenuZ;
    int resultZ;                  // the game-over layer and the result dialog
    int countdownZ;               // the countdown sprite
    engine::Color3B displayColor; // score and time labels
};

using MiniGameSceneFactory = engine::Ptr<engine::Scene> (*)();

struct MiniGameRow {
    const char* className;      // for logs and descriptions
    const char* button;         // the picker's button picture
    const char* tip;            // the tip screen's picture
    const char* title;          // the tip screen's title ribbon
    MiniGameSceneFactory scene; // null until the game is built
    MGRoundRules rules;
};

// True for game numbers 1..8.
bool isMiniGameNumber(int number);
// The row of index k (0..7); index 0's for anything else, with a log line.
const MiniGameRow& miniGameRow(int k);
// The rules of index k (0..7); index 0's for anything else, with a log line.
const MGRoundRules& miniGameRules(int k);
// The factory of game number 1..8, or null while that game is not built (or for other numbers).
MiniGameSceneFactory miniGameSceneFactory(int number);
