// SPDX-License-Identifier: MIT
#include "GameState.h"

#include "MiniGame/MiniGameTable.h"
#include "engine/Base.h"
#include "engine/Settings.h"

#include <array>
#include <climits>
#include <csignal>

// Holds the player's progress in plain globals and mirrors the lasting part of it in the settings
// store. loadSavedProgress fills the globals from the store, replacing damaged values; until it
// runs they hold the values given here. After that the functions that pay, charge, open or record
// change the global first and then write the same value under its key. Code that assigns a global
// directly changes nothing on disk.
int g_nCoin = 0;
int g_nExperience = 0;
int g_currentHall = 0;
bool g_openedHall[HALL_COUNT] = {true, false, false, false};
// One flat row of flags, a block of FLAGS_PER_CATEGORY for each category; openedItemIndex gives
// the place of an item.
bool g_opendItems[ITEM_CATEGORY_COUNT * FLAGS_PER_CATEGORY] = {};
int g_HighScore[MINIGAME_COUNT] = {};
bool g_isGameForCoin = false;
bool g_isGameForUnlock = false;
int g_hallChair = 1;
int g_hallTable = 1;
int g_hallBench = 1;
int g_mgTopEdge = 1180;
int g_filecount = 0;

namespace {
// The position in this list is the item category number, and the counts below use the same order.
constexpr auto kFileNamePrefixes = std::to_array<const char*>({
    "nailsalon_nailtype",
    "nailsalon_butterfly",
    "nailsalon_ring",
    "nailsalon_bracelet",
    "nailpolish",
    "nailpolishline",
    "nailsalon_texture",
    "nailsalon_transparent",
    "nailsalon_sticker",
    "nailsalon_bear",
    "nailsalon_fimos",
    "waxsalon_soaptool",
    "waxsalon_knife",
    "waxsalon_shampootool",
    "waxsalon_tape",
    "eye_tweezer",
    "",
    "eye_eyelash",
    "eye_eyeliner",
    "eye_eyeshadow",
    "eye_eyetool",
    "spa_bowl",
    "spa_towel",
    "spa_spotremover",
    "spa_nose",
    "lipstick_paper",
    "lipstick_tape",
    "lipstick_spotremover",
    "lipstick_lipstick",
    "lipstick_light",
    "haircolor_style",
    "haircolor_tool",
    "dress_dress",
    "dress_shoes",
    "dress_necklace",
    "dress_earing",
    "dress_bracelet",
    "hall_bench",
    "hall_sofa",
    "hall_table",
});
// The array takes its size from the list, so a forgotten or extra row stops the build. Two swapped
// rows would still compile.
static_assert(kFileNamePrefixes.size() == ITEM_CATEGORY_COUNT, "one picture prefix per item category");

// Category 16 has no items, so isItemOpen refuses every item number there.
constexpr auto kItemCounts = std::to_array<int>({
    8, 8, 8, 8, 11, 11, 8, 8, 8, 8, 8, // nail 0-10
    4, 4, 4, 4,                        // wax 11-14
    4, 0, 7, 7, 7,  9,                 // eye make-up 15-20
    4, 4, 4, 4,                        // spa 21-24
    4, 4, 4, 7, 7,                     // lipstick 25-29
    7, 4,                              // hair colour 30-31
    7, 6, 6, 6, 6,                     // dress-up 32-36
    4, 5, 5,                           // hall bench, sofa, table 37-39
});
static_assert(kItemCounts.size() == ITEM_CATEGORY_COUNT, "one item count per item category");
} // namespace

const std::array<const char*, ITEM_CATEGORY_COUNT> strFileNamePrefix = kFileNamePrefixes;
const std::array<int, ITEM_CATEGORY_COUNT> itemCount = kItemCounts;

// Touches only the globals, not the store, so loadSavedProgress can bring the saved values back
// afterwards. A global added above needs its starting value here too.
void resetGlobalsToProcessStart() {
    g_nCoin = 0;
    g_nExperience = 0;
    g_currentHall = 0;
    for (int d = 0; d < HALL_COUNT; ++d)
        g_openedHall[d] = defaultOpenedHall(d);
    for (bool& flag : g_opendItems)
        flag = false;
    for (int& score : g_HighScore)
        score = 0;
    g_isGameForCoin = false;
    g_isGameForUnlock = false;
    g_hallChair = g_hallTable = g_hallBench = 1;
    g_mgTopEdge = 1180;
    g_filecount = 0;
}

