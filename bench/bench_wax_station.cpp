// The wax station's drawing cost, headless: one knife doScratch of 100 points on the three
// layers (300 stamps and three recomposes), and a whole frame of the station while a knife
// stroke goes on every frame (touch move, three doScratch calls, then the frame drawn).
//
// llvmpipe rasterises on threads of its own, so each benchmark reports the wall time (the
// real time, with glFinish at the end of every iteration so the GPU work is inside it) and the
// main thread's own CPU time per iteration as "mainCpu_us".
#include "GameHarness.h"
#include "Stations/WaxSalonScreen.h"
#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace engine;

namespace {

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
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
    }
    std::string error() const { return game.started() ? "the station did not show" : game.error(); }
};

WaxWorld& world() {
    static WaxWorld w;
    return w;
}

void BM_KnifeScratch100PointsOnThreeLayers(benchmark::State& state) {
    WaxWorld& w = world();
    if (!w.station) {
        state.SkipWithError(("no wax station: " + w.error()).c_str());
        return;
    }
    ScratchOffLayer* layers[] = {w.station->soapLayer, w.station->hairLayer, w.station->shampooLayer};
    double cpu = 0;
    bool down = false;
    for (auto _ : state) {
        // A move of 100.5 points stamps 100 times; the direction alternates so that every
        // iteration scrapes the same band afresh.
        Vec2 from(367, down ? 500.0f : 400.0f);
        Vec2 to(367, down ? 399.5f : 500.5f);
        double t0 = threadCpuSeconds();
        for (ScratchOffLayer* layer : layers) {
            layer->bDrawing = false;
            layer->doScratch(from, false);
            layer->bDrawing = true;
            layer->doScratch(to, true);
            layer->bDrawing = false;
        }
        cpu += threadCpuSeconds() - t0;
        glFinish();
        down = !down;
    }
    state.counters["mainCpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
    state.counters["stamps"] = 300;
}
BENCHMARK(BM_KnifeScratch100PointsOnThreeLayers)->UseRealTime()->Unit(benchmark::kMicrosecond);

// stroke: points moved per frame (0 = the station standing still, for comparison).
void BM_WaxStationFrameWhileScraping(benchmark::State& state) {
    WaxWorld& w = world();
    if (!w.station) {
        state.SkipWithError(("no wax station: " + w.error()).c_str());
        return;
    }
    const float perFrame = float(state.range(0));
    WaxSalonScreen* s = w.station;
    s->currentTool = WaxSalonScreen::TOOL_KNIFE;
    s->selectedItem = 1;
    s->bItemInHand = true;
    w.game.platform().touchDownDesign({417, 300});
    w.game.platform().step();
    float y = 300, dir = 1;
    double cpu = 0;
    for (auto _ : state) {
        y += dir * perFrame;
        if (y > 800 || y < 300) dir = -dir;
        double t0 = threadCpuSeconds();
        if (perFrame > 0) w.game.platform().touchMoveDesign({417, y});
        w.game.platform().step();
        cpu += threadCpuSeconds() - t0;
        glFinish();
    }
    w.game.platform().touchUpDesign({417, y});
    w.game.platform().step();
    state.counters["mainCpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_WaxStationFrameWhileScraping)
    ->Arg(0)
    ->Arg(10)
    ->Arg(40)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
