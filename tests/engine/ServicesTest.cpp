// SPDX-License-Identifier: MIT
// Files, the settings store and notifications.
#include "EngineTestSupport.h"
#include "support/StoreFiles.h"

#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;
using namespace enginetest;
using namespace salontest;

namespace {

// ---------------------------------------------------------------------------------------------
// FileUtils
// ---------------------------------------------------------------------------------------------

class FilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The FileUtils instance outlives each test, so its root and search paths are saved here
        // before they change and put back in TearDown. Without that, later tests would look for
        // files in this test's directory.
        savedRoot = files().getResourceRoot();
        savedPaths = files().getSearchPaths();
        // The same name in two directories, with one letter of content each: reading the file back
        // tells which one a lookup chose, "A" for images and "F" for fonts.
        writeFile(dir.file("res/images/a.png"), "A");
        writeFile(dir.file("res/fonts/a.png"), "F");
        writeFile(dir.file("res/root.png"), "R");
        // This one lies beside res, not in it, so a lookup can reach it only by leaving the
        // resource root.
        writeFile(dir.file("secret.txt"), "S");
        files().setResourceRoot(dir.file("res"));
        files().setSearchPaths({"fonts", "images"});
    }
    void TearDown() override {
        files().setResourceRoot(savedRoot);
        files().setSearchPaths(savedPaths);
        EngineTest::TearDown();
    }
    FileUtils& files() { return FileUtils::instance(); }
    TempDir dir;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(FilesTest, FindsBareNamesOnTheSearchPathsInOrderThenTheRoot) {
    EXPECT_EQ(readAll(files().fullPathForFilename("a.png")), "F");
    // Only the order changes, and the same name must now give the other file. A result remembered
    // from the lookup above would fail here.
    files().setSearchPaths({"images", "fonts"});
    EXPECT_EQ(readAll(files().fullPathForFilename("a.png")), "A");
    // Neither search path holds root.png, so it is found through the root itself.
    EXPECT_EQ(readAll(files().fullPathForFilename("root.png")), "R");
    EXPECT_EQ(files().fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
}

TEST_F(FilesTest, RefusesNamesThatWouldLeaveTheResourceDirectories) {
    // The first three names all lead to the existing secret.txt: by climbing out of the root, by
    // climbing out through a real search directory, and by full path. An empty result therefore
    // cannot mean that the file was merely missing.
    for (const std::string& name : {std::string("../secret.txt"), std::string("images/../../secret.txt"),
                                    dir.file("secret.txt"), std::string("/etc/passwd")}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that the "refused" line must come from this lookup and not
        // from an earlier one.
        log_.clear();
        EXPECT_EQ(files().fullPathForFilename(name), "");
        EXPECT_TRUE(log_.contains("refused"));
    }
    // A full path inside the resources, or inside the writable directory, is fine.
    EXPECT_EQ(readAll(files().fullPathForFilename(dir.file("res/images/a.png"))), "A");
    // The data directory is outside res, so the full path below is accepted only because it lies
    // in the writable directory.
    ASSERT_TRUE(files().setWritablePath(dir.file("data")));
    writeFile(dir.file("data/screenshot0.png"), "P");
    EXPECT_EQ(readAll(files().fullPathForFilename(dir.file("data/screenshot0.png"))), "P");
}

TEST_F(FilesTest, WritablePathIsCreatedAndEndsWithASeparator) {
    std::string error;
    ASSERT_TRUE(files().setWritablePath(dir.file("deep/data"), &error)) << error;
    EXPECT_EQ(files().getWritablePath(), dir.file("deep/data") + "/");
    EXPECT_TRUE(fs::is_directory(dir.file("deep/data")));
    // Under a plain file nothing can be made: a clear error, the old directory stays.
    EXPECT_FALSE(files().setWritablePath(dir.file("secret.txt/sub"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files().getWritablePath(), dir.file("deep/data") + "/");
    // readFile takes a full path and is not held to the resource directories as the lookup is. A
    // file that cannot be read gives no value at all, which differs from an empty file's empty
    // vector.
    EXPECT_EQ(files().readFile(dir.file("secret.txt")), std::vector<uint8_t>({'S'}));
    EXPECT_FALSE(files().readFile(dir.file("nothing")).has_value());
}

// ---------------------------------------------------------------------------------------------
// SettingsStore
// ---------------------------------------------------------------------------------------------

class SettingsTest : public EngineTest {
protected:
    void TearDown() override {
        // The store is one shared instance, so it must let go of its file before the next test.
        // Some tests have already closed it or never got it open, so close() has to bear being
        // called again.
        store().close();
        EngineTest::TearDown();
    }
    SettingsStore& store() { return SettingsStore::instance(); }
    TempDir dir;
};

TEST_F(SettingsTest, ValuesSurviveReopeningAndKeysAreNeverSql) {
    ASSERT_TRUE(store().open(dir.path()));
    // An absent key gives the caller's default, and reading it does not create it: hasKey stays
    // false.
    EXPECT_EQ(store().getInt("COIN", 7), 7);
    EXPECT_FALSE(store().hasKey("COIN"));
    store().setInt("COIN", 42);
    store().setBool("OPENEDHALL2", true);
    // Pasted into SQL text, the quote in this key would end the literal and the rest would run as
    // a statement. The reads after reopening show that the table and the key both survive.
    const std::string nasty = "x'); DROP TABLE settings; --";
    store().setInt(nasty, -3);
    store().close();
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getInt("COIN", 0), 42);
    EXPECT_TRUE(store().getBool("OPENEDHALL2", false));
    EXPECT_EQ(store().getInt(nasty, 0), -3);
    EXPECT_TRUE(store().hasKey("COIN"));
    store().setInt("COIN", 43); // overwrite
    EXPECT_EQ(store().getInt("COIN", 0), 43);
}

TEST_F(SettingsTest, AnUnusableStoreIsMovedAsideAndAFreshOneStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& p) { writeFile(p, std::string(4096, '\x5a')); }},
        {"a truncated database",
         [](const std::string& p) {
             // A real store with enough rows to span pages, cut in the middle.
             {
                 SettingsStore& s = SettingsStore::instance();
                 s.open(fs::path(p).parent_path().string());
                 // Each key is 44 to 46 characters long, 18290 bytes of key text in all, far more
                 // than one 4096-byte page holds.
                 for (int i = 0; i < 400; ++i)
                     s.setInt("KEY" + std::to_string(i) + std::string(40, 'k'), i);
                 // Closed before the cut, so that the size is final and no connection has the file
                 // open while it shrinks.
                 s.close();
             }
             const auto size = fs::file_size(p);
             fs::resize_file(p, size / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case: a file set aside by the case before cannot satisfy the checks
        // of this one.
        TempDir d;
        const std::string path = d.file(SettingsStore::kFileName);
        c.damage(path);
        const std::string damaged = readAll(path);
        log_.clear();
        EXPECT_TRUE(store().open(d.path()));
        EXPECT_TRUE(log_.contains("moved to"));
        const auto aside = asideFiles(d.path());
        // Must stop the test on failure, because front() of an empty vector is undefined.
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readAll(aside.front()), damaged); // kept as it was, never deleted
        // The fresh store works and lasts.
        EXPECT_EQ(store().getInt("COIN", 5), 5);
        store().setInt("COIN", 9);
        store().close();
        ASSERT_TRUE(store().open(d.path()));
        EXPECT_EQ(store().getInt("COIN", 0), 9);
        store().close();
    }
}

TEST_F(SettingsTest, AStoreLockedByAnotherProgramIsLeftWhereItIs) {
    ASSERT_TRUE(store().open(dir.path()));
    store().setInt("COIN", 21);
    store().close();
    // Another connection takes the store for itself and keeps it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(SettingsStore::kFileName).c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, and the locking mode
    // keeps it past the end of the transaction. So it is closing this connection, not the COMMIT
    // below, that frees the file.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    log_.clear();
    EXPECT_FALSE(store().open(dir.path()));
    EXPECT_TRUE(log_.contains("locked by another program"));
    EXPECT_TRUE(asideFiles(dir.path()).empty());
    store().setInt("COIN", 22); // this run's value, in memory
    EXPECT_EQ(store().getInt("COIN", 0), 22);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Opening again reads the file and drops the 22 held in memory since the failed open.
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getInt("COIN", 0), 21); // the file was never touched
}

