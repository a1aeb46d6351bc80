// SPDX-License-Identifier: MIT
// The settings store on a hostile machine: full disks, stores it cannot read or write for a
// while, syncs that fail, and damaged files. What it must never do is throw away what it could
// keep, or store part of a step.
#include "EngineTestSupport.h"
#include "support/FaultyVfs.h"
#include "support/StoreFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;
using namespace enginetest;
using namespace salontest;

namespace {

class StoreFaultsTest : public EngineTest {
protected:
    void TearDown() override {
        vfs.heal();
        store().setCommitHook(nullptr);
        store().close();
        EngineTest::TearDown();
    }
    SettingsStore& store() { return SettingsStore::instance(); }
    std::string logText() const {
        std::string text;
        for (const std::string& line : log_.lines())
            text += line + "\n";
        return text;
    }

    int fromOutside(const char* key) const { return readFromOutside(path, key); }
    // A store holding the progress of a few makeovers, closed.
    void makeStore() {
        ASSERT_TRUE(store().open(dir));
        {
            SettingsStore::Batch pay(store());
            store().setInt("EXPERIENCE", 1);
            store().setInt("COIN", 5);
        }
        store().setBool("OPENEDHALL1", true);
        store().close();
    }

    FaultyVfs vfs;
    TempDir scratch;
    const std::string dir = scratch.path(), path = scratch.file(SettingsStore::kFileName);
};

} // namespace

TEST_F(StoreFaultsTest, AFailedCommitKeepsItsStepPendingWholeAndTheNextCommitWritesAllOfIt) {
    ASSERT_TRUE(store().open(dir));
    int commits = 0;
    store().setCommitHook([&] { ++commits; });
    // The pay's commit fails at its sync, as on a disk that fills up or fails under it.
    for (int code : {SQLITE_IOERR_FSYNC, SQLITE_FULL}) {
        SCOPED_TRACE(code);
        vfs.faults.failSyncNumber = 1;
        vfs.faults.failSyncCode = code;
        const int before = store().getInt("EXPERIENCE", 0);
        {
            SettingsStore::Batch pay(store());
            store().setInt("EXPERIENCE", before + 1);
            store().setInt("COIN", 5 * (before + 1));
        }
        EXPECT_FALSE(store().savesProgress());
        EXPECT_EQ(store().getInt("EXPERIENCE", 0), before + 1) << "the game goes on with the step";
        EXPECT_EQ(store().pendingCount(), 2u);
        // A priced item: one key, committed with everything pending.
        store().setInt("COIN", 5 * (before + 1) - 4);
        EXPECT_TRUE(store().savesProgress());
        EXPECT_EQ(store().pendingCount(), 0u);
        EXPECT_EQ(fromOutside("EXPERIENCE"), before + 1) << "never coins without their experience";
        EXPECT_EQ(fromOutside("COIN"), 5 * (before + 1) - 4);
    }
    EXPECT_EQ(commits, 2) << "the hook runs after each commit that reached the file, and only then";
    EXPECT_EQ(log_.count("progress cannot be saved"), 2); // once per run of failures
    EXPECT_EQ(log_.count("can be written again;"), 2);
}

namespace {

// Runs with the permissions of an ordinary user: the store's own file modes then count even in
// a test run by root (whose file-system user is switched for the calling thread only).
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (geteuid() == 0) previous_ = setfsuid(65534);
    }
    ~AsOrdinaryUser() {
        if (previous_ >= 0) setfsuid(previous_);
    }

private:
    int previous_ = -1;
};

} // namespace

TEST_F(StoreFaultsTest, AFullDiskKeepsTheStoreAndItsValuesAndWritesThemOnceThereIsSpace) {
    makeStore();
    const std::string before = readAll(path);
    for (int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        SCOPED_TRACE(code);
        vfs.faults.failWrites = code;
        log_.clear();
        EXPECT_FALSE(store().open(dir));
        EXPECT_TRUE(asideFiles(dir).empty()) << "a store is set aside only when it is damaged";
        EXPECT_TRUE(log_.contains("cannot be written")) << logText();
        EXPECT_EQ(store().getInt("EXPERIENCE", 0), 1) << "the game runs on what it could read";
        EXPECT_EQ(store().getInt("COIN", 0), 5);
        EXPECT_TRUE(store().getBool("OPENEDHALL1", false));
        EXPECT_FALSE(store().savesProgress());
        vfs.heal();
        store().close();
        EXPECT_EQ(readAll(path), before) << "the file is kept exactly as it was";
    }
    // A change made while the disk is full is written once there is space again.
    vfs.faults.failWrites = SQLITE_FULL;
    store().open(dir);
    {
        SettingsStore::Batch pay(store());
        store().setInt("EXPERIENCE", 2);
        store().setInt("COIN", 10);
    }
    store().setBool("OPENEDHALL2", true);
    EXPECT_EQ(store().pendingCount(), 3u);
    EXPECT_FALSE(store().retryPending());
    vfs.heal();
    EXPECT_TRUE(store().retryPending());
    EXPECT_TRUE(store().savesProgress());
    store().close();
    ASSERT_TRUE(store().open(dir));
    EXPECT_EQ(store().getInt("EXPERIENCE", 0), 2);
    EXPECT_EQ(store().getInt("COIN", 0), 10);
    EXPECT_TRUE(store().getBool("OPENEDHALL2", false));
}

