// SPDX-License-Identifier: MIT
// Shared by the station benchmarks: the game booted once as the tests boot it (a throw-away data
// directory, virtual time) at the phone's 800 x 1280, with one station opened through the
// registry; and a whole frame of that station timed while the finger draws a stroke every frame.
//
// llvmpipe rasterises on threads of its own, so the figures are the wall time and the main
// thread's own CPU time per frame ("mainCpu_us"); both include the glFinish that ends every
// frame, so that the drawing is done inside the figure. "peakRss_MB" is the process's peak memory
// after the run: it must not climb from one run to the next.
#pragma once

#include "BenchSupport.h"
#include "GameHarness.h"
#include "ScreenFactories.h"
#include "Surfaces/ScratchOffLayer.h"
#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace stationbench {

template <class Station> struct StationWorld {
    GameHarness game{GameHarness::fullFrame()};
    Station* station = nullptr;
    std::string error;

    // `layers` names the station's scratch layers: without their pictures a layer draws nothing
    // and a stroke costs next to nothing, so a figure measured so would mislead. `prepare`, when
    // given, puts the station where the benchmarks measure it (another phase) before that check.
    template <class Layers>
    StationWorld(int number, const char* name, Layers layers, std::function<void(Station&)> prepare = {}) {
        engine::setLogSink(nullptr); // a log growing through the run is not the station's cost
        if (!game.started()) {
            error = std::string("no ") + name + ": " + game.error();
            return;
        }
        engine::Director::instance().pushScene(makeStationScene(number));
        game.frames(2);
        station = game.template screen<Station>();
        if (!station) {
            error = std::string("no ") + name + ": the station did not show";
            return;
        }
        if (prepare) {
            prepare(*station);
            game.frames(2);
        }
        for (auto [layerName, layer] : layers(*station)) {
            if (!layer || !layer->getBrushSprite() || !layer->getBrushSprite()->hasTexture() ||
                !layer->getMaskTexture() || !layer->displayTexture)
                error = std::string("a picture of the ") + layerName + " layer did not load from " +
                        GameHarness::resourcesDir();
        }
    }

    // Skips the benchmark with the reason, loudly, when the station cannot be measured.
    bool usable(benchmark::State& state, const char* program) const {
        if (error.empty()) return true;
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        state.SkipWithError(error.c_str());
        return false;
    }
};

// The finger down at `from`, then every frame moved `perFrame` points towards `to` and back
// (0: the station standing still with the finger down, for comparison), the frame drawn and
// finished. The caller has put the item in hand.
inline void timeStrokeFrames(benchmark::State& state, GameHarness& game, engine::Vec2 from, engine::Vec2 to,
                             float perFrame) {
    engine::HeadlessPlatform& platform = game.platform();
    platform.touchDownDesign(from);
    platform.step();
    const engine::Vec2 d = to - from;
    const float length = d.length();
    float along = 0, dir = 1;
    engine::Vec2 at = from;
    benchsupport::Timing timing;
    for (auto _ : state) {
        along += dir * perFrame;
        if (along > length || along < 0) {
            dir = -dir;
            along += 2 * dir * perFrame;
        }
        at = from + d * (along / length);
        timing.measure([&] {
            if (perFrame > 0) platform.touchMoveDesign(at);
            platform.step();
            glFinish();
        });
    }
    platform.touchUpDesign(at);
    platform.step();
    const double n = double(state.iterations());
    if (n > 0) state.counters["mainCpu_us"] = timing.cpu * 1e6 / n;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace stationbench