TEST_F(SettingsTest, TheSetsOfABatchReachTheFileTogetherWhenTheOutermostBatchEnds) {
    ASSERT_TRUE(store().open(dir.path()));
    const std::string path = dir.file(SettingsStore::kFileName);
    {
        // A batch lasts as long as its object: the destructor at the closing brace ends it. The
        // inner one ends first, and the outside reads come between the two ends to show that only
        // the outer one commits.
        SettingsStore::Batch pay(store());
        store().setInt("EXPERIENCE", 1);
        EXPECT_EQ(store().getInt("EXPERIENCE", 0), 1) << "the writer reads its own batch";
        {
            SettingsStore::Batch inner(store());
            store().setInt("COIN", 5);
        }
        // Here -1 means that the key is not in the file.
        EXPECT_EQ(readFromOutside(path, "EXPERIENCE"), -1);
        EXPECT_EQ(readFromOutside(path, "COIN"), -1) << "an inner batch does not commit";
    }
    EXPECT_EQ(readFromOutside(path, "EXPERIENCE"), 1);
    EXPECT_EQ(readFromOutside(path, "COIN"), 5);
    store().setInt("COIN", 6); // outside a batch, each set commits at once again
    EXPECT_EQ(readFromOutside(path, "COIN"), 6);
}

