// The settings store on a hostile machine: full disks, stores it cannot read or write for a
// while, syncs that fail, and damaged files. What it must never do is throw away what it could
// keep, or store part of a step.
#include "EngineTestSupport.h"
#include "support/FaultyVfs.h"

#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;
using namespace enginetest;
using salontest::FaultyVfs;

namespace {

class StoreFaultsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "store-faults-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        path = dir + "/" + SettingsStore::kFileName;
    }
    void TearDown() override {
        vfs.heal();
        store().setCommitHook(nullptr);
        store().close();
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    SettingsStore& store() { return SettingsStore::instance(); }

    // What another program reading the file sees of a key: its value, or -1 when absent.
    int fromOutside(const char* key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        int value = -1;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }
    std::vector<std::string> asideFiles() {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }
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
    std::string dir, path;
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
