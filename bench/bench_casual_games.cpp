// SPDX-License-Identifier: MIT
// The frame of each casual mini-game at its busiest, headless at the phone's 800 x 1280, with
// the frame finished on the GPU side (glFinish) inside the timed region:
//   sorting: a throw every fourth frame, so the column is always sliding and objects fly;
//   odd one out: the 4 x 4 grid, a tap every second, so one grid fades out as the next fades in;
//   tap: every tube busy, things tapped and bouncing, effect labels rising;
//   fishing: a full sea of fish and clams, the line cast again as soon as it is back.
// Each reports the main thread's CPU ("mainCpu_us") beside the wall time, and the process's peak
// resident memory ("peakRss_MB") once the repetitions are over.
#include "BenchSupport.h"
#include "GameHarness.h"
#include "MiniGame/MGFishScreen.h"
#include "MiniGame/MGOddOneOutScreen.h"
#include "MiniGame/MGSortScreen.h"
#include "MiniGame/MGTapScreen.h"
#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace engine;

namespace {

GameHarness& game() {
    static GameHarness* h = [] {
        auto* harness = new GameHarness(GameHarness::fullFrame());
        setLogSink(nullptr); // a log kept for tests is no part of a frame's cost
        return harness;
    }();
    return *h;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A fresh round of the game on top of the title, in play.
template <class Game> Game* freshRound() {
    GameHarness& h = game();
    Director& d = Director::instance();
    while (d.getSceneStackLevel() > 1)
        d.popScene();
    h.frames(2);
    d.pushScene(Game::scene());
    h.frames(2);
    h.advance(MGRoundScreen::kCountdownSeconds + 0.1);
    return h.screen<Game>();
}

template <class Game, class Busy> void runFrames(benchmark::State& state, Busy&& busy) {
    GameHarness& h = game();
    if (!h.started()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    Game* g = freshRound<Game>();
    if (!g) {
        state.SkipWithError("the game did not start");
        return;
    }
    benchsupport::FrameSamples timing;
    long frame = 0;
    for (auto _ : state) {
        if (g->getPhase() != MGRoundScreen::ROUND_PLAYING) {
            state.PauseTiming();
            g = freshRound<Game>();
            state.ResumeTiming();
            if (!g) break;
        }
        timing.measure([&] {
            busy(h, g, frame++);
            h.platform().step();
            glFinish();
        });
    }
    timing.report(state);
    state.counters["peakRss_MB"] = peakRssMb();
}

void BM_SortFrameThrowing(benchmark::State& state) {
    runFrames<MGSortScreen>(state, [](GameHarness& h, MGSortScreen* g, long frame) {
        switch (frame % 4) {
        case 0:
            h.platform().touchDownDesign({400, 500});
            break;
        case 1: {
            int kind = g->getQueueKinds().front();
            int side = 0;
            for (int i = 0; i < MGSortScreen::kBoxCount; ++i)
                if (g->getBoxKinds()[i] == kind) side = i % 2;
            h.platform().touchMoveDesign({side ? 500.0f : 300.0f, 500});
            break;
        }
        case 2:
            h.platform().touchUpDesign({400, 500});
            break;
        default:
            break;
        }
    });
}

void BM_SpecialOneFrameBigGridFading(benchmark::State& state) {
    runFrames<MGSpecialOneScreen>(state, [](GameHarness& h, MGSpecialOneScreen* g, long frame) {
        // Until the grid is 4 x 4, a tap as soon as it can be taken; then one a second.
        bool grow = g->getGridsShown() <= 12;
        if (!g->isClickable() || (!grow && frame % 60 != 0)) return;
        Rect area = MGSpecialOneScreen::cellTapArea(g->getOddCell(), g->getGridSize());
        h.platform().touchDownDesign({area.getMidX(), area.getMidY()});
        h.platform().touchUpDesign({area.getMidX(), area.getMidY()});
    });
}

void BM_TapFrameAllTubesBusy(benchmark::State& state) {
    runFrames<MGTapScreen>(state, [](GameHarness& h, MGTapScreen* g, long frame) {
        for (int i = 0; i < MGTapScreen::kTubeCount; ++i) {
            if (g->getHoles()[i] == 0) g->popUp(int(frame % 5));
        }
        if (frame % 6 == 0) {
            Vec2 p = MGTapScreen::tubePosition(int(frame / 6 % MGTapScreen::kTubeCount));
            h.platform().touchDownDesign(p);
            h.platform().touchUpDesign(p);
        }
    });
}

void BM_FishFrameFullSea(benchmark::State& state) {
    runFrames<MGFishScreen>(state, [](GameHarness& h, MGFishScreen* g, long frame) {
        // Some forty creatures swim at any time, more than the clock ever brings.
        if (g->getCreatures().size() < 40) {
            float y = float(60 + frame * 37 % 500);
            Sprite* fish = g->addCreature("fish_fish3.png", MGFishScreen::MGFISH_OTHER, {-100, y});
            fish->setFlippedX(true);
            fish->runAction(moveTo(6.0f, {900, y}));
        }
        if (!g->isCasting()) {
            h.platform().touchDownDesign({600, 700});
            h.platform().touchUpDesign({600, 700});
        }
    });
}

#define CASUAL_BENCH(fn)                                                                                     \
    BENCHMARK(fn)->UseRealTime()->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond)

CASUAL_BENCH(BM_SortFrameThrowing);
CASUAL_BENCH(BM_SpecialOneFrameBigGridFading);
CASUAL_BENCH(BM_TapFrameAllTubesBusy);
CASUAL_BENCH(BM_FishFrameFullSea);

} // namespace

SALON_PLAY_BENCHMARK_MAIN()
