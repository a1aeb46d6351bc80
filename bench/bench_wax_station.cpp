// SPDX-License-Identifier: MIT
// The wax station's drawing cost, headless: one knife doScratch of 100 points on the three
// layers (300 stamps and three recomposes), and a whole frame of the station while a knife
// stroke goes on every frame (touch move, three doScratch calls, then the frame drawn).
//
// llvmpipe rasterises on threads of its own, so each benchmark reports the wall time and the
// main thread's own CPU time per iteration as "mainCpu_us"; both include the glFinish that
// ends every iteration, as the other rendering benchmarks do, so that the drawing is done.
#include "StationBench.h"
#include "Stations/StationRegistry.h"
#include "Stations/WaxSalonScreen.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace engine;

namespace {

using WaxWorld = stationbench::StationWorld<WaxSalonScreen>;

WaxWorld& world() {
    static WaxWorld w(STATION_WAX, "wax station", [](WaxSalonScreen& s) {
        return std::vector<std::pair<const char*, ScratchOffLayer*>>{
            {"soap", s.soapLayer}, {"hair", s.hairLayer}, {"shampoo", s.shampooLayer}};
    });
    return w;
}

void BM_KnifeScratch100PointsOnThreeLayers(benchmark::State& state) {
    WaxWorld& w = world();
    if (!w.usable(state, "bench_wax_station")) return;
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
    state.counters["mainCpu_us"] = timing.cpu * 1e6 / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["stamps"] = 300;
}
BENCHMARK(BM_KnifeScratch100PointsOnThreeLayers)
    ->UseRealTime()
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
    WaxWorld& w = world();
    if (!w.usable(state, "bench_wax_station")) return;
    if (state.range(1)) soapTheBand(w);
    WaxSalonScreen* s = w.station;
    s->currentTool = WaxSalonScreen::TOOL_KNIFE;
    s->selectedItem = 1;
    s->bItemInHand = true;
    stationbench::timeStrokeFrames(state, w.game, {417, 300}, {417, 800}, float(state.range(0)));
}
BENCHMARK(BM_WaxStationFrameWhileScraping)
    ->ArgNames({"stroke", "soaped"})
    ->Args({0, 0})
    ->Args({10, 0})
    ->Args({40, 0})
    ->Args({10, 1})
    ->Args({40, 1})
    ->UseRealTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

SALON_PLAY_BENCHMARK_MAIN()
