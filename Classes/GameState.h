// SPDX-License-Identifier: MIT
// The whole game state: the process-wide globals, the item-category table, the settings keys
// with their defaults, the four notifications, and the coin and experience rules that every
// screen calls. Every writer below changes the global first and then writes its key to the
// settings store at once; there is no save on exit.
#pragma once

#include "engine/Settings.h"

#include <array>
#include <string>

// ---------------------------------------------------------------------------------------------
// Sizes of the tables
// ---------------------------------------------------------------------------------------------

inline constexpr int HALL_COUNT = 4;
inline constexpr int ITEM_CATEGORY_COUNT = 40;
inline constexpr int FLAGS_PER_CATEGORY = 3; // items 2, 3 and 4 of a category
inline constexpr int MINIGAME_COUNT = 8;

// ---------------------------------------------------------------------------------------------
// Globals (main loop only)
// ---------------------------------------------------------------------------------------------

extern int g_nCoin;                   // coin balance, never negative ("COIN")
extern int g_nExperience;             // experience points ("EXPERIENCE")
extern int g_currentHall;             // hall 1..4 last entered from hall selection; 0 at start
extern bool g_openedHall[HALL_COUNT]; // "OPENEDHALL%d"
extern bool g_opendItems[ITEM_CATEGORY_COUNT * FLAGS_PER_CATEGORY]; // "OPENEDITEM%d%d", c*3+g
extern int g_HighScore[MINIGAME_COUNT];                             // "MINIGAMEHIGHSCORE%d"
extern bool g_isGameForCoin;   // the mini-game was started from the coin-earning screen
extern bool g_isGameForUnlock; // a won round posts "ITEM_UNLOCKED"
extern int g_hallChair;        // sofa item number ("HALLCHAIR")
extern int g_hallTable;        // table item number ("HALLTABLE")
extern int g_hallBench;        // bench item number ("HALLBENCH")
extern int g_mgTopEdge;        // y of the mini-games' top band, 1180, never changed
extern int g_filecount;        // number of the next saved picture: 0, 1, 2, 0, ...

// Puts every global back to its value at process start (before loading). The program starts
// with these values anyway; tests that boot the game several times in one process call it.
void resetGlobalsToProcessStart();

// ---------------------------------------------------------------------------------------------
// Item categories
// ---------------------------------------------------------------------------------------------

// Indexed by category number 0..39. Category 16 has no items (empty prefix, count 0).
extern const std::array<const char*, ITEM_CATEGORY_COUNT> strFileNamePrefix;
extern const std::array<int, ITEM_CATEGORY_COUNT> itemCount;

// Each station's tool index t maps onto category base + t.
inline constexpr int CATEGORY_BASE_NAIL = 0;
inline constexpr int CATEGORY_BASE_WAX = 11;
inline constexpr int CATEGORY_BASE_EYE = 15;
inline constexpr int CATEGORY_BASE_SPA = 21;
inline constexpr int CATEGORY_BASE_LIPSTICK = 25;
inline constexpr int CATEGORY_BASE_HAIRCOLOR = 30;
inline constexpr int CATEGORY_BASE_DRESS = 32;
inline constexpr int CATEGORY_BASE_HALL = 37; // 37 bench, 38 sofa, 39 table
inline constexpr int CATEGORY_HALL_BENCH = 37;
inline constexpr int CATEGORY_HALL_SOFA = 38;
inline constexpr int CATEGORY_HALL_TABLE = 39;

// The kind of item n, fixed by its number alone. The values are those of the item button's
// NSPMI_TYPE (free 0, won by a mini-game 1, priced 2), so a cast converts between them.
enum ITEM_KIND { ITEM_KIND_FREE = 0, ITEM_KIND_UNLOCK = 1, ITEM_KIND_COIN = 2 };
ITEM_KIND itemKind(int itemNumber);
inline constexpr int ITEM_PRICE = 4; // coins charged on every use of a priced item

// Index into g_opendItems of the flag that opens item n (2..4) of category c: c*3 + n-2.
int openedItemIndex(int category, int itemNumber);
// True when item n of category c may be used now: free and priced items always, items 2..4
// when their flag is set. Out-of-range numbers are never usable.
bool isItemOpen(int category, int itemNumber);

// ---------------------------------------------------------------------------------------------
// Settings keys and their defaults
// ---------------------------------------------------------------------------------------------

inline constexpr const char* KEY_OPENED_HALL_FORMAT = "OPENEDHALL%d"; // d = 0..3
inline constexpr const char* KEY_EXPERIENCE = "EXPERIENCE";
inline constexpr const char* KEY_COIN = "COIN";
inline constexpr const char* KEY_OPENED_ITEM_FORMAT = "OPENEDITEM%d%d";     // category, flag
inline constexpr const char* KEY_HIGH_SCORE_FORMAT = "MINIGAMEHIGHSCORE%d"; // k = 0..7
inline constexpr const char* KEY_HALL_CHAIR = "HALLCHAIR";
inline constexpr const char* KEY_HALL_TABLE = "HALLTABLE";
inline constexpr const char* KEY_HALL_BENCH = "HALLBENCH";