TEST_F(StoreFaultsTest, AStoreThatCannotBeReadForAWhileIsLeftUntouchedAndReadsAgainAfterwards) {
    struct Case {
        const char* name;
        std::function<void(FaultyVfs&, const std::string&path)> spoil, mend;
    };
    const Case cases[] = {
        {"permission denied", [](FaultyVfs& v, const std::string&) { v.faults.failOpen = SQLITE_CANTOPEN; },
         [](FaultyVfs& v, const std::string&) { v.heal(); }},
        {"reads fail", [](FaultyVfs& v, const std::string&) { v.faults.failReads = SQLITE_IOERR_READ; },
         [](FaultyVfs& v, const std::string&) { v.heal(); }},
        {"another program holds the lock",
         [](FaultyVfs& v, const std::string&) { v.faults.failLocks = SQLITE_BUSY; },
         [](FaultyVfs& v, const std::string&) { v.heal(); }},
        {"mode 000", [](FaultyVfs&, const std::string& p) { fs::permissions(p, fs::perms::none); },
         [](FaultyVfs&, const std::string& p) {
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
         }},
    };
    fs::permissions(dir, fs::perms::all); // an ordinary user may look into the directory
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeStore();
        const std::string before = readAll(path);
        c.spoil(vfs, path);
        log_.clear();
        {
            AsOrdinaryUser user;
            EXPECT_FALSE(store().open(dir));
            EXPECT_EQ(store().getInt("COIN", 0), 0) << "nothing could be read: the defaults";
            store().setInt("COIN", 4); // this run's progress stays in memory
            EXPECT_EQ(store().getInt("COIN", 0), 4);
            EXPECT_FALSE(store().savesProgress());
            store().close();
        }
        EXPECT_TRUE(log_.contains("it is left as it is")) << logText();
        c.mend(vfs, path);
        EXPECT_TRUE(asideFiles(dir).empty());
        EXPECT_EQ(readAll(path), before) << "the file is untouched";
        ASSERT_TRUE(store().open(dir));
        EXPECT_EQ(store().getInt("COIN", 0), 5) << "and all progress is there once it can be read";
        EXPECT_EQ(store().getInt("EXPERIENCE", 0), 1);
        store().close();
        fs::remove(path);
    }
}

namespace {

// The keys of a game well under way, as the game writes them.
const std::map<std::string, int>& gameInProgress() {
    static const std::map<std::string, int> values = {
        {"OPENEDHALL1", 1},         {"OPENEDHALL2", 1},
        {"EXPERIENCE", 17},         {"COIN", 11},
        {"OPENEDITEM01", 1},        {"OPENEDITEM52", 1},
        {"OPENEDITEM112", 1},       {"OPENEDITEM301", 1},
        {"OPENEDITEM371", 1},       {"MINIGAMEHIGHSCORE0", 14},
        {"MINIGAMEHIGHSCORE3", 52}, {"MINIGAMEHIGHSCORE7", 230},
        {"HALLCHAIR", 3},           {"HALLTABLE", 2},
        {"HALLBENCH", 4},
    };
    return values;
}

} // namespace

TEST_F(StoreFaultsTest, DamageTheQuickCheckMissesIsMendedOrEveryReadableValueKeptAndSaidSo) {
    // One byte of a key in the key index: the table is whole, so rebuilding the index mends it.
    auto writeGame = [&] {
        ASSERT_TRUE(store().open(dir));
        for (const auto& [key, value] : gameInProgress())
            store().setInt(key, value);
        store().close();
    };
    writeGame();
    int indexPage = 0, pageSize = 0;
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                           "WHERE name = 'sqlite_autoindex_settings_1'",
                           -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        indexPage = sqlite3_column_int(stmt, 0);
        pageSize = sqlite3_column_int(stmt, 1);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    std::string bytes = readAll(path);
    const size_t at = bytes.find("COIN", size_t(indexPage - 1) * pageSize);
    ASSERT_LT(at, size_t(indexPage) * pageSize) << "the key sits in the index page";
    bytes[at] ^= 0x01;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    log_.clear();
    ASSERT_TRUE(store().open(dir));
    EXPECT_TRUE(log_.contains("rebuilding its index mended it")) << logText();
    for (const auto& [key, value] : gameInProgress())
        EXPECT_EQ(store().getInt(key, -1), value) << key;
    EXPECT_TRUE(asideFiles(dir).empty());
    store().close();
    log_.clear();
    ASSERT_TRUE(store().open(dir));
    EXPECT_FALSE(log_.contains("damaged")) << "mended for good: " << logText();
    store().close();

    // The file one byte short.
    fs::remove(path);
    writeGame();
    fs::resize_file(path, fs::file_size(path) - 1);
    log_.clear();
    ASSERT_TRUE(store().open(dir));
    EXPECT_TRUE(log_.contains("was damaged")) << "never silently: " << logText();
    for (const auto& [key, value] : gameInProgress())
        EXPECT_EQ(store().getInt(key, -1), value) << key;
}

