// SPDX-License-Identifier: MIT
// Progress under the worst a player's machine does: the program killed between the keys of a
// pay and at random moments during makeovers (pays, album entries and their pictures always
// agreeing), a second program on the same data directory, and half-written pictures left by a
// kill.
#include "support/ProgramTest.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using salontest::ProgramRun;
using salontest::RunningProgram;

namespace {

// From the title into the wax station, then `makeovers` times: tool 1 (which shows Next), Next,
// the finish screen's `state` line, its Next back to the hall, and the wax station again.
std::string makeoverScript(int makeovers, double pause = 0) {
    std::string script = salontest::kIntoTheWaxStation;
    for (int i = 0; i < makeovers; ++i) {
        script +=
            "tap 80 950\nwait 0.5\ntap 720 1100\nwait 1\nstate\ntap 740 1100\nwait 1\ntap 245 230\nwait 1\n";
        if (pause > 0) script += "wait " + std::to_string(pause) + "\n";
    }
    return script;
}

// What the store file holds, read as another program would.
struct StoreFile {
    bool sound = false;        // PRAGMA integrity_check said ok
    long long experience = -1; // -1: not stored
    long long coin = -1;
    std::set<std::string> looks; // the album's entries, by name
};

StoreFile readStore(const fs::path& dataDir) {
    StoreFile file;
    const fs::path path = dataDir / "settings.sqlite";
    if (!fs::exists(path)) {
        file.sound = true; // killed before the store was made: nothing to lose
        return file;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return file;
    }
    auto text = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    };
    file.sound = text("PRAGMA integrity_check") == "ok";
    const std::string experience = text("SELECT value FROM settings WHERE key = 'EXPERIENCE'");
    const std::string coin = text("SELECT value FROM settings WHERE key = 'COIN'");
    if (!experience.empty()) file.experience = std::stoll(experience);
    if (!coin.empty()) file.coin = std::stoll(coin);
    sqlite3_stmt* looks = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT substr(key, 7) FROM settings WHERE substr(key, 1, 6) = 'album/'", -1,
                           &looks, nullptr) == SQLITE_OK)
        while (sqlite3_step(looks) == SQLITE_ROW)
            file.looks.insert(reinterpret_cast<const char*>(sqlite3_column_text(looks, 0)));
    sqlite3_finalize(looks);
    sqlite3_close(db);
    return file;
}

// The experience of the last `state` line printed: progress the program has acknowledged.
long long lastAcknowledgedExperience(const std::string& out) {
    static const std::regex experience("\"g_nExperience\":\\s*(-?[0-9]+)");
    long long last = 0;
    for (const std::string& line : salontest::lines(out)) {
        std::smatch m;
        if (line.size() > 0 && line.back() == '}' && std::regex_search(line, m, experience))
            last = std::stoll(m[1]);
    }
    return last;
}

// Half-written pictures: the rotating ones' and the album's.
int temporaryPictures(const fs::path& dataDir) {
    int count = 0;
    for (const fs::path& dir : {dataDir, dataDir / "album", dataDir / "album" / "thumbs"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
    }
    return count;
}

// The album's pictures on disk, by look name.
std::set<std::string> albumPictures(const fs::path& dataDir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir / "album", ec))
        if (entry.path().extension() == ".png") names.insert(entry.path().stem().string());
    return names;
}

class ProgressSurvival : public salontest::ProgramTest {
protected:
    ProgressSurvival() : ProgramTest("salon-progress") {}

    // A small frame: these runs are about the store and the pictures, not about drawing.
    std::vector<std::string> headlessArgs(const fs::path& data, const fs::path& script) {
        return {"--headless",           "--frame",  "90x144",       "--data-dir", data.string(), "--out",
                (dir / "out").string(), "--script", script.string()};
    }