TEST_F(SettingsTest, ABatchThatCannotReachTheFileKeepsAllItsValuesInMemory) {
    ASSERT_TRUE(store().open(dir.path()));
    // Committed at once, so the file has an older value to tell apart from the batch's 8.
    store().setInt("COIN", 3);
    // Another connection holds the write lock past the store's busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(SettingsStore::kFileName).c_str(), &other), SQLITE_OK);
    // An immediate transaction takes the write lock but still lets others read, so the store fails
    // only in writing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    log_.clear();
    {
        SettingsStore::Batch pay(store());
        store().setInt("EXPERIENCE", 1);
        store().setInt("COIN", 8);
    }
    EXPECT_TRUE(log_.contains("kept in memory"));
    EXPECT_EQ(store().getInt("EXPERIENCE", 0), 1);
    EXPECT_EQ(store().getInt("COIN", 0), 8);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const std::string path = dir.file(SettingsStore::kFileName);
    // The step is all or nothing: an EXPERIENCE of 1 beside the old 3 coins would be half of it.
    EXPECT_EQ(readFromOutside(path, "EXPERIENCE"), -1) << "neither value reached the file";
    EXPECT_EQ(readFromOutside(path, "COIN"), 3);
}

TEST_F(SettingsTest, AValueThatIsNotAnIntReadsAsTheDefaultInsteadOfBeingTruncated) {
    // Opening once makes the file and its settings table, which the plain INSERT below needs.
    ASSERT_TRUE(store().open(dir.path()));
    store().close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(SettingsStore::kFileName).c_str(), &db), SQLITE_OK);
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits would read as a believable 5. 3.9e20 is too
    // large even for 64 bits, and MIN is the lowest int, which must still be accepted.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings (key, value) VALUES ('BIG', 4294967301), ('TEXT', 'lots'), "
                           "('REAL', 3.9e20),"
                           " ('MIN', -2147483648)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(store().open(dir.path()));
    log_.clear();
    EXPECT_EQ(store().getInt("BIG", 7), 7);
    EXPECT_EQ(store().getInt("TEXT", 7), 7);
    EXPECT_EQ(store().getInt("REAL", 7), 7);
    // Written as a difference because 2147483648 does not fit an int, so the plain literal would
    // have a wider type.
    EXPECT_EQ(store().getInt("MIN", 7), -2147483647 - 1);
    EXPECT_TRUE(log_.contains("Settings: BIG holds 4294967301, which is not an int; reading 7"));
    EXPECT_TRUE(log_.contains("Settings: TEXT holds 'lots'"));
    // Three of the four reads complain; MIN is in range and adds no line.
    EXPECT_EQ(log_.count("which is not an int"), 3);
    // lookup gives the value as stored, with its kind and in 64 bits; the narrowing to int and the
    // default belong to getInt.
    SettingsStore::Stored big = store().lookup("BIG");
    EXPECT_EQ(big.kind, SettingsStore::Stored::Kind::INTEGER);
    EXPECT_EQ(big.integer, 4294967301LL);
    EXPECT_EQ(store().lookup("NONE").kind, SettingsStore::Stored::Kind::ABSENT);
}

