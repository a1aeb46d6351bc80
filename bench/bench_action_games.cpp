// SPDX-License-Identifier: MIT
// The action mini-games' frames at their busiest, headless at 800 x 1280: the brick breaker with
// 48 bricks and three balls, the flappy flight over scrolling hills with items in the air, and the
// jump game with a full screen of blocks. One iteration is one whole frame (the games' update,
// the timers, the drawing) ending in glFinish, so the drawing is done inside the timed region.
//
// llvmpipe rasterises on threads of its own: each benchmark reports the wall time and the main
// thread's own CPU time per frame ("mainCpu_us"), and the program's peak resident memory
// ("peakRss_MiB") after the run. Whatever a game's play takes away (a broken brick, a used
// block, an item gone past the edge) is put back between frames, outside the timed region.
#include "BenchSupport.h"
#include "GameHarness.h"
#include "MiniGame/MGDxBallScreen.h"
#include "MiniGame/MGFlappyScreen.h"
#include "MiniGame/MGJumpScreen.h"
#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace engine;

namespace {

GameHarness& game() {
    static GameHarness h{GameHarness::fullFrame()};
    return h;
}

void report(benchmark::State& state, const benchsupport::FrameSamples& timing) {
    timing.report(state);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

// Pushes the game's scene over whatever shows and returns its screen, or skips loudly.
template <class Game> Game* pushGame(benchmark::State& state, Ptr<Scene> (*scene)()) {
    GameHarness& h = game();
    setLogSink(nullptr); // the games log every frame; a growing log is not their cost
    if (!h.started()) {
        state.SkipWithError(("no game: " + h.error()).c_str());
        return nullptr;
    }
    Director::instance().pushScene(scene());
    h.frames(2);
    Game* g = h.screen<Game>();
    if (!g) state.SkipWithError("the game did not show");
    return g;
}

void popGame() {
    Director::instance().popScene();
    game().frames(2);
}

void fillWall(MGDxBallScreen* g) {
    g->removeAllBricks();
    for (int i = 0; i < MGDxBallScreen::kMapCells; ++i) {
        const int v = MGDxBallScreen::fixed_map[size_t(2 * MGDxBallScreen::kMapCells + i)];
        if (v) g->addBrick(MGDxBallScreen::cellPosition(i), v);
    }
}

void threeBalls(MGDxBallScreen* g) {
    g->removeAllBalls();
    for (float x : {250.0f, 400.0f, 550.0f})
        g->addBall({x, 250});
}

void BM_DxBallFrame48BricksThreeBalls(benchmark::State& state) {
    auto* g = pushGame<MGDxBallScreen>(state, &MGDxBallScreen::scene);
    if (!g) return;
    fillWall(g);
    threeBalls(g);
    benchsupport::FrameSamples timing;
    for (auto _ : state) {
        if (g->getBricks().size() != 48) fillWall(g);
        if (g->getBalls().size() != 3) threeBalls(g);
        timing.measure([&] {
            game().platform().step();
            glFinish();
        });
    }
    report(state, timing);
    popGame();
}
BENCHMARK(BM_DxBallFrame48BricksThreeBalls)
    ->UseRealTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_FlappyFrameScrollingWithItems(benchmark::State& state) {
    auto* g = pushGame<MGFlappyScreen>(state, &MGFlappyScreen::scene);
    if (!g) return;
    game().tap(400, 640);
    benchsupport::FrameSamples timing;
    int n = 0;
    for (auto _ : state) {
        // Level flight high above the items, with eight of them crossing the screen.
        g->getBird()->setPositionY(1000);
        g->setBirdVelocity(0);
        g->setClock(25);
        while (g->getItems().size() < 8) {
            ++n;
            g->addItem(n % 2 ? MGFLAPPY_ITEM_HEART : MGFLAPPY_ITEM_YELLOW,
                       {float(100 + (n * 97) % 700), 300});
        }
        timing.measure([&] {
            game().platform().step();
            glFinish();
        });
    }
    report(state, timing);
    state.counters["terrainBuilds"] = double(g->getTerrain()->getBuildCount());
    popGame();
}
BENCHMARK(BM_FlappyFrameScrollingWithItems)
    ->UseRealTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Rows 120 apart and columns 70 apart over the whole screen, clear of the character at 600.
void fillScreen(MGJumpScreen* g) {
    g->removeAllBlocks();
    for (int y = 60; y < 1280; y += 120)
        for (int x = 35; x < 800; x += 70)
            if (y != 600 || x < 300 || x > 500) g->addBlock({float(x), float(y)});
}

void BM_JumpFrameFullScreenOfBlocks(benchmark::State& state) {
    auto* g = pushGame<MGJumpScreen>(state, &MGJumpScreen::scene);
    if (!g) return;
    game().tap(400, 640);
    g->getCharacter()->setPosition(400, 599);
    g->setVerticalSpeed(1);
    game().frames(1); // now scrolling
    g->setPatternTop(1000000);
    fillScreen(g);
    const size_t full = g->getBlocks().size();
    benchsupport::FrameSamples timing;
    int frame = 0;
    for (auto _ : state) {
        g->setVerticalSpeed(0.16f); // hovers: the blocks barely move
        if (g->getBlocks().size() != full || ++frame % 600 == 0) fillScreen(g);
        timing.measure([&] {
            game().platform().step();
            glFinish();
        });
    }
    report(state, timing);
    state.counters["blocks"] = double(full);
    popGame();
}
BENCHMARK(BM_JumpFrameFullScreenOfBlocks)
    ->UseRealTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

SALON_PLAY_BENCHMARK_MAIN()