    // Waits until the running program has printed `lines` state lines (or ended).
    bool waitForStateLines(const RunningProgram& running, size_t lines) {
        for (int i = 0; i < 1200; ++i) {
            if (salontest::lines(salontest::readAll(running.outFile)).size() >= lines) return true;
            if (kill(running.pid, 0) != 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
};

} // namespace

TEST_F(ProgressSurvival, APayKilledBetweenItsTwoKeysIsKeptWholeOrNotAtAll) {
    const fs::path data = dir / "data";
    ProgramRun killed =
        salon(headlessArgs(data, writeScript(makeoverScript(1))), {"SALON_TEST_KILL_BETWEEN_PAY_KEYS=1"});
    ASSERT_EQ(killed.signal, SIGKILL) << "the seam stops the program inside the pay\n" << killed.err;
    StoreFile file = readStore(data);
    EXPECT_TRUE(file.sound);
    EXPECT_EQ(file.experience, -1) << "the experience of an unfinished pay is not kept without its coins";
    EXPECT_EQ(file.coin, -1);
    EXPECT_TRUE(file.looks.empty()) << "the album's entry goes with its pay";
    EXPECT_EQ(albumPictures(data).size(), 1u) << "the picture was written whole before the pay";

    // Without the seam the same makeover pays in full, and a new start finds both keys.
    ProgramRun paid = salon(headlessArgs(data, writeScript(makeoverScript(1))));
    ASSERT_EQ(paid.status, 0) << paid.err;
    file = readStore(data);
    EXPECT_EQ(file.experience, 1);
    EXPECT_EQ(file.coin, 5);
    EXPECT_EQ(file.looks.size(), 1u);
    EXPECT_EQ(albumPictures(data), file.looks) << "the unrecorded picture went at the start";
}

TEST_F(ProgressSurvival, KillsAtRandomMomentsDuringMakeoversNeverLoseAcknowledgedProgress) {
    // Eight data directories, each killed 25 times, in parallel: 200 kills.
    constexpr int kLanes = 8, kKillsPerLane = 25;
    const fs::path script = writeScript(makeoverScript(2));
    std::atomic<int> temporariesSeen{0}, runsThatPaid{0};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane) {
        lanes.emplace_back([&, lane] {
            const fs::path data = dir / ("data" + std::to_string(lane));
            const std::string name = "lane" + std::to_string(lane) + "-";
            // One whole run first: it says how long the script takes on this machine as loaded as it
            // is now, so that the kills land across the makeovers on a fast or a busy machine alike.
            const auto before = std::chrono::steady_clock::now();
            ProgramRun whole = finish(start(headlessArgs(data, script), name));
            const int wholeMs = int(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
            EXPECT_EQ(whole.status, 0) << whole.err;
            EXPECT_EQ(lastAcknowledgedExperience(whole.out), 2);
            std::mt19937 random(1234 + lane);
            std::uniform_int_distribution<int> delayMs(wholeMs / 10, wholeMs);
            long long kept =
                std::max(0LL, readStore(data).experience); // what the store held after the last kill
            std::set<std::string> checkedLooks;
            for (int k = 0; k < kKillsPerLane; ++k) {
                RunningProgram running = start(headlessArgs(data, script), name);
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
                kill(running.pid, SIGKILL);
                ProgramRun run = finish(running);
                const long long acknowledged = lastAcknowledgedExperience(run.out);
                StoreFile file = readStore(data);
                const std::string where = "lane " + std::to_string(lane) + ", kill " + std::to_string(k);
                EXPECT_TRUE(file.sound) << where;
                const long long experience = std::max(0LL, file.experience);
                const long long coin = std::max(0LL, file.coin);
                EXPECT_EQ(coin, 5 * experience) << where << ": a pay was split";
                EXPECT_GE(experience, acknowledged) << where << ": a shown makeover was lost";
                EXPECT_GE(experience, kept) << where << ": progress went back";
                // Every pay recorded its look, and every recorded look's picture is whole (each
                // new one read in full once; a kill cannot touch a picture already renamed).
                EXPECT_EQ(static_cast<long long>(file.looks.size()), experience) << where;
                for (const std::string& look : file.looks) {
                    if (!checkedLooks.insert(look).second) continue;
                    const auto whole = engine::Image::loadPng((data / "album" / (look + ".png")).string());
                    EXPECT_TRUE(whole && whole->width == 800 && whole->height == 1280)
                        << where << ": " << look;
                }
                if (experience > kept) ++runsThatPaid;
                kept = experience;
                temporariesSeen += temporaryPictures(data);
            }
            // The next start clears whatever half-written picture a kill left.
            ProgramRun next =
                finish(start(headlessArgs(data, writeScript("wait 0.1\n", name + "next.salon")), name));
            EXPECT_EQ(next.status, 0) << next.err;
            EXPECT_EQ(temporaryPictures(data), 0) << "lane " << lane;
            EXPECT_EQ(std::max(0LL, readStore(data).experience), kept);
            // ... and the pictures of looks that a kill kept out of the store.
            EXPECT_EQ(albumPictures(data), readStore(data).looks) << "lane " << lane;
        });
    }
    for (auto& t : lanes)
        t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(runsThatPaid.load(), kLanes * kKillsPerLane / 8) << "the kills should land in makeovers";
    // Said for whoever reads the log: how long it took, and that the kills did land in makeovers
    // and in picture saves.
    std::printf(
        "%d kills in %.1f s; %d runs paid a makeover before their kill; %d temporary pictures were left "
        "by kills\n",
        kLanes * kKillsPerLane, seconds, runsThatPaid.load(), temporariesSeen.load());
}

TEST_F(ProgressSurvival, ASecondProgramOnTheSameDataDirectoryIsRefusedWhileTheFirstPlaysOn) {
    const fs::path data = dir / "data";
    RunningProgram first =
        start(headlessArgs(data, writeScript(makeoverScript(4, 3), "first.salon")), "first");
    ASSERT_TRUE(waitForStateLines(first, 1)) << salontest::readAll(first.errFile);

    ProgramRun second = salon(headlessArgs(data, writeScript("state\n", "second.salon")));
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("salon: another salon program is using the data directory \"" +
                              fs::absolute(data).string() + "\""),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.out, "");

    ProgramRun firstRun = finish(first);
    ASSERT_EQ(firstRun.status, 0) << firstRun.err;
    EXPECT_EQ(lastAcknowledgedExperience(firstRun.out), 4);
    StoreFile file = readStore(data);
    EXPECT_EQ(file.experience, 4) << "every makeover of the first program is kept";
    EXPECT_EQ(file.coin, 20);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(fs::exists(data / ("screenshot" + std::to_string(n) + ".png")));

    // The lock goes with the process: after a SIGKILL a new program opens the directory at once.
    RunningProgram doomed =
        start(headlessArgs(data, writeScript("wait 1\nstate\nwait 600\n", "doomed.salon")), "doomed");
    ASSERT_TRUE(waitForStateLines(doomed, 1)) << salontest::readAll(doomed.errFile);
    kill(doomed.pid, SIGKILL);
    EXPECT_EQ(finish(doomed).signal, SIGKILL);
    ProgramRun after = salon(headlessArgs(data, writeScript("state\n", "after.salon")));
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(lastAcknowledgedExperience(after.out), 4);
}

TEST_F(ProgressSurvival, HalfWrittenPicturesAreRemovedAtStartAndNothingElse) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const char* stale[] = {"screenshot1.png.tmp-Ab12Cd", "screenshot0.png.tmp-000000"};
    const char* kept[] = {"screenshot0.png", "notes.tmp-abcdef", "screenshot2.png.tmp-toolong",
                          "screenshot2.png.tmp-ab.def"};
    for (const char* name : stale)
        std::ofstream(data / name) << "half a picture";
    for (const char* name : kept)
        std::ofstream(data / name) << "someone's file";
    fs::create_directory(data / "folder.png.tmp-Zz9Zz9"); // only files are removed

