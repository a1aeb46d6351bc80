// SPDX-License-Identifier: MIT
// Saved progress and the coin and experience rules, on a real settings store in a temporary
// directory (no graphics needed).
#include "GameState.h"

#include "engine/Base.h"
#include "engine/Settings.h"
#include "support/FaultyVfs.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace {

// The store is one instance for the process and the progress lives in globals, so each test gets
// its own directory and reset globals; otherwise values would leak from one test to the next.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // mkdtemp needs the six X's at the end and overwrites them in place, so the pattern must
        // be a writable string. Afterwards it holds the name of the new directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-state-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(store().open(dir));
        // Only resets, without loading: a test can first put values in the store and then call
        // loadSavedProgress() itself.
        resetGlobalsToProcessStart();
    }
    void TearDown() override {
        store().close();
        // With an error code remove_all does not throw, so a directory that cannot be deleted does
        // not fail the test. The store is closed first because its file lies in there.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::setLogToStderr(true);
    }
    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    // Loads again as a new process would: globals from their start values, then the store.
    void restart() {
        // Closing and reopening means that only what reached the file can come back. A failed
        // ASSERT in a helper like this one leaves the helper, not the test that called it.
        store().close();
        ASSERT_TRUE(store().open(dir));
        resetGlobalsToProcessStart();
        loadSavedProgress();
    }
    // Makes the store hold this one value, as another program (or a damaged file) might: any
    // SQL literal, written with the game's store closed.
    void storeOnly(const std::string& key, const std::string& literal) {
        store().close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir + "/" + engine::SettingsStore::kFileName).c_str(), &db), SQLITE_OK);
        // The literal is joined in as it stands, so the caller chooses its SQL type: 'lots' in
        // quotes is text, 2.5 a real and x'05' a blob. The DELETE leaves this key as the only one
        // stored.
        std::string sql =
            "DELETE FROM settings; INSERT INTO settings (key, value) VALUES ('" + key + "', " + literal + ")";
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
        // SQLite allocates the message, so its own free function must release it; after a success
        // the pointer is null, which sqlite3_free accepts.
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_TRUE(store().open(dir));
    }
    std::string dir;
};

} // namespace

TEST_F(GameStateTest, FreshStoreOpensHallOneAndItemTwoOfEveryCategory) {
    g_nCoin = 99; // whatever was there, loading replaces it
    loadSavedProgress();
    EXPECT_EQ(g_nCoin, 0);
    EXPECT_EQ(g_nExperience, 0);
    EXPECT_TRUE(g_openedHall[0]);
    EXPECT_FALSE(g_openedHall[1] || g_openedHall[2] || g_openedHall[3]);
    EXPECT_EQ(g_hallChair, 1);
    EXPECT_EQ(g_hallTable, 1);
    EXPECT_EQ(g_hallBench, 1);
    for (int k = 0; k < MINIGAME_COUNT; ++k)
        EXPECT_EQ(g_HighScore[k], 0);
    // Each category owns three flags in a row, for its items 2, 3 and 4. Only the first starts
    // open.
    for (int c = 0; c < ITEM_CATEGORY_COUNT; ++c) {
        SCOPED_TRACE("category " + std::to_string(c));
        EXPECT_TRUE(g_opendItems[c * 3 + 0]);
        EXPECT_FALSE(g_opendItems[c * 3 + 1]);
        EXPECT_FALSE(g_opendItems[c * 3 + 2]);
        // A category without items still has its three flags, but there is no item to ask about.
        if (itemCount[c] == 0) continue;
        EXPECT_TRUE(isItemOpen(c, 1));
        EXPECT_TRUE(isItemOpen(c, 2));
        EXPECT_FALSE(isItemOpen(c, 3));
        EXPECT_FALSE(isItemOpen(c, 4));
        if (itemCount[c] >= 5) {
            EXPECT_TRUE(isItemOpen(c, 5)) << "priced items are always usable";
        }
        // The number just past the last item is not open, even where it would fall among the
        // priced ones.
        EXPECT_FALSE(isItemOpen(c, itemCount[c] + 1));
    }
    EXPECT_EQ(g_currentHall, 0);
    EXPECT_EQ(g_mgTopEdge, 1180);
    EXPECT_EQ(g_filecount, 0);
    // Loading writes nothing: the store is still empty.
    EXPECT_FALSE(store().hasKey("COIN"));
    EXPECT_FALSE(store().hasKey("OPENEDITEM00"));
}

