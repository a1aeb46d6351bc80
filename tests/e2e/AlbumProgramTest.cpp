// SPDX-License-Identifier: MIT
// The album and the backup through the real program: makeovers kept in the album beside the
// rotating pictures, the album screen's grid, full view, save and delete; progress exported and
// imported into a fresh data directory, and every kind of bad file refused with nothing changed.
#include "support/ProgramTest.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using salontest::ProgramRun;

namespace {

// From the title into the wax station, then `makeovers` looks finished, then home to the title.
std::string makeoversThenTitle(int makeovers) {
    std::string script = salontest::kIntoTheWaxStation;
    for (int i = 0; i < makeovers; ++i) {
        script += "tap 80 950\nwait 0.5\ntap 720 1100\nwait 1\ntap 740 1100\nwait 1\n";
        if (i + 1 < makeovers) script += "tap 245 230\nwait 1\n";
    }
    return script + "back\nwait 1\n";
}

std::string bytesOf(const fs::path& path) {
    return salontest::readAll(path);
}

// Runs SQL on a store file as another program would.
void sql(const fs::path& path, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

constexpr const char* kSettingsTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

class AlbumProgram : public salontest::ProgramTest {
protected:
    AlbumProgram() : ProgramTest("salon-album") {}

    ProgramRun run(const fs::path& data, const std::string& script,
                   const std::vector<std::string>& env = {}) {
        return salon({"--headless", "--frame", "90x144", "--data-dir", data.string(), "--out",
                      (dir / "out").string(), "--script", writeScript(script).string()},
                     env);
    }
    ProgramRun backup(const fs::path& data, const char* option, const fs::path& file) {
        return salon({"--data-dir", data.string(), option, file.string()});
    }
    nlohmann::json lastState(const ProgramRun& r) {
        auto all = salontest::states(r.out);
        return all.empty() ? nlohmann::json() : all.back();
    }
};

} // namespace

TEST_F(AlbumProgram, FiveMakeoversAreFiveLooksShownNewestFirstSavedOutAndDeletedAfterAsking) {
    const fs::path data = dir / "data", pictures = dir / "pictures";
    // Five looks, then the album: the grid, the newest look full size, saved, then deleted.
    std::string script = makeoversThenTitle(5);
    script += "state\ntap 600 1210\nwait 1.5\nstate\n"            // the album's grid
              "tap 115 950\nwait 1\nstate\n"                      // the newest look, full size
              "tap 250 100\nwait 1\nstate\n"                      // saved to the pictures folder
              "back\nwait 0.5\nstate\ntap 115 950\nwait 1\n"      // back to the grid, and in again
              "tap 550 100\nwait 1\nstate\n"                      // delete asks first
              "tap 500 560\nwait 1\nstate\n"                      // no: the look stays
              "tap 550 100\nwait 1\ntap 300 560\nwait 1\nstate\n" // yes: it goes
              "back\nwait 1\nstate\n";
    ProgramRun r = run(data, script, {"XDG_PICTURES_DIR=" + pictures.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    auto states = salontest::states(r.out);
    ASSERT_EQ(states.size(), 9u) << r.out;

    // The rotating pictures are as they always were: three, the oldest overwritten.
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(fs::exists(data / ("screenshot" + std::to_string(n) + ".png")));
    EXPECT_FALSE(fs::exists(data / "screenshot3.png"));
    EXPECT_EQ(states[0]["globals"]["g_filecount"], 2);
    EXPECT_EQ(states[0]["globals"]["g_nExperience"], 5);

    const auto& grid = states[1]["screen"];
    ASSERT_EQ(grid["class"], "AlbumScreen") << states[1].dump();
    EXPECT_EQ(grid["phase"], "grid");
    ASSERT_EQ(grid["looks"].size(), 5u);
    std::vector<std::string> names;
    for (const auto& look : grid["looks"]) {
        names.push_back(look["name"].get<std::string>());
        EXPECT_EQ(look["station"], "Wax");
        EXPECT_TRUE(look["inView"]);
        EXPECT_TRUE(look["loaded"]);
    }
    // The newest was deleted by the end of the run; the others are there.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(fs::exists(data / "album" / (names[i] + ".png"))) << names[i];
    EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend())) << "newest first";
    EXPECT_EQ(grid["looks"][0]["x"], 115);
    EXPECT_EQ(grid["looks"][0]["y"], 950);

    const auto& look = states[2]["screen"];
    EXPECT_EQ(look["phase"], "look");
    EXPECT_EQ(look["look"]["name"], names[0]);

    const fs::path saved = pictures / "Salon" / (names[0] + ".png");
    EXPECT_EQ(states[3]["screen"]["message"], "Saved to " + saved.string());
    // The newest look is the last makeover, the one the rotating pictures hold as screenshot1.
    EXPECT_TRUE(bytesOf(saved) == bytesOf(data / "screenshot1.png"));

    EXPECT_EQ(states[4]["screen"]["phase"], "grid") << "back leaves the full view";
    EXPECT_EQ(states[5]["screen"]["phase"], "confirm");
    EXPECT_EQ(states[5]["screen"]["question"], "Delete this look?");
    EXPECT_EQ(states[6]["screen"]["phase"], "look") << "no keeps it";
    EXPECT_EQ(states[6]["screen"]["looks"].size(), 5u);

    const auto& after = states[7]["screen"];
    EXPECT_EQ(after["phase"], "grid");
    ASSERT_EQ(after["looks"].size(), 4u);
    EXPECT_EQ(after["looks"][0]["name"], names[1]);
    EXPECT_FALSE(fs::exists(data / "album" / (names[0] + ".png")));
    EXPECT_FALSE(fs::exists(data / "album" / "thumbs" / (names[0] + ".png")));
    EXPECT_TRUE(fs::exists(saved)) << "the copy saved out is the player's";
    EXPECT_EQ(salontest::scenes(states[8]), (std::vector<std::string>{"StartScreen"}));

    // The next start finds the four that are left.
    ProgramRun again = run(data, "wait 1\ntap 600 1210\nwait 1.5\nstate\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(lastState(again)["screen"]["looks"].size(), 4u);

    // --export-album copies them out.
    ProgramRun exported = backup(data, "--export-album", dir / "carried");
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "salon: 4 looks exported to " + (dir / "carried").string() + "\n");
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_EQ(bytesOf(dir / "carried" / (names[i] + ".png")),
                  bytesOf(data / "album" / (names[i] + ".png")));
}

TEST_F(AlbumProgram, ExportedProgressImportedIntoAFreshDirectoryIsTheSameGame) {
    const fs::path home = dir / "home", fresh = dir / "fresh", file = dir / "carry.sqlite";
    fs::create_directories(home);
    sql(home / "settings.sqlite", std::string(kSettingsTable) +
                                      "INSERT INTO settings VALUES ('COIN', 123), ('EXPERIENCE', 45), "
                                      "('OPENEDHALL2', 1), ('OPENEDITEM111', 1), ('OPENEDITEM372', 1), "
                                      "('MINIGAMEHIGHSCORE3', 77), ('HALLCHAIR', 3), ('SOUND', 0);");
    ProgramRun exported = backup(home, "--export-progress", file);
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "salon: progress exported to " + file.string() + "\n");

