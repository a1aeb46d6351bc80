// SPDX-License-Identifier: MIT
// The lipstick station's cost, headless at the phone's 800 x 1280: a whole frame of the station
// while the lipstick or the light paints the lips every frame (a touch move, the colour layer's
// doScratch, then the frame drawn and finished), against the station standing still.
#include "StationBench.h"
#include "Stations/LipstickScreen.h"
#include "Stations/StationRegistry.h"

#include <utility>
#include <vector>

using namespace engine;

namespace {

stationbench::StationWorld<LipstickScreen>& world() {
    static stationbench::StationWorld<LipstickScreen> w(
        STATION_LIPSTICK, "lipstick station", [](LipstickScreen& s) {
            return std::vector<std::pair<const char*, ScratchOffLayer*>>{{"colour", s.lipLayer}};
        });
    return w;
}

// tool: 3 lipstick, 4 light; stroke: points moved per frame (0 = standing still, finger down).
void BM_LipstickStationFrameWhilePainting(benchmark::State& state) {
    auto& w = world();
    if (!w.usable(state, "bench_lipstick_station")) return;
    LipstickScreen* s = w.station;
    // The tool's item 1 in hand, as the strip leaves it; the first touch gives the layer its
    // colour picture.
    s->currentTool = int(state.range(0));
    s->selectedItem = 1;
    s->appliedItem = 0;
    s->bItemInHand = true;
    // Across the lips and back.
    stationbench::timeStrokeFrames(state, w.game, {220, 585}, {540, 585}, float(state.range(1)));
}
BENCHMARK(BM_LipstickStationFrameWhilePainting)
    ->ArgNames({"tool", "stroke"})
    ->Args({LipstickScreen::TOOL_LIPSTICK, 0})
    ->Args({LipstickScreen::TOOL_LIPSTICK, 10})
    ->Args({LipstickScreen::TOOL_LIPSTICK, 40})
    ->Args({LipstickScreen::TOOL_LIGHT, 10})
    ->Args({LipstickScreen::TOOL_LIGHT, 40})
    ->UseRealTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

SALON_PLAY_BENCHMARK_MAIN()