TEST_F(GameStateTest, ItemKindFollowsTheNumberAlone) {
    EXPECT_EQ(itemKind(1), ITEM_KIND_FREE);
    for (int n : {2, 3, 4})
        EXPECT_EQ(itemKind(n), ITEM_KIND_UNLOCK) << n;
    for (int n : {5, 7, 11})
        EXPECT_EQ(itemKind(n), ITEM_KIND_COIN) << n;
    // The index is category * 3 + item - 2: for category 11, item 4 that is 33 + 2 = 35. It holds
    // only for items 2 to 4, the ones with a flag.
    EXPECT_EQ(openedItemIndex(11, 4), 35);
    EXPECT_EQ(openedItemIndex(0, 2), 0);
}

TEST_F(GameStateTest, KeyNamesJoinPlainDecimalNumbers) {
    // The second argument is the flag's place in its category (item number less 2), not the item
    // number. The digits are joined without a separator, yet keys stay distinct because that place
    // is always the one last digit, 0 to 2.
    EXPECT_EQ(openedItemKey(11, 2), "OPENEDITEM112");
    EXPECT_EQ(openedItemKey(1, 1), "OPENEDITEM11");
    EXPECT_EQ(openedItemKey(37, 1), "OPENEDITEM371");
    EXPECT_EQ(openedItemKey(0, 0), "OPENEDITEM00");
    EXPECT_EQ(openedHallKey(0), "OPENEDHALL0");
    EXPECT_EQ(openedHallKey(3), "OPENEDHALL3");
    EXPECT_EQ(highScoreKey(0), "MINIGAMEHIGHSCORE0");
    EXPECT_EQ(highScoreKey(7), "MINIGAMEHIGHSCORE7");
}

TEST_F(GameStateTest, EverySavedKeyLoadsIntoItsGlobal) {
    store().setBool("OPENEDHALL2", true);
    // Hall one is open by default, and so is item 2 of each category that has items. Storing false
    // for both shows that a saved value wins over the default in that direction too.
    store().setBool("OPENEDHALL0", false);
    store().setInt("EXPERIENCE", 33);
    store().setInt("COIN", 17);
    store().setBool("OPENEDITEM112", true);  // category 11, item 4
    store().setBool("OPENEDITEM11", true);   // category 1, item 3
    store().setBool("OPENEDITEM390", false); // category 39, item 2
    store().setInt("MINIGAMEHIGHSCORE5", 420);
    store().setInt("HALLCHAIR", 3);
    store().setInt("HALLTABLE", 5);
    store().setInt("HALLBENCH", 4);
    loadSavedProgress();
    EXPECT_TRUE(g_openedHall[2]);
    EXPECT_FALSE(g_openedHall[0]) << "saved values are used as they are";
    EXPECT_EQ(g_nExperience, 33);
    EXPECT_EQ(g_nCoin, 17);
    EXPECT_TRUE(g_opendItems[35]);
    EXPECT_TRUE(isItemOpen(11, 4));
    EXPECT_TRUE(g_opendItems[4]);
    EXPECT_TRUE(isItemOpen(1, 3));
    EXPECT_FALSE(isItemOpen(39, 2));
    EXPECT_EQ(g_HighScore[5], 420);
    EXPECT_EQ(g_hallChair, 3);
    EXPECT_EQ(g_hallTable, 5);
    EXPECT_EQ(g_hallBench, 4);
}