    ProgramRun imported = backup(fresh, "--import-progress", file);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_FALSE(fs::exists(fresh / "settings.sqlite.before-import")) << "there was nothing before";

    // What an import killed midway left is swept by the next program that holds the directory;
    // a file of the player's that only looks alike stays.
    const auto plant = [](const fs::path& p) { std::ofstream(p) << "half a copy"; };
    plant(fresh / "settings.sqlite.import-Ab12Cd");
    plant(fresh / "settings.sqlite.import-notes.txt");
    ProgramRun game = run(fresh, "wait 1\nstate\n");
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_FALSE(fs::exists(fresh / "settings.sqlite.import-Ab12Cd"));
    EXPECT_TRUE(fs::exists(fresh / "settings.sqlite.import-notes.txt"));
    const auto globals = lastState(game)["globals"];
    EXPECT_EQ(globals["g_nCoin"], 123);
    EXPECT_EQ(globals["g_nExperience"], 45);
    EXPECT_EQ(globals["g_openedHall"], nlohmann::json({true, false, true, false}));
    EXPECT_EQ(globals["g_opendItems"][11 * 3 + 1], true);
    EXPECT_EQ(globals["g_opendItems"][37 * 3 + 2], true);
    EXPECT_EQ(globals["g_opendItems"][12 * 3 + 1], false);
    EXPECT_EQ(globals["g_HighScore"][3], 77);
    EXPECT_EQ(globals["g_hallChair"], 3);