TEST_F(SettingsTest, AnUnwritableDirectoryFallsBackToMemory) {
    // A plain file where a parent directory is needed stops even root, whom directory permissions
    // would not.
    writeFile(dir.file("plain"), "not a directory");
    log_.clear();
    EXPECT_FALSE(store().open(dir.file("plain/sub")));
    EXPECT_TRUE(log_.contains("kept in memory"));
    EXPECT_FALSE(store().isOpen());
    EXPECT_EQ(store().getInt("COIN", 3), 3);
    store().setInt("COIN", 11);
    EXPECT_EQ(store().getInt("COIN", 0), 11);
    EXPECT_TRUE(store().hasKey("COIN"));
}

// ---------------------------------------------------------------------------------------------
// NotificationCenter
// ---------------------------------------------------------------------------------------------

class NotificationsTest : public EngineTest {
protected:
    NotificationCenter& center() { return NotificationCenter::instance(); }
    // Only the addresses are used, as the identities of three observers.
    int a = 0, b = 0, c = 0;
};

TEST_F(NotificationsTest, DeliveryIsSynchronousWithTheBoxedInteger) {
    std::vector<int> values;
    // A post without a number hands the observer a null pointer, recorded here as -1.
    center().addObserver(&a, "COIN_UPDATE", [&](Integer* v) { values.push_back(v ? v->getValue() : -1); });
    center().post("COIN_UPDATE", 4);
    center().post("COIN_UPDATE");
    center().post("OTHER", 1);
    EXPECT_EQ(values, std::vector<int>({4, -1}));
}

TEST_F(NotificationsTest, RegisteringTwiceKeepsOneRegistration) {
    int calls = 0;
    center().addObserver(&a, "X", [&](Integer*) { ++calls; });
    // Same observer and same name. Both callbacks count, so a second registration would make calls
    // 2.
    center().addObserver(&a, "X", [&](Integer*) { ++calls; });
    EXPECT_EQ(center().getObserverCount("X"), 1);
    center().post("X");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationsTest, ObserversMayRemoveThemselvesAndOthersDuringDelivery) {
    std::vector<std::string> journal;
    center().addObserver(&a, "X", [&](Integer*) {
        journal.push_back("a");
        // The callback goes on using its captures after removing itself, so the center must keep
        // it alive until it returns.
        center().removeObserver(&a, "X"); // itself: the first delivery only
        center().removeAllObservers(&b);  // another, not yet called
        center().addObserver(&c, "X", [&](Integer*) { journal.push_back("c"); }); // from the next post
    });
    // Registered after the first observer, so it is still waiting its turn when that one removes
    // it.
    center().addObserver(&b, "X", [&](Integer*) { journal.push_back("b"); });
    center().post("X");
    EXPECT_EQ(journal, std::vector<std::string>({"a"}));
    center().post("X");
    EXPECT_EQ(journal, std::vector<std::string>({"a", "c"}));
    EXPECT_FALSE(center().isObserving(&a, "X"));
    EXPECT_TRUE(center().isObserving(&c, "X"));
}

TEST_F(NotificationsTest, APostInsideADeliveryIsDeliveredToo) {
    std::vector<std::string> journal;
    center().addObserver(&a, "OUTER", [&](Integer*) {
        journal.push_back("outer");
        // Delivered in full before post returns, so "inner 2" is recorded before the next line
        // removes its observer. A queued post would find nobody left.
        center().post("INNER", 2);
        center().removeObserver(&b, "INNER");
    });
    center().addObserver(&b, "INNER",
                         [&](Integer* v) { journal.push_back("inner " + std::to_string(v->getValue())); });
    center().post("OUTER");
    // Nobody observes INNER any more, so this post adds nothing to the journal.
    center().post("INNER", 3);
    EXPECT_EQ(journal, std::vector<std::string>({"outer", "inner 2"}));
}

} // namespace