    ProgramRun run = salon(headlessArgs(data, writeScript("state\n")));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : stale)
        EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::is_directory(data / "folder.png.tmp-Zz9Zz9"));
    EXPECT_NE(run.err.find("removed 2 stale temporary pictures"), std::string::npos) << run.err;
}

TEST_F(ProgressSurvival, DeletingTheLockFileDoesNotLetASecondProgramIn) {
    const fs::path data = dir / "data";
    RunningProgram first =
        start(headlessArgs(data, writeScript(makeoverScript(2, 2), "first.salon")), "first");
    ASSERT_TRUE(waitForStateLines(first, 1)) << salontest::readAll(first.errFile);
    std::error_code ec;
    fs::remove(data / "salon.lock", ec); // a cleaner, or a player tidying up
    ProgramRun second = salon(headlessArgs(data, writeScript(makeoverScript(1), "second.salon")));
    EXPECT_EQ(second.status, 2) << second.err;
    EXPECT_NE(second.err.find("another salon program is using the data directory"), std::string::npos)
        << second.err;
    ProgramRun firstRun = finish(first);
    ASSERT_EQ(firstRun.status, 0) << firstRun.err;
    StoreFile file = readStore(data);
    EXPECT_EQ(file.experience, 2) << "every makeover of the first program is kept";
    EXPECT_EQ(file.coin, 10);
}