TEST_F(StoreFaultsTest, AStoreDamagedBeyondMendingIsSetAsideAfterItsReadableRowsAreCopiedOut) {
    ASSERT_TRUE(store().open(dir));
    {
        SettingsStore::Batch many(store());
        for (int i = 0; i < 400; ++i)
            store().setInt("KEY" + std::to_string(1000 + i) + std::string(40, 'k'), i);
    }
    store().close();
    // Garbage over most of one leaf page of the table (type byte 13): its rows are lost, the rest
    // can be read.
    std::string bytes = readAll(path);
    const size_t page = 4096;
    size_t leaf = 2;
    while (leaf * page < bytes.size() && bytes[leaf * page] != 13)
        ++leaf;
    ASSERT_LT(leaf * page, bytes.size());
    for (size_t i = leaf * page + 200; i < (leaf + 1) * page; ++i)
        bytes[i] = char(i * 31);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    log_.clear();
    ASSERT_TRUE(store().open(dir));
    EXPECT_TRUE(log_.contains("values that could still be read")) << logText();
    ASSERT_EQ(asideFiles(dir).size(), 1u);
    EXPECT_EQ(readAll(asideFiles(dir)[0]), bytes) << "the damaged file is kept as it was";
    int kept = 0, last = -1;
    for (int i = 0; i < 400; ++i) {
        const int value = store().getInt("KEY" + std::to_string(1000 + i) + std::string(40, 'k'), -1);
        if (value == -1) continue;
        EXPECT_EQ(value, i) << "a copied row holds its own value";
        ++kept;
        last = i;
    }
    EXPECT_GT(kept, 300) << "every row outside the damaged page is copied into the new store";
    EXPECT_LT(kept, 400);
    store().close();
    ASSERT_TRUE(store().open(dir)); // and the copy is in the file
    EXPECT_EQ(store().getInt("KEY" + std::to_string(1000 + last) + std::string(40, 'k'), -1), last);
}

// Single-byte flips across a whole store file: each loads exactly, is mended, or is set aside,
// and no value is ever lost without a log line saying so. SALON_STORE_SWEEP=all flips every
// byte and prints the counts; by default every 7th byte is flipped.
TEST_F(StoreFaultsTest, NoSingleByteFlipLosesAValueSilently) {
    ASSERT_TRUE(store().open(dir));
    for (const auto& [key, value] : gameInProgress())
        store().setInt(key, value);
    store().close();
    const std::string original = readAll(path);
    const char* sweep = std::getenv("SALON_STORE_SWEEP");
    const size_t stride = sweep && std::string(sweep) == "all" ? 1 : 7;
    int exact = 0, mended = 0, setAside = 0, lostLoudly = 0, lostSilently = 0, flips = 0;
    std::string silent;
    for (size_t at = 0; at < original.size(); at += stride) {
        ++flips;
        std::string bytes = original;
        bytes[at] = char(bytes[at] ^ 0xff);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(path, std::ios::binary) << bytes;
        log_.clear();
        store().open(dir);
        bool lost = false;
        for (const auto& [key, value] : gameInProgress())
            lost = store().getInt(key, -1) != value || lost;
        const bool said = !log_.lines().empty();
        if (!asideFiles(dir).empty()) ++setAside;
        if (lost && said) ++lostLoudly;
        if (lost && !said) {
            ++lostSilently;
            if (silent.size() < 200) silent += " " + std::to_string(at);
        }
        if (!lost) ++(said ? mended : exact);
        store().close();
    }
    std::printf("%d single-byte flips of a %zu-byte store: %d load exactly, %d are mended or set aside with "
                "every value, %d are set aside, %d lose a value with a log line, %d lose one silently\n",
                flips, original.size(), exact, mended, setAside, lostLoudly, lostSilently);
    EXPECT_EQ(lostSilently, 0) << "flipped bytes at" << silent;
}
