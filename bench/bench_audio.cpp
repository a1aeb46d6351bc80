// SPDX-License-Identifier: MIT
// What sound costs the main thread. With the SDL2_mixer backend on a real mixing stream (SDL's
// disk driver writing to /dev/null, paced like a sound card), music and a stroke's loop playing:
//   BM_AudioFrame        the busiest frame's audio work: the music follower's check (the same
//                        music asked again), a finger going down and up (the stroke's loop
//                        started and stopped) and a tap's effect queued. Main-thread CPU.
//   BM_AudioQueueEffect  one effect queued, the commonest call.
// Each reports the peak resident memory of the process ("peakRss_MB", every sound decoded by
// then) and how much CPU the mixer's threads used per second of sound ("mixerCpu_ms_per_s").
#include "SoundTable.h"
#include "engine/Audio.h"
#include "engine/Base.h"
#include "engine/Files.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <time.h>

namespace {

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The mixer opened once for the program, the halls' music and a brush stroke playing.
struct Playing {
    bool ok = false;
    double mixerCpuPerSecond = 0;
    Playing() {
        setenv("SDL_AUDIODRIVER", "disk", 0);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
        engine::setLogToStderr(true);
        const char* resources = std::getenv("SALON_RESOURCES");
        engine::FileUtils::instance().setResourceRoot(resources && *resources ? resources
                                                                              : SALON_BENCH_RESOURCES);
        engine::Audio& audio = engine::Audio::instance();
        ok = audio.useMixer();
        if (!ok) return;
        audio.playMusic("music_stations", 0);
        audio.startLoop("stroke_brush", 0.7f);
        // Let the worker decode what it was given and the stream settle, then measure the
        // mixer's own share over a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID),
                     main0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double process1 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID),
                     main1 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        mixerCpuPerSecond = (process1 - process0) - (main1 - main0);
    }
};

Playing& playing(benchmark::State& state) {
    static Playing p;
    if (!p.ok) state.SkipWithError("no mixer: SDL2_mixer could not open the disk driver");
    return p;
}

void reportAround(benchmark::State& state, const Playing& p) {
    state.counters["peakRss_MB"] = peakRssMb();
    state.counters["mixerCpu_ms_per_s"] = p.mixerCpuPerSecond * 1e3;
    // The journal is the state line's: here nobody reads it, so it is emptied as a state line would.
    engine::Audio::instance().takeJournal();
}

void BM_AudioFrame(benchmark::State& state) {
    Playing& p = playing(state);
    if (!p.ok) return;
    engine::Audio& audio = engine::Audio::instance();
    int frame = 0;
    for (auto _ : state) {
        audio.playMusic("music_stations", 1.2f); // the follower's check: the same music, nothing to do
        StrokeSound stroke;
        stroke.start(CUE_STROKE_SCRAPE);
        stroke.stop();
        playCue(CUE_MENU_TAP);
        if (++frame % 256 == 0) audio.takeJournal(); // a state line now and then
    }
    reportAround(state, p);
}
BENCHMARK(BM_AudioFrame)->MinTime(0.5);

void BM_AudioQueueEffect(benchmark::State& state) {
    Playing& p = playing(state);
    if (!p.ok) return;
    engine::Audio& audio = engine::Audio::instance();
    int n = 0;
    for (auto _ : state) {
        audio.playEffect("tap", 0.2f);
        if (++n % 256 == 0) audio.takeJournal();
    }
    reportAround(state, p);
}
BENCHMARK(BM_AudioQueueEffect)->MinTime(0.5);

} // namespace

BENCHMARK_MAIN();