// A use costs 4. From 9 coins the balance goes 5, then 1; the third use finds too little, returns
// false and still takes the last coin, leaving 0.
TEST_F(GameStateTest, PricedItemChargesFourOnEveryUseAndLosesAShortBalance) {
    struct Case {
        int balance;
        int uses;
        std::vector<int> balances; // after each use
        // Both lists are indexed by the use, so each needs at least as many entries as uses.
        std::vector<bool> applied;
    };
    const Case cases[] = {
        {3, 1, {0}, {false}},
        {4, 1, {0}, {true}},
        {9, 3, {5, 1, 0}, {true, true, false}},
        {0, 1, {0}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("balance " + std::to_string(c.balance));
        g_nCoin = c.balance;
        for (int i = 0; i < c.uses; ++i) {
            EXPECT_EQ(chargePricedItem(), c.applied[i]) << "use " << i + 1;
            EXPECT_EQ(g_nCoin, c.balances[i]);
            // The fallback of -1 is no possible balance, so a missing write cannot pass for a
            // stored 0.
            EXPECT_EQ(store().getInt("COIN", -1), c.balances[i]) << "written at once";
        }
    }
}

TEST_F(GameStateTest, FinishingAMakeoverGivesFiveCoinsAndOneExperienceThatSurviveARestart) {
    loadSavedProgress();
    finishMakeover();
    EXPECT_EQ(g_nCoin, 5);
    EXPECT_EQ(g_nExperience, 1);
    restart();
    EXPECT_EQ(g_nCoin, 5);
    EXPECT_EQ(g_nExperience, 1);
}

TEST_F(GameStateTest, APayWhoseCommitFailsIsStoredWholeByTheNextWriteNeverInPart) {
    // Declared before the store is reopened through it, and it must outlive that connection, hence
    // the explicit close at the end of the test: TearDown would come too late, after this local is
    // gone.
    salontest::FaultyVfs vfs; // the disk fills up (or fails) at the pay's commit
    restart();                // on a store opened through it
    // Set after restart(), so the fault is aimed at the pay and not at the reopening.
    vfs.faults.failSyncNumber = 1;
    vfs.faults.failSyncCode = SQLITE_FULL;
    finishMakeover();
    // The globals keep the pay although its commit failed; savesProgress() is what reports that
    // the file is behind.
    EXPECT_EQ(g_nCoin, 5);
    EXPECT_EQ(g_nExperience, 1);
    EXPECT_FALSE(store().savesProgress());
    // Takes 4 of the 5 coins, and its successful write must also carry the experience still
    // waiting from the failed pay. After the restart that gives 1 coin and 1 experience.
    EXPECT_TRUE(chargePricedItem()); // the next write, a priced item, succeeds
    EXPECT_TRUE(store().savesProgress());
    restart();
    EXPECT_EQ(g_nExperience, 1) << "the coins of the pay were stored without its experience";
    EXPECT_EQ(g_nCoin, 1);
    store().close(); // while the file layer it was opened through still exists
}

TEST_F(GameStateTest, CoinRoundRewardDependsOnTheButton) {
    // Buttons 1 to 3 pay 4 coins, 4 to 6 pay 5, and 7 and 8 pay 6. The numbers on either side, 0
    // and 9, pay nothing.
    const int expected[] = {0, 4, 4, 4, 5, 5, 5, 6, 6, 0}; // buttons 0..9
    for (int b = 0; b <= 9; ++b)
        EXPECT_EQ(coinRoundReward(b), expected[b]) << "button " << b;
    g_nCoin = 2;
    // The argument is the button, not the amount: button 6 adds 5 coins (2 to 7), button 7 adds 6
    // (7 to 13).
    creditCoinRound(6);
    EXPECT_EQ(g_nCoin, 7);
    creditCoinRound(7);
    EXPECT_EQ(g_nCoin, 13);
    EXPECT_EQ(store().getInt("COIN", -1), 13);
}

TEST_F(GameStateTest, WinsAndFurnitureAreWrittenUnderTheirKeys) {
    loadSavedProgress();
    // Halls are numbered from 1 here but from 0 in their keys, so hall 3 is saved as OPENEDHALL2.
    // Items shift by 2 in the same way: item 4 of category 11 becomes OPENEDITEM112.
    openHall(3);
    openItem(11, 4);
    openItem(1, 3);
    setHallChair(4);
    setHallTable(2);
    setHallBench(3);
    EXPECT_TRUE(recordHighScore(2, 50));
    EXPECT_FALSE(recordHighScore(2, 40)) << "only a better score is kept";
    EXPECT_TRUE(store().getBool("OPENEDHALL2", false));
    EXPECT_TRUE(store().getBool("OPENEDITEM112", false));
    EXPECT_TRUE(store().getBool("OPENEDITEM11", false));
    EXPECT_EQ(store().getInt("HALLCHAIR", 0), 4);
    EXPECT_EQ(store().getInt("HALLTABLE", 0), 2);
    EXPECT_EQ(store().getInt("HALLBENCH", 0), 3);
    EXPECT_EQ(store().getInt("MINIGAMEHIGHSCORE2", 0), 50);
    restart();
    EXPECT_TRUE(g_openedHall[2]);
    EXPECT_TRUE(isItemOpen(11, 4));
    EXPECT_TRUE(isItemOpen(1, 3));
    EXPECT_EQ(g_hallChair, 4);
    EXPECT_EQ(g_HighScore[2], 50);

    // Numbers that name no hall or no won item change nothing and say so.
    engine::LogCapture log;
    // Halls run from 1 to 4, so 0 and 5 miss on either side. Item 5 is a priced one and has no
    // flag to open, and category 40 is refused although item 2 is a valid number for a flag.
    openHall(0);
    openHall(5);
    openItem(11, 5);
    openItem(40, 2);
    EXPECT_EQ(log.count("openHall: no hall"), 2);
    EXPECT_EQ(log.count("openItem:"), 2);
}

TEST_F(GameStateTest, ValuesTheGameNeverWritesFallBackToTheirDefaultsWithALogLine) {
    store().setInt("HALLCHAIR", 999);
    store().setInt("HALLTABLE", 0);
    store().setInt("HALLBENCH", 5); // the bench category has 4 items
    store().setInt("COIN", -7);
    store().setInt("EXPERIENCE", -1);
    store().setInt("MINIGAMEHIGHSCORE3", -2);
    // The capture has to exist before the load, since the lines are written while loading.
    engine::LogCapture log;
    loadSavedProgress();
    EXPECT_EQ(g_hallChair, 1);
    EXPECT_EQ(g_hallTable, 1);
    EXPECT_EQ(g_hallBench, 1);
    EXPECT_EQ(g_nCoin, 0);
    EXPECT_EQ(g_nExperience, 0);
    EXPECT_EQ(g_HighScore[3], 0);
    EXPECT_TRUE(log.contains("settings: HALLCHAIR=999 is not an item of \"hall_sofa\" (1 to 5); using 1"));
    EXPECT_TRUE(log.contains("settings: HALLTABLE=0"));
    EXPECT_TRUE(log.contains("settings: HALLBENCH=5"));
    EXPECT_TRUE(log.contains("settings: COIN=-7 is negative; using 0"));
    // One line for each of the six bad values stored above; the keys that are absent take their
    // defaults silently.
    EXPECT_EQ(log.count("settings:"), 6);
    // The damaged values stay in the store until the game writes its own.
    EXPECT_EQ(store().getInt("HALLCHAIR", 0), 999);
}

TEST_F(GameStateTest, StoredValuesLoadExactlyOnlyWhenTheyAreIntegersInRangeForTheirKey) {
    struct Case {
        const char* key;
        const char* stored; // an SQL literal
        // Reads back the global that belongs to the key. Flags are turned into 0 or 1 so that one
        // column of expected ints serves all cases.
        std::function<int()> loaded;
        int expected;
        const char* logLine; // the one line expected, or "" for none
    };
    auto coin = [] { return g_nCoin; };
    auto experience = [] { return g_nExperience; };
    auto chair = [] { return g_hallChair; };
    auto hall2 = [] { return int(g_openedHall[1]); };
    auto item112 = [] { return int(g_opendItems[11 * 3 + 2]); };
    auto score3 = [] { return g_HighScore[3]; };
    // The large numbers are 2^32 plus a small one: cut to 32 bits, 4294967301 would be 5 coins,
    // 4294967298 chair 2 and 4294967297 an open hall. Expecting the defaults proves the full value
    // is checked. A number that fits an int but exceeds the coin or experience limit loads as that
    // limit instead, while a high score may go up to INT_MAX.
    const Case cases[] = {
        // Past the int range, text and fractions are not values the game wrote.
        {"COIN", "4294967301", coin, 0, "settings: COIN=4294967301 is not an integer in range; using 0"},
        {"HALLCHAIR", "4294967298", chair, 1,
         "settings: HALLCHAIR=4294967298 is not an integer in range; using 1"},
        {"COIN", "'lots'", coin, 0, "settings: COIN='lots' is not an integer in range; using 0"},
        {"EXPERIENCE", "3.9e20", experience, 0,
         "settings: EXPERIENCE=3.9e+20 is not an integer in range; using 0"},
        {"EXPERIENCE", "2.5", experience, 0, "settings: EXPERIENCE=2.5 is not an integer in range; using 0"},
        {"COIN", "x'05'", coin, 0, "settings: COIN="},
        {"OPENEDHALL1", "4294967297", hall2, 0,
         "settings: OPENEDHALL1=4294967297 is not an integer in range"},
        {"OPENEDHALL1", "2", hall2, 0, "settings: OPENEDHALL1=2 is not a flag (0 or 1); using false"},
        {"OPENEDITEM112", "'yes'", item112, 0, "settings: OPENEDITEM112='yes' is not an integer in range"},
        {"MINIGAMEHIGHSCORE3", "-2", score3, 0, "settings: MINIGAMEHIGHSCORE3=-2 is negative; using 0"},
        // Ints above what the game keeps load as its maximum.
        {"COIN", "2147483647", coin, MAX_COIN,
         "settings: COIN=2147483647 is more than the game keeps; using 99999"},
        {"EXPERIENCE", "100000", experience, MAX_EXPERIENCE,
         "settings: EXPERIENCE=100000 is more than the game"},
        // In range: exactly as stored, silently ("17" and 5.0 are integers to the store).
        {"COIN", "99999", coin, 99999, ""},
        {"COIN", "0", coin, 0, ""},
        {"COIN", "'17'", coin, 17, ""},
        {"EXPERIENCE", "5.0", experience, 5, ""},
        {"HALLCHAIR", "5", chair, 5, ""},
        {"OPENEDHALL1", "1", hall2, 1, ""},
        {"OPENEDITEM112", "1", item112, 1, ""},
        {"MINIGAMEHIGHSCORE3", "2147483647", score3, INT_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        // Comes before the log capture because it closes and reopens the store; the count below is
        // then about the load alone.
        storeOnly(c.key, c.stored);
        engine::LogCapture log;
        resetGlobalsToProcessStart();
        loadSavedProgress();
        EXPECT_EQ(c.loaded(), c.expected);
        if (*c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine)) << (log.lines().empty() ? "" : log.lines().front());
            EXPECT_EQ(log.count("settings:"), 1) << "one line, naming the key";
        } else {
            // The message is built only when the check fails, and then there is at least one line
            // for front() to return.
            EXPECT_EQ(log.count("settings:"), 0) << log.lines().front();
        }
    }
}