// The kind follows from the number alone: 1 is free, 2 to 4 are won, 5 and up are priced. The
// number is not checked against the category's item count; isItemOpen does that.
ITEM_KIND itemKind(int itemNumber) {
    if (itemNumber >= 5) return ITEM_KIND_COIN;
    if (itemNumber >= 2) return ITEM_KIND_UNLOCK;
    return ITEM_KIND_FREE;
}

// Item 2 has flag 0 and item 4 has flag 2. Only for items of the UNLOCK kind: item 1 would give -1
// and land in the block of the category before.
int openedItemIndex(int category, int itemNumber) {
    return category * FLAGS_PER_CATEGORY + (itemNumber - 2);
}

// Priced items count as open, since they are paid for on use. The category is checked first
// because it indexes itemCount on the next line.
bool isItemOpen(int category, int itemNumber) {
    if (category < 0 || category >= ITEM_CATEGORY_COUNT) return false;
    if (itemNumber < 1 || itemNumber > itemCount[category]) return false;
    if (itemKind(itemNumber) != ITEM_KIND_UNLOCK) return true;
    return g_opendItems[openedItemIndex(category, itemNumber)];
}

namespace {

engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}

bool killBetweenPayKeys = false;

// Adds to coins or experience without passing the maximum (the amounts are never negative).
int addSaturating(int value, int amount, int maximum) {
    // Compares before adding, so the sum cannot overflow an int. With a maximum of 100, 95 plus 10
    // gives 100, because 95 >= 90.
    return value >= maximum - amount ? maximum : value + amount;
}

// The stored integer when it is one the int keys can hold; otherwise the key's default, with
// the one log line that names it. Absent keys give the default silently.
bool readStoredInt(const std::string& key, int fallback, int* out) {
    const auto stored = store().lookup(key);
    using Kind = engine::SettingsStore::Stored::Kind;
    if (stored.kind == Kind::ABSENT) {
        *out = fallback;
        return false;
    }
    // The range is tested on the stored integer before the cast, which would otherwise change a
    // number too big for an int.
    if (stored.kind == Kind::INTEGER && stored.integer >= INT_MIN && stored.integer <= INT_MAX) {
        *out = int(stored.integer);
        return true;
    }
    const std::string shown = stored.kind == Kind::INTEGER ? std::to_string(stored.integer) : stored.text;
    engine::log("settings: %s=%s is not an integer in range; using %d", key.c_str(), shown.c_str(), fallback);
    *out = fallback;
    return false;
}

bool loadFlag(const std::string& key, bool fallback) {
    int value = 0;
    // False means that the value was absent or already logged, so the fallback is returned without
    // a second log line.
    if (!readStoredInt(key, fallback ? 1 : 0, &value)) return fallback;
    // Strictly 0 or 1: a stored 2 is treated as damage, not as true.
    if (value == 0 || value == 1) return value == 1;
    engine::log("settings: %s=%d is not a flag (0 or 1); using %s", key.c_str(), value,
                fallback ? "true" : "false");
    return fallback;
}

// Coins, experience and scores: never negative; above `maximum` they load as the maximum.
int loadCount(const std::string& key, int fallback, int maximum = INT_MAX) {
    int value = 0;
    // On false, value already holds the fallback.
    if (!readStoredInt(key, fallback, &value)) return value;
    if (value < 0) {
        engine::log("settings: %s=%d is negative; using %d", key.c_str(), value, fallback);
        return fallback;
    }
    // Too large a number keeps the maximum rather than dropping to the fallback, so a rich player
    // stays rich.
    if (value > maximum) {
        engine::log("settings: %s=%d is more than the game keeps; using %d", key.c_str(), value, maximum);
        return maximum;
    }
    return value;
}

