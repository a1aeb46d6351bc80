// The wax station's drawing cost, headless: one knife doScratch of 100 points on the three
// layers (300 stamps and three recomposes), and a whole frame of the station while a knife
// stroke goes on every frame (touch move, three doScratch calls, then the frame drawn).
//
// llvmpipe rasterises on threads of its own, so each benchmark reports the wall time and the
// main thread's own CPU time per iteration as "mainCpu_us"; both include the glFinish that
// ends every iteration, as the other rendering benchmarks do, so that the drawing is done.
#include "BenchSupport.h"
#include "GameHarness.h"
#include "Stations/WaxSalonScreen.h"
#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <string>

using namespace engine;

namespace {

// Each repetition runs for at least this long (hundreds of frames), and the report gives the
// median of the repetitions, so that one busy moment on the machine does not make the figure.
constexpr double kMinSeconds = 1.0;
constexpr int kRepetitions = 5;

void reportMainCpu(benchmark::State& state, const benchsupport::Timing& timing) {
    const double n = double(state.iterations());
    if (n > 0) state.counters["mainCpu_us"] = timing.cpu * 1e6 / n;
}

// The game booted once for the whole program as the game tests boot it (a throw-away data
// directory, virtual time), with the wax station pushed over the title screen.
struct WaxWorld {
    GameHarness game{GameHarness::fullFrame()}; // the frame a phone draws, not the tests' small one
    WaxSalonScreen* station = nullptr;

    WaxWorld() {
        // The harness keeps every log line for its tests; the knife logs one a frame, and a log
        // growing through the run is not part of the station's cost.
        setLogSink(nullptr);
        if (!game.started()) return;
        Director::instance().pushScene(WaxSalonScreen::scene());
        game.frames(2);
        station = game.screen<WaxSalonScreen>();
        if (station) missing = missingPicture(*station);
    }

    // Without its pictures a layer draws nothing and a stroke costs next to nothing: a figure
    // measured so would mislead, so the benchmarks refuse to run.
    static std::string missingPicture(WaxSalonScreen& s) {
        const std::pair<const char*, ScratchOffLayer*> layers[] = {
            {"soap", s.soapLayer}, {"hair", s.hairLayer}, {"shampoo", s.shampooLayer}};
        for (auto [name, layer] : layers) {
            if (!layer) return std::string("the ") + name + " layer";
            if (!layer->getBrushSprite() || !layer->getBrushSprite()->hasTexture())
                return std::string("the ") + name + " layer's brush picture";
            if (!layer->maskTexture || !layer->displayTexture)
                return std::string("the ") + name + " layer's target picture";
        }
        return "";
    }

    // Empty when the benchmarks can run.
    std::string error() const {
        if (!game.started()) return "no wax station: " + game.error();
        if (!station) return "no wax station: the station did not show";
        if (!missing.empty())
            return "a picture did not load (" + missing + ") from " + GameHarness::resourcesDir();
        return "";
    }
    std::string missing;
};

WaxWorld& world() {
    static WaxWorld w;
    return w;
}

// Skips the benchmark with the reason, loudly, when the station cannot be measured.
WaxWorld* worldOrSkip(benchmark::State& state) {
    WaxWorld& w = world();
    std::string error = w.error();
    if (error.empty()) return &w;
    std::fprintf(stderr, "bench_wax_station: %s\n", error.c_str());
    state.SkipWithError(error.c_str());
    return nullptr;
}

void BM_KnifeScratch100PointsOnThreeLayers(benchmark::State& state) {
    WaxWorld* world = worldOrSkip(state);
    if (!world) return;
    WaxWorld& w = *world;
    ScratchOffLayer* layers[] = {w.station->soapLayer, w.station->hairLayer, w.station->shampooLayer};
    benchsupport::Timing timing;
    bool down = false;
    for (auto _ : state) {
        // A move of 100.5 points stamps 100 times; the direction alternates so that every
        // iteration scrapes the same band afresh.
        Vec2 from(367, down ? 500.0f : 400.0f);
        Vec2 to(367, down ? 399.5f : 500.5f);
        timing.measure([&] {
            for (ScratchOffLayer* layer : layers) {
                layer->bDrawing = false;
                layer->doScratch(from, false);
                layer->bDrawing = true;
                layer->doScratch(to, true);
                layer->bDrawing = false;
            }
            glFinish();
        });
        down = !down;
    }
    reportMainCpu(state, timing);
    state.counters["stamps"] = 300;
}
BENCHMARK(BM_KnifeScratch100PointsOnThreeLayers)
    ->UseRealTime()
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Soap over the band the knife scrapes, as a player soaps before shaving, so that the knife
// erases a painted soap layer too (the soap is not renewed: after the first passes it is gone
// again along the knife's line, as in play).
void soapTheBand(WaxWorld& w) {
    ScratchOffLayer* soap = w.station->soapLayer;
    for (float x : {377.0f, 417.0f, 457.0f}) {
        soap->bDrawing = false;
        soap->doScratch({x, 280}, false);
        soap->bDrawing = true;
        soap->doScratch({x, 820}, false);
        soap->bDrawing = false;
    }
}

// stroke: points moved per frame (0 = the station standing still, for comparison); soaped:
// whether the band is soaped first.
void BM_WaxStationFrameWhileScraping(benchmark::State& state) {
    WaxWorld* world = worldOrSkip(state);
    if (!world) return;
    WaxWorld& w = *world;
    const float perFrame = float(state.range(0));
    if (state.range(1)) soapTheBand(w);
    WaxSalonScreen* s = w.station;
    s->currentTool = WaxSalonScreen::TOOL_KNIFE;
    s->selectedItem = 1;
    s->bItemInHand = true;
    w.game.platform().touchDownDesign({417, 300});
    w.game.platform().step();
    float y = 300, dir = 1;
    benchsupport::Timing timing;
    for (auto _ : state) {
        y += dir * perFrame;
        if (y > 800 || y < 300) dir = -dir;
        timing.measure([&] {
            if (perFrame > 0) w.game.platform().touchMoveDesign({417, y});
            w.game.platform().step();
            glFinish();
        });
    }
    w.game.platform().touchUpDesign({417, y});
    w.game.platform().step();
    reportMainCpu(state, timing);
}
BENCHMARK(BM_WaxStationFrameWhileScraping)
    ->ArgNames({"stroke", "soaped"})
    ->Args({0, 0})
    ->Args({10, 0})
    ->Args({40, 0})
    ->Args({10, 1})
    ->Args({40, 1})
    ->UseRealTime()
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