// A gain that would pass the limit is cut to it, in memory and in the store. From MAX_COIN - 2 a
// makeover's 5 coins would end 3 above, and from MAX_COIN - 1 a round's 6 would end 5 above; both
// stop at MAX_COIN.
TEST_F(GameStateTest, CoinsAndExperienceStopAtTheirMaximum) {
    store().setInt("COIN", MAX_COIN);
    store().setInt("EXPERIENCE", MAX_EXPERIENCE);
    loadSavedProgress();
    finishMakeover();
    EXPECT_EQ(g_nCoin, MAX_COIN);
    EXPECT_EQ(g_nExperience, MAX_EXPERIENCE);
    restart();
    EXPECT_EQ(g_nCoin, MAX_COIN);
    EXPECT_EQ(g_nExperience, MAX_EXPERIENCE);
    // Short of the maximum, the step fills it and stops.
    store().setInt("COIN", MAX_COIN - 2);
    restart();
    finishMakeover();
    EXPECT_EQ(g_nCoin, MAX_COIN);
    g_nCoin = MAX_COIN - 1;
    creditCoinRound(8); // 6 coins
    EXPECT_EQ(g_nCoin, MAX_COIN);
    EXPECT_EQ(store().getInt("COIN", 0), MAX_COIN);
    EXPECT_TRUE(chargePricedItem()); // and spending works from there
    EXPECT_EQ(store().getInt("COIN", 0), MAX_COIN - ITEM_PRICE);
}