// A saved furniture number must name an item of its category; anything else is a damaged
// store and gives the default furniture.
int loadFurniture(const char* key, int category) {
    int value = 0;
    if (!readStoredInt(key, DEFAULT_HALL_FURNITURE, &value)) return value;
    if (value >= 1 && value <= itemCount[category]) return value;
    engine::log("settings: %s=%d is not an item of \"%s\" (1 to %d); using %d", key, value,
                strFileNamePrefix[category], itemCount[category], DEFAULT_HALL_FURNITURE);
    return DEFAULT_HALL_FURNITURE;
}

} // namespace

std::string openedHallKey(int d) {
    return engine::format(KEY_OPENED_HALL_FORMAT, d);
}

std::string openedItemKey(int category, int flag) {
    return engine::format(KEY_OPENED_ITEM_FORMAT, category, flag);
}

std::string highScoreKey(int k) {
    return engine::format(KEY_HIGH_SCORE_FORMAT, k);
}

// Each key is judged by itself, so one damaged value costs only that value. Nothing is written
// back: the store keeps the damaged value until the game next saves that key.
void loadSavedProgress() {
    for (int d = 0; d < HALL_COUNT; ++d)
        g_openedHall[d] = loadFlag(openedHallKey(d), defaultOpenedHall(d));
    g_nExperience = loadCount(KEY_EXPERIENCE, DEFAULT_EXPERIENCE, MAX_EXPERIENCE);
    g_nCoin = loadCount(KEY_COIN, DEFAULT_COIN, MAX_COIN);
    for (int c = 0; c < ITEM_CATEGORY_COUNT; ++c)
        for (int g = 0; g < FLAGS_PER_CATEGORY; ++g)
            g_opendItems[c * FLAGS_PER_CATEGORY + g] = loadFlag(openedItemKey(c, g), defaultOpenedItem(g));
    for (int k = 0; k < MINIGAME_COUNT; ++k)
        g_HighScore[k] = loadCount(highScoreKey(k), DEFAULT_HIGH_SCORE);
    // The chair number names an item of the sofa category.
    g_hallChair = loadFurniture(KEY_HALL_CHAIR, CATEGORY_HALL_SOFA);
    g_hallTable = loadFurniture(KEY_HALL_TABLE, CATEGORY_HALL_TABLE);
    g_hallBench = loadFurniture(KEY_HALL_BENCH, CATEGORY_HALL_BENCH);
}

// Returns an empty string when the value is fine, absent, or an int under a key not listed here.
// It logs and changes nothing. The ranges must stay the same as those loadSavedProgress accepts.
std::string problemWithSavedValue(const std::string& key, const engine::SettingsStore::Stored& stored) {
    using Kind = engine::SettingsStore::Stored::Kind;
    const auto range = [&](int64_t low, int64_t high) -> std::string {
        if (stored.integer >= low && stored.integer <= high) return "";
        return "it holds " + std::to_string(stored.integer) + ", outside " + std::to_string(low) + " to " +
               std::to_string(high);
    };
    std::string problem;
    if (stored.kind == Kind::ABSENT) return "";
    if (stored.kind != Kind::INTEGER)
        problem = "it holds " + stored.text + ", which is not an integer";
    else if (stored.integer < INT_MIN || stored.integer > INT_MAX)
        problem = "it holds " + std::to_string(stored.integer) + ", past the range of an int";
    // A wrong type or size is reported whatever the key, before the key is looked up. Past this
    // point the value fits an int.
    if (!problem.empty()) return problem;
    for (int d = 0; d < HALL_COUNT; ++d)
        if (key == openedHallKey(d)) return range(0, 1);
    for (int c = 0; c < ITEM_CATEGORY_COUNT; ++c)
        for (int g = 0; g < FLAGS_PER_CATEGORY; ++g)
            if (key == openedItemKey(c, g)) return range(0, 1);
    for (int k = 0; k < MINIGAME_COUNT; ++k)
        if (key == highScoreKey(k)) return range(0, INT_MAX);
    if (key == KEY_EXPERIENCE) return range(0, MAX_EXPERIENCE);
    if (key == KEY_COIN) return range(0, MAX_COIN);
    if (key == KEY_HALL_CHAIR) return range(1, itemCount[CATEGORY_HALL_SOFA]);
    if (key == KEY_HALL_TABLE) return range(1, itemCount[CATEGORY_HALL_TABLE]);
    if (key == KEY_HALL_BENCH) return range(1, itemCount[CATEGORY_HALL_BENCH]);
    return "";
}

