// The eye make-up station's cost, headless at the phone's 800 x 1280: a whole frame of the station
// while a mascara, eyeliner or eye shadow stroke goes on every frame (a touch move, the layer's
// doScratch, then the frame drawn), against the station standing still, and the process's peak
// memory after each run.
//
// llvmpipe rasterises on threads of its own, so the benchmark reports the wall time and the main
// thread's own CPU time per frame as "mainCpu_us"; both include the glFinish that ends every
// frame, as the other rendering benchmarks do, so that the drawing is done inside the figure.
#include "BenchSupport.h"
#include "GameHarness.h"
#include "Stations/EyelashScreen.h"
#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <string>
#include <sys/resource.h>

using namespace engine;

namespace {

// Each repetition runs for at least this long (hundreds of frames); the report gives the median
// of the repetitions, so that one busy moment on the machine does not make the figure.
constexpr double kMinSeconds = 1.0;
constexpr int kRepetitions = 5;

// The game booted once for the whole program as the tests boot it, with the eye station pushed
// over the title screen and put in its make-up phase.
struct EyeWorld {
    GameHarness game{GameHarness::fullFrame()};
    EyelashScreen* station = nullptr;
    std::string missing;

    EyeWorld() {
        setLogSink(nullptr); // a log growing through the run is not the station's cost
        if (!game.started()) return;
        Director::instance().pushScene(EyelashScreen::scene());
        game.frames(2);
        station = game.screen<EyelashScreen>();
        if (!station) return;
        station->onBtnNext(nullptr);
        game.frames(2);
        missing = missingPicture(*station);
    }

    // Without its pictures a layer draws nothing and a stroke costs next to nothing: a figure
    // measured so would mislead, so the benchmark refuses to run.
    static std::string missingPicture(EyelashScreen& s) {
        const std::pair<const char*, ScratchOffLayer*> layers[] = {
            {"mascara", s.eyelashLayer}, {"eyeliner", s.eyelinerLayer}, {"eye shadow", s.eyeshadowLayer}};
        for (auto [name, layer] : layers) {
            if (!layer) return std::string("the ") + name + " layer";
            if (!layer->getBrushSprite() || !layer->getBrushSprite()->hasTexture())
                return std::string("the ") + name + " layer's brush picture";
            if (!layer->maskTexture || !layer->displayTexture)
                return std::string("the ") + name + " layer's target picture";
        }
        return "";
    }

    std::string error() const {
        if (!game.started()) return "no eye station: " + game.error();
        if (!station) return "no eye station: the station did not show";
        if (!missing.empty())
            return "a picture did not load (" + missing + ") from " + GameHarness::resourcesDir();
        return "";
    }
};

EyeWorld* worldOrSkip(benchmark::State& state) {
    static EyeWorld w;
    std::string error = w.error();
    if (error.empty()) return &w;
    std::fprintf(stderr, "bench_eye_station: %s\n", error.c_str());
    state.SkipWithError(error.c_str());
    return nullptr;
}

// tool: the station's tool (2 mascara, 3 eyeliner, 4 eye shadow); stroke: points moved per frame
// (0 = the station standing still with the tool in hand, for comparison).
void BM_EyeStationFrameWhilePainting(benchmark::State& state) {
    EyeWorld* world = worldOrSkip(state);
    if (!world) return;
    EyeWorld& w = *world;
    EyelashScreen* s = w.station;
    const int tool = int(state.range(0));
    const float perFrame = float(state.range(1));
    // The tool's item 1 in hand, as the strip leaves it, then the finger down on the lid.
    s->currentTool = tool;
    s->selectedItem = 1;
    s->bItemInHand = true;
    const float y = tool == EyelashScreen::TOOL_EYESHADOW ? 680.0f : 640.0f;
    float x = 220, dir = 1;
    w.game.platform().touchDownDesign({x, y});
    w.game.platform().step();
    benchsupport::Timing timing;
    for (auto _ : state) {
        // Back and forth along the lid, so that every frame paints.
        x += dir * perFrame;
        if (x > 620 || x < 220) dir = -dir;
        timing.measure([&] {
            if (perFrame > 0) w.game.platform().touchMoveDesign({x, y});
            w.game.platform().step();
            glFinish();
        });
    }
    w.game.platform().touchUpDesign({x, y});
    w.game.platform().step();
    const double n = double(state.iterations());
    if (n > 0) state.counters["mainCpu_us"] = timing.cpu * 1e6 / n;
    // The process's peak memory so far: it must not climb from one run to the next.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRss_MB"] = double(usage.ru_maxrss) / 1024.0;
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
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
