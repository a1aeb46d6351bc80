// SPDX-License-Identifier: MIT
// The eye make-up station's cost, headless at the phone's 800 x 1280: a whole frame of the station
// while a mascara, eyeliner or eye shadow stroke goes on every frame (a touch move, the layer's
// doScratch, then the frame drawn and finished), against the station standing still, and the
// process's peak memory after each run.
#include "StationBench.h"
#include "Stations/EyelashScreen.h"
#include "Stations/StationRegistry.h"

#include <utility>
#include <vector>

using namespace engine;

namespace {

// The station in its make-up phase, where the three painting tools are.
stationbench::StationWorld<EyelashScreen>& world() {
    static stationbench::StationWorld<EyelashScreen> w(
        STATION_EYELASH, "eye station",
        [](EyelashScreen& s) {
            return std::vector<std::pair<const char*, ScratchOffLayer*>>{
                {"mascara", s.eyelashLayer}, {"eyeliner", s.eyelinerLayer}, {"eye shadow", s.eyeshadowLayer}};
        },
        [](EyelashScreen& s) { s.onBtnNext(nullptr); });
    return w;
}

// tool: the station's tool (2 mascara, 3 eyeliner, 4 eye shadow); stroke: points moved per frame
// (0 = the station standing still with the tool in hand, for comparison).
void BM_EyeStationFrameWhilePainting(benchmark::State& state) {
    auto& w = world();
    if (!w.usable(state, "bench_eye_station")) return;
    EyelashScreen* s = w.station;
    const int tool = int(state.range(0));
    // The tool's item 1 in hand, as the strip leaves it; the stroke goes back and forth along the
    // lid, so that every frame paints.
    s->currentTool = tool;
    s->selectedItem = 1;
    s->bItemInHand = true;
    const float y = tool == EyelashScreen::TOOL_EYESHADOW ? 680.0f : 640.0f;
    stationbench::timeStrokeFrames(state, w.game, {220, y}, {620, y}, float(state.range(1)));
}
BENCHMARK(BM_EyeStationFrameWhilePainting)
    ->ArgNames({"tool", "stroke"})
    ->Args({EyelashScreen::TOOL_MASCARA, 0})
    ->Args({EyelashScreen::TOOL_MASCARA, 10})
    ->Args({EyelashScreen::TOOL_MASCARA, 40})
    ->Args({EyelashScreen::TOOL_EYELINER, 10})
    ->Args({EyelashScreen::TOOL_EYESHADOW, 10})
    ->Args({EyelashScreen::TOOL_EYESHADOW, 40})
    ->UseRealTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

SALON_PLAY_BENCHMARK_MAIN()