void armKillBetweenPayKeysForTests(bool armed) {
    killBetweenPayKeys = armed;
    if (armed) engine::log("test seam: a makeover's pay kills the program between its two keys");
}

void finishMakeover() {
    // Lives to the end of the function, so both keys are set inside one batch.
    engine::SettingsStore::Batch pay(store());
    g_nExperience = addSaturating(g_nExperience, MAKEOVER_EXPERIENCE, MAX_EXPERIENCE);
    store().setInt(KEY_EXPERIENCE, g_nExperience);
    // SIGKILL cannot be caught, so no destructor runs and the coins are not added.
    if (killBetweenPayKeys) std::raise(SIGKILL);
    g_nCoin = addSaturating(g_nCoin, MAKEOVER_COINS, MAX_COIN);
    store().setInt(KEY_COIN, g_nCoin);
}

// With a price of 10, 12 coins leave 2 and return true, and exactly 10 leave 0 and also return
// true; 7 give -3, which becomes 0, and return false. The new balance is saved either way.
bool chargePricedItem() {
    g_nCoin -= ITEM_PRICE;
    bool paid = g_nCoin >= 0;
    if (!paid) g_nCoin = 0; // the coins held are lost and the item is not applied
    store().setInt(KEY_COIN, g_nCoin);
    return paid;
}

// Buttons count from 1 and table rows from 0. The check comes first, so a button that is no
// mini-game earns 0 and reads no row.
int coinRoundReward(int button) {
    return isMiniGameNumber(button) ? miniGameRow(button - 1).coinReward : 0;
}

void creditCoinRound(int button) {
    g_nCoin = addSaturating(g_nCoin, coinRoundReward(button), MAX_COIN);
    store().setInt(KEY_COIN, g_nCoin);
}

// Halls count from 1 here, but the array and the keys count from 0: hall 2 sets g_openedHall[1].
void openHall(int hall) {
    if (hall < 1 || hall > HALL_COUNT) {
        engine::log("openHall: no hall %d", hall);
        return;
    }
    g_openedHall[hall - 1] = true;
    store().setBool(openedHallKey(hall - 1), true);
}

void openItem(int category, int itemNumber) {
    // The kind test also keeps the flag below within 0 to 2.
    if (category < 0 || category >= ITEM_CATEGORY_COUNT || itemKind(itemNumber) != ITEM_KIND_UNLOCK) {
        engine::log("openItem: item %d of category %d is not won by a mini-game", itemNumber, category);
        return;
    }
    // Must match openedItemIndex, through which isItemOpen reads the flag.
    int flag = itemNumber - 2;
    g_opendItems[category * FLAGS_PER_CATEGORY + flag] = true;
    store().setBool(openedItemKey(category, flag), true);
}

// The number is stored as given, so the caller must pass an item of the bench category.
// loadFurniture would turn a number outside it into the default at the next load.
void setHallBench(int itemNumber) {
    g_hallBench = itemNumber;
    store().setInt(KEY_HALL_BENCH, g_hallBench);
}

void setHallChair(int itemNumber) {
    g_hallChair = itemNumber;
    store().setInt(KEY_HALL_CHAIR, g_hallChair);
}

void setHallTable(int itemNumber) {
    g_hallTable = itemNumber;
    store().setInt(KEY_HALL_TABLE, g_hallTable);
}

// Returns true only when the score beat the old one and was saved; k counts from 0.
bool recordHighScore(int k, int score) {
    if (k < 0 || k >= MINIGAME_COUNT) {
        engine::log("recordHighScore: no mini-game %d", k);
        return false;
    }
    // A tie is no new record, and the store is left alone.
    if (score <= g_HighScore[k]) return false;
    g_HighScore[k] = score;
    store().setInt(highScoreKey(k), score);
    return true;
}
