// SPDX-License-Identifier: MIT
// The spa station's cost, headless at the phone's 800 x 1280: a whole frame of the station while
// the bowl paints the pack or the towel wipes it every frame (a touch move, the pack layer's
// doScratch, then the frame drawn and finished), against the station standing still.
#include "StationBench.h"
#include "Stations/SpaScreen.h"
#include "Stations/StationRegistry.h"

#include <utility>
#include <vector>

using namespace engine;

namespace {

stationbench::StationWorld<SpaScreen>& world() {
    static stationbench::StationWorld<SpaScreen> w(STATION_SPA, "spa station", [](SpaScreen& s) {
        return std::vector<std::pair<const char*, ScratchOffLayer*>>{{"pack", s.packLayer}};
    });
    return w;
}

// tool: 0 bowl, 1 towel; stroke: points moved per frame (0 = standing still, finger down).
void BM_SpaStationFrameWhileStroking(benchmark::State& state) {
    auto& w = world();
    if (!w.usable(state, "bench_spa_station")) return;
    SpaScreen* s = w.station;
    const int tool = int(state.range(0));
    if (tool == SpaScreen::TOOL_TOWEL) {
        // A whole pack to wipe: the bowl's band first, drawn straight onto the layer.
        ScratchOffLayer* pack = s->packLayer;
        for (float y = 520; y <= 680; y += 40) {
            pack->bDrawing = false;
            pack->doScratch({220, y}, false);
            pack->bDrawing = true;
            pack->doScratch({580, y}, false);
            pack->bDrawing = false;
        }
    }
    // The tool's item 1 in hand, as the strip leaves it.
    s->currentTool = tool;
    s->selectedItem = 1;
    s->appliedItem = 1;
    s->bItemInHand = true;
    stationbench::timeStrokeFrames(state, w.game, {220, 600}, {580, 600}, float(state.range(1)));
}
BENCHMARK(BM_SpaStationFrameWhileStroking)
    ->ArgNames({"tool", "stroke"})
    ->Args({SpaScreen::TOOL_BOWL, 0})
    ->Args({SpaScreen::TOOL_BOWL, 10})
    ->Args({SpaScreen::TOOL_BOWL, 40})
    ->Args({SpaScreen::TOOL_TOWEL, 10})
    ->Args({SpaScreen::TOOL_TOWEL, 40})
    ->UseRealTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

SALON_PLAY_BENCHMARK_MAIN()
