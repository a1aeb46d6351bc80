// SPDX-License-Identifier: MIT
// The nail station's frame cost, headless and full size: the close-up while a polish stroke
// goes on every frame (touch move, the pane's stamps, then the frame drawn), and the hand view
// with five painted and patterned nails standing still.
//
// Each iteration's timed region runs from the touch to glFinish, so the GPU side of the frame
// is inside it. llvmpipe rasterises on threads of its own: the wall time depends on the cores,
// the main thread's own CPU time ("mainCpu_ms") is the engine's and the game's cost. Peak RSS
// of the whole process is reported after each benchmark ("peakRss_MB"), so a long run
// (--benchmark_min_time=30s) shows whether painting grows memory.
#include "BenchSupport.h"
#include "GameHarness.h"
#include "Stations/NailSalonMainScreen.h"
#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace engine;

namespace {

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The game booted once for the whole program as the game tests boot it, with the nail
// station pushed over the title screen.
struct NailWorld {
    GameHarness game{GameHarness::fullFrame()}; // the frame a phone draws, not the tests' small one
    NailSalonMainScreen* station = nullptr;

    NailWorld() {
        // The log the harness keeps growing through the run is not part of the station's cost.
        setLogSink(nullptr);
        if (!game.started()) return;
        Director::instance().pushScene(NailSalonMainScreen::scene());
        game.frames(2);
        station = game.screen<NailSalonMainScreen>();
    }
    std::string error() const { return game.started() ? "the station did not show" : game.error(); }
    void step() { game.platform().step(); }
};

NailWorld& world() {
    static NailWorld w;
    return w;
}

void report(benchmark::State& state, const benchsupport::Timing& timing) {
    const double n = double(state.iterations());
    if (n <= 0) return;
    state.counters["mainCpu_ms"] = timing.cpu / n * 1e3;
    state.counters["wall_ms"] = timing.wall / n * 1e3;
    state.counters["peakRss_MB"] = peakRssMegabytes();
}

// perFrame: points the finger moves each frame (0: the close-up standing still).
void BM_NailCloseUpFrameWhilePainting(benchmark::State& state) {
    NailWorld& w = world();
    if (!w.station) {
        state.SkipWithError(("no nail station: " + w.error()).c_str());
        return;
    }
    NailSalonMainScreen* s = w.station;
    s->selectedPane = 2;
    s->changeMode(SALON_MODE_NAIL);
    s->currentTool = NailSalonMainScreen::TOOL_POLISH;
    s->panes[2]->setBrushColor(9);
    s->panes[2]->setBrushSize(50);
    const float perFrame = float(state.range(0));
    float x = 300, dir = 1;
    w.game.platform().touchDownDesign({x, 628});
    w.step();
    benchsupport::Timing timing;
    for (auto _ : state) {
        x += dir * perFrame;
        if (x > 500 || x < 300) dir = -dir;
        timing.measure([&] {
            if (perFrame > 0) w.game.platform().touchMoveDesign({x, 628});
            w.step();
            glFinish();
        });
    }
    w.game.platform().touchUpDesign({x, 628});
    w.step();
    // A figure counts only if the strokes really painted the nail (every run, even of one
    // iteration, paints from x = 300 on: texture column 20 and up).
    Color4B painted = s->panes[2]->brushLayer->drawTexture->readPixel(25, 160);
    auto near = [](int a, int b) { return a - b < 8 && b - a < 8; };
    if (perFrame > 0 && !(near(painted.r, 243) && near(painted.g, 58) && near(painted.b, 52))) {
        std::fprintf(stderr, "the stroke's start: %d %d %d %d\n", painted.r, painted.g, painted.b, painted.a);
        state.SkipWithError("the stroke did not paint the nail");
    }
    report(state, timing);
    state.counters["stampsPerFrame"] = perFrame;
}
BENCHMARK(BM_NailCloseUpFrameWhilePainting)
    ->Arg(0)
    ->Arg(10)
    ->Arg(40)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_NailHandViewFrameWithFivePaintedNails(benchmark::State& state) {
    NailWorld& w = world();
    if (!w.station) {
        state.SkipWithError(("no nail station: " + w.error()).c_str());
        return;
    }
    NailSalonMainScreen* s = w.station;
    s->changeMode(SALON_MODE_HAND);
    // Every nail painted across, with a texture, a glaze and a sticker on the odd ones.
    for (int i = 0; i < NailSalonMainScreen::kPaneCount; ++i) {
        NailPane* pane = s->panes[size_t(i)];
        pane->setBrushColor(i + 1);
        pane->setBrushSize(50);
        pane->brushLayer->bDrawing = false;
        pane->brushLayer->doScratch({300, 560});
        pane->brushLayer->bDrawing = true;
        pane->brushLayer->doScratch({500, 700});
        pane->brushLayer->bDrawing = false;
        if (i % 2) {
            pane->setTextureSprite(Sprite::create("nailsalon_texture1.png"));
            pane->setTransparentSprite(Sprite::create("nailsalon_transparent2.png"));
            pane->setStickerSprite(Sprite::create("nailsalon_sticker3.png"));
        }
    }
    w.step();
    benchsupport::Timing timing;
    for (auto _ : state) {
        timing.measure([&] {
            w.step();
            glFinish();
        });
    }
    report(state, timing);
}
BENCHMARK(BM_NailHandViewFrameWithFivePaintedNails)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

SALON_PLAY_BENCHMARK_MAIN()