std::string openedHallKey(int d);                  // "OPENEDHALL0".."OPENEDHALL3"
std::string openedItemKey(int category, int flag); // category 11 flag 2: "OPENEDITEM112"
std::string highScoreKey(int k);                   // "MINIGAMEHIGHSCORE0".."7"

inline constexpr bool defaultOpenedHall(int d) {
    return d == 0;
}
inline constexpr bool defaultOpenedItem(int flag) {
    return flag == 0;
}
inline constexpr int DEFAULT_EXPERIENCE = 0;
inline constexpr int DEFAULT_COIN = 0;
inline constexpr int DEFAULT_HIGH_SCORE = 0;
inline constexpr int DEFAULT_HALL_FURNITURE = 1;

// The most coins and experience the game keeps: five digits is what the coin bar shows, and
// that much experience is a level the level bar's star still shows. Adding stops there.
inline constexpr int MAX_COIN = 99999;
inline constexpr int MAX_EXPERIENCE = 99999;

// Reads every key into its global in this order: OPENEDHALL0..3, EXPERIENCE, COIN,
// OPENEDITEM c g (c outer, g inner), MINIGAMEHIGHSCORE0..7, HALLCHAIR, HALLTABLE, HALLBENCH.
// Values that the game could never have written are replaced by their default with one log
// line naming the key: anything but an integer in the int range, a flag other than 0 or 1,
// negative coins, experience or scores, a furniture number outside its category. Coins and
// experience above their maximum load as the maximum (also with a log line). So a damaged
// store cannot make a screen load a picture that does not exist or index past a table, and
// nothing is converted silently. Called only by StartScreen::LoadUserDefaults().
void loadSavedProgress();

// What is wrong with a value stored under one of the game's keys, by the same rules: "" when the
// game could have written it (or the key is none of the game's), else the reason. Coins and
// experience above their maximum count as wrong here: a file brought in from outside must hold
// only what the game writes.
std::string problemWithSavedValue(const std::string& key, const engine::SettingsStore::Stored& stored);

// ---------------------------------------------------------------------------------------------
// Notifications (names are literals; the payload, if any, is a boxed integer)
// ---------------------------------------------------------------------------------------------

inline constexpr const char* NOTIFICATION_COIN_UPDATE = "COIN_UPDATE";
inline constexpr const char* NOTIFICATION_ITEM_UNLOCKED = "ITEM_UNLOCKED"; // 1 won, 0 picker closed
inline constexpr const char* NOTIFICATION_HALL_UPDATE = "HALL_UPDATE";
inline constexpr const char* NOTIFICATION_PAUSE_FEEDBACK = "PAUSE_FEEDBACK"; // 1 continue, 2 restart, 3 quit

// ---------------------------------------------------------------------------------------------
// Coin and experience rules, and the other writers. Each writes its keys at once; a step that
// writes several keys writes them in one engine::SettingsStore::Batch, so that a kill or a full
// disk keeps all of them or none. Coins and experience saturate at their maximum.
// ---------------------------------------------------------------------------------------------

// Next on a makeover station: experience +1 ("EXPERIENCE" written), then coins +5 ("COIN"),
// both in one transaction.
inline constexpr int MAKEOVER_EXPERIENCE = 1;
inline constexpr int MAKEOVER_COINS = 5;
void finishMakeover();

// Test seam, off in normal runs: when armed (the program arms it at start from the environment
// variable SALON_TEST_KILL_BETWEEN_PAY_KEYS), finishMakeover kills its own process with SIGKILL
// right after writing "EXPERIENCE" and before "COIN", so a test can prove that the pay is kept
// whole or not at all.
inline constexpr const char* TEST_KILL_BETWEEN_PAY_KEYS_ENV = "SALON_TEST_KILL_BETWEEN_PAY_KEYS";
void armKillBetweenPayKeysForTests(bool armed);

// One use of a priced item: coins -4. Below 0 the balance becomes 0 (the coins held are lost),
// "COIN" is written and false is returned: the item must not be applied. Otherwise "COIN" is
// written and true is returned. The caller shows g_nCoin in its coin bar either way.
bool chargePricedItem();

// Reward of a coin round started by coin button b (1..8): the coinReward of game number b's row
// (4 for 1-3, 5 for 4-6, 6 for 7-8); 0 for any other b.
int coinRoundReward(int button);
// A coin round won: adds the reward to g_nCoin (up to MAX_COIN) and writes "COIN".
void creditCoinRound(int button);

// A mini-game won for hall h (1..4): element h-1 set and "OPENEDHALL%d" (h-1) written as true.
void openHall(int hall);
// A mini-game won for item n (2..4) of category c: its flag set and "OPENEDITEM%d%d" written.
void openItem(int category, int itemNumber);
// Hall furnishing applied a bench, sofa or table item: the global and its key.
void setHallBench(int itemNumber);
void setHallChair(int itemNumber);
void setHallTable(int itemNumber);

// A round of mini-game k (0..7) ended: keeps and writes the score when it beats the stored
// one. Returns true when it was a new high score.
bool recordHighScore(int k, int score);