    // Importing over progress keeps the old store beside the new one, and sweeps a killed import's copy.
    plant(home / "settings.sqlite.import-x9Y8z7");
    ProgramRun over = backup(home, "--import-progress", file);
    ASSERT_EQ(over.status, 0) << over.err;
    EXPECT_TRUE(fs::exists(home / "settings.sqlite.before-import"));
    EXPECT_FALSE(fs::exists(home / "settings.sqlite.import-x9Y8z7"));
}

TEST_F(AlbumProgram, BadFilesAndABusyDirectoryAreRefusedAndNothingChanges) {
    const fs::path home = dir / "home", good = dir / "good.sqlite";
    fs::create_directories(home);
    sql(home / "settings.sqlite", std::string(kSettingsTable) + "INSERT INTO settings VALUES ('COIN', 7);");
    ASSERT_EQ(backup(home, "--export-progress", good).status, 0);
    const std::string goodBytes = bytesOf(good);

    struct BadFile {
        const char* name;
        std::string sqlOrBytes; // SQL run on a copy of the good file, or the file's bytes
        bool isSql;
        const char* reason; // in the message
    };
    const BadFile cases[] = {
        {"truncated", goodBytes.substr(0, goodBytes.size() / 2), false, "malformed"},
        {"garbage", std::string(5000, 'x'), false, "not a database"},
        {"empty", "", false, "no settings table"},
        {"wrong schema", "DROP TABLE settings; CREATE TABLE settings (key TEXT, value TEXT);", true,
         "columns key TEXT and value INTEGER"},
        {"wrong table", "ALTER TABLE settings RENAME TO progress;", true, "no settings table"},
        {"coins out of range", "UPDATE settings SET value = 100000000 WHERE key = 'COIN';", true,
         "COIN is not one the game writes"},
        {"a flag that is not one", "INSERT INTO settings VALUES ('OPENEDHALL1', 2);", true, "OPENEDHALL1"},
        {"text for a number", "INSERT INTO settings VALUES ('EXPERIENCE', 'lots');", true, "not an integer"},
        {"past an int", "INSERT INTO settings VALUES ('MINIGAMEHIGHSCORE0', 9000000000);", true,
         "range of an int"},
        {"no such furniture", "INSERT INTO settings VALUES ('HALLTABLE', 99);", true, "HALLTABLE"},
        {"a look of the wrong station", "INSERT INTO settings VALUES ('album/20261225-120000-000-wax', 5);",
         true, "not the number of its station"},
    };
    const std::string before = bytesOf(home / "settings.sqlite");
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bad = dir / (std::string(c.name) + ".sqlite");
        if (c.isSql) {
            fs::copy_file(good, bad, fs::copy_options::overwrite_existing);
            sql(bad, c.sqlOrBytes);
        } else {
            std::ofstream(bad, std::ios::binary) << c.sqlOrBytes;
        }
        ProgramRun r = backup(home, "--import-progress", bad);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("salon: cannot import " + bad.string() + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
        EXPECT_TRUE(bytesOf(home / "settings.sqlite") == before);
        EXPECT_FALSE(fs::exists(home / "settings.sqlite.before-import"));
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(home))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"salon.lock", "settings.sqlite"})) << "no copy is left behind";

    // A program playing on the directory holds it: the import is refused until it is gone.
    salontest::RunningProgram playing =
        start({"--headless", "--frame", "90x144", "--data-dir", home.string(), "--script",
               writeScript("wait 1\nstate\nwait 600\n", "playing.salon").string()},
              "playing");
    for (int i = 0; i < 600 && salontest::readAll(playing.outFile).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ProgramRun busy = backup(home, "--import-progress", good);
    EXPECT_EQ(busy.status, 2);
    EXPECT_NE(busy.err.find("another salon program is using the data directory"), std::string::npos)
        << busy.err;
    // The album's export opens the store, which only the program holding the directory may do.
    ProgramRun album = backup(home, "--export-album", dir / "album-while-playing");
    EXPECT_EQ(album.status, 2);
    EXPECT_NE(album.err.find("another salon program is using the data directory"), std::string::npos)
        << album.err;
    // Export reads a consistent copy even then.
    ProgramRun copy = backup(home, "--export-progress", dir / "while-playing.sqlite");
    EXPECT_EQ(copy.status, 0) << copy.err;
    kill(playing.pid, SIGKILL);
    finish(playing);
    EXPECT_FALSE(fs::exists(home / "settings.sqlite.before-import"));
}
