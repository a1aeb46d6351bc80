// SPDX-License-Identifier: MIT
// The album screen with 200 looks at the phone's 800 x 1280: a frame of the grid standing still,
// a frame while the finger scrolls it (rows coming into view, their thumbnails read a few a frame)
// and, for comparison, the frame that reads the thumbnails of a newly shown row.
//
// Each look has a real 160 x 256 thumbnail drawn from a look of its own; the grid never reads
// the full pictures, so each is a small stand-in PNG. "mainCpu_us" is the main thread's own CPU
// time per frame and includes the glFinish that ends the frame; "peakRss_MB" is the process's
// peak memory after the run.
#include "Album/Album.h"
#include "Album/AlbumScreen.h"
#include "BenchSupport.h"
#include "GameHarness.h"
#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>

namespace {

constexpr int kLooks = 200;

struct AlbumWorld {
    GameHarness game{GameHarness::fullFrame()};
    AlbumScreen* screen = nullptr;
    std::string error;

    AlbumWorld() {
        engine::setLogSink(nullptr);
        if (!game.started()) {
            error = "no game: " + game.error();
            return;
        }
        std::filesystem::create_directories(game.dataDir() + "/album/thumbs");
        engine::Image stand;
        stand.width = stand.height = 4;
        stand.rgba.assign(64, 255);
        engine::SettingsStore::Batch batch(game.store());
        for (int i = 0; i < kLooks; ++i) {
            AlbumEntry look{engine::format("20261225-%06d-000-wax", 100000 + i), 2};
            engine::Image picture;
            picture.width = 800;
            picture.height = 1280;
            picture.rgba.resize(size_t(800) * 1280 * 4);
            for (size_t p = 0; p < picture.rgba.size(); p += 4) {
                const size_t x = (p / 4) % 800, y = (p / 4) / 800;
                picture.rgba[p] = uint8_t((x + size_t(i) * 37) & 0xff);
                picture.rgba[p + 1] = uint8_t((y / 5 + size_t(i) * 11) & 0xff);
                picture.rgba[p + 2] = uint8_t((x ^ y) & 0xff);
                picture.rgba[p + 3] = 255;
            }
            if (!Album::thumbnailOf(picture).savePng(look.thumbnailPath()) ||
                !stand.savePng(look.picturePath())) {
                error = "cannot write the looks into " + game.dataDir();
                return;
            }
            Album::record(look);
        }
    }

    bool open() {
        engine::Director::instance().pushScene(AlbumScreen::scene());
        game.frames(2);
        screen = game.screen<AlbumScreen>();
        if (!screen || int(screen->looks().size()) != kLooks) {
            error = "the album did not show its " + std::to_string(kLooks) + " looks";
            return false;
        }
        while (screen->thumbnailsWaiting() > 0)
            game.frames(1);
        return true;
    }

    bool usable(benchmark::State& state) {
        if (error.empty() && !screen) open();
        if (error.empty()) return true;
        std::fprintf(stderr, "bench_album: %s\n", error.c_str());
        state.SkipWithError(error.c_str());
        return false;
    }
};

AlbumWorld& world() {
    static AlbumWorld* w = new AlbumWorld();
    return *w;
}

void report(benchmark::State& state, const benchsupport::Timing& timing, double extra = 0) {
    const double n = double(state.iterations());
    if (n > 0) state.counters["mainCpu_us"] = timing.cpu * 1e6 / n;
    if (n > 0) state.counters["wall_us"] = timing.wall * 1e6 / n;
    if (extra > 0) state.counters["cells"] = extra;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// The grid at rest, every thumbnail in view loaded.
void BM_AlbumGridStill(benchmark::State& state) {
    AlbumWorld& w = world();
    if (!w.usable(state)) return;
    w.screen->scrollTo(0);
    while (w.screen->thumbnailsWaiting() > 0)
        w.game.frames(1);
    benchsupport::Timing timing;
    for (auto _ : state)
        timing.measure([&] {
            w.game.platform().step();
            glFinish();
        });
    report(state, timing, w.screen->cellCount());
}

// The finger scrolls the grid 12 points a frame from the top to the bottom and back: rows come
// into view and go, and their thumbnails are read from disk as they come (the cache keeps 64).
void BM_AlbumGridScrolling(benchmark::State& state) {
    AlbumWorld& w = world();
    if (!w.usable(state)) return;
    engine::HeadlessPlatform& platform = w.game.platform();
    float offset = 0, direction = 12;
    const float most = (kLooks / AlbumScreen::kColumns) * AlbumScreen::kCellHeight;
    benchsupport::Timing timing;
    for (auto _ : state) {
        offset += direction;
        if (offset > most || offset < 0) direction = -direction;
        timing.measure([&] {
            w.screen->scrollTo(offset);
            platform.step();
            glFinish();
        });
    }
    report(state, timing, w.screen->cellCount());
}

BENCHMARK(BM_AlbumGridStill)
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlbumGridScrolling)
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
