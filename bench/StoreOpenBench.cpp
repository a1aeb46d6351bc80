// SPDX-License-Identifier: MIT
// What opening the settings store costs at start: the whole open (integrity check, reading every
// row), and the two checks SQLite offers on their own, on a store as a game well under way holds
// it (every key the game writes, and a few album entries).
#include "engine/Base.h"
#include "engine/Settings.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Makes a temporary directory, opens the process-wide settings store in it and fills it once. The
// store is still open when the constructor returns, so each benchmark closes it before its timed
// loop.
struct StoreDir {
    StoreDir() {
        std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer.
        path = mkdtemp(pattern.data());
        engine::setLogToStderr(false);
        auto& store = engine::SettingsStore::instance();
        store.open(path);
        // Lives until the constructor returns, so it spans every write below.
        engine::SettingsStore::Batch all(store);
        for (int d = 0; d < 4; ++d)
            store.setInt("OPENEDHALL" + std::to_string(d), 1);
        store.setInt("EXPERIENCE", 1234);
        store.setInt("COIN", 5678);
        // 40 x 3 = 120 keys, from OPENEDITEM00 to OPENEDITEM392; the last digit is always g, so no
        // two coincide.
        for (int c = 0; c < 40; ++c)
            for (int g = 0; g < 3; ++g)
                store.setInt("OPENEDITEM" + std::to_string(c) + std::to_string(g), 1);
        for (int k = 0; k < 8; ++k)
            store.setInt("MINIGAMEHIGHSCORE" + std::to_string(k), 100 + k);
        for (const char* key : {"HALLCHAIR", "HALLTABLE", "HALLBENCH"})
            store.setInt(key, 2);
        // Starting at 10 keeps the number two digits wide, 10 to 29.
        for (int n = 0; n < 20; ++n)
            store.setInt("ALBUM.20261226-0100" + std::to_string(10 + n) + "-wax", 2);
    }
    ~StoreDir() {
        engine::SettingsStore::instance().close();
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

StoreDir& storeDir() {
    // Built on the first call and shared, so repeated runs do not refill the store.
    static StoreDir dir;
    return dir;
}

void BM_OpenStore(benchmark::State& state) {
    auto& store = engine::SettingsStore::instance();
    const std::string dir = storeDir().path;
    store.close();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.open(dir));
        // Inside the loop, so the figure is open plus close.
        store.close();
    }
    state.counters["file_bytes"] = double(fs::file_size(dir + "/settings.sqlite"));
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

// One read-only connection serves all iterations, which leaves its opening out of the figure.
void check(benchmark::State& state, const char* pragma) {
    const std::string file = storeDir().path + "/settings.sqlite";
    engine::SettingsStore::instance().close();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
        // Stepping through to the last row is what runs the whole check.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}
void BM_IntegrityCheck(benchmark::State& state) {
    check(state, "PRAGMA integrity_check");
}
void BM_QuickCheck(benchmark::State& state) {
    check(state, "PRAGMA quick_check");
}
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
