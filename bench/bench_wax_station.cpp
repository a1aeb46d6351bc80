// The wax station's drawing cost, headless: one knife doScratch of 100 points on the three
// layers (300 stamps and three recomposes), and a whole frame of the station while a knife
// stroke goes on every frame (touch move, three doScratch calls, then the frame drawn).
//
// llvmpipe rasterises on threads of its own, so each benchmark reports the wall time (the
// real time, with glFinish at the end of every iteration so the GPU work is inside it) and the
// main thread's own CPU time per iteration as "mainCpu_us".
#include "SalonApp.h"
#include "Stations/WaxSalonScreen.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Settings.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

using namespace engine;
namespace fs = std::filesystem;

namespace {

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::string resourcesDir() {
    if (const char* env = std::getenv("SALON_RESOURCES"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_directory(dir / "Resources" / "images", ec)) return (dir / "Resources").string();
    return "Resources";
}

// The game booted once for the whole program, on a throw-away data directory, with the wax
// station pushed over the title screen.
struct WaxWorld {
    VirtualClock clock;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<SalonApp> app;
    WaxSalonScreen* station = nullptr;
    std::string error;

    WaxWorld() {
        setLogToStderr(false);
        setClock(&clock);
        char pattern[] = "/tmp/salon-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        FileUtils::instance().setResourceRoot(resourcesDir());
        if (!dir || !FileUtils::instance().setWritablePath(dir, &error)) return;
        SettingsStore::instance().open(dir);
        platform = HeadlessPlatform::create(800, 1280, &error);
        if (!platform) return;
        app = std::make_unique<SalonApp>();
        if (!platform->start(*app)) return;
        platform->step();
        Director::instance().pushScene(WaxSalonScreen::scene());
        platform->step();
        platform->step();
        station = dynamic_cast<WaxSalonScreen*>(Director::instance().getRunningScene()->getChildByTag(1));
    }
};

WaxWorld& world() {
    static WaxWorld w;
    return w;
}

void BM_KnifeScratch100PointsOnThreeLayers(benchmark::State& state) {
    WaxWorld& w = world();
    if (!w.station) {
        state.SkipWithError(("no wax station: " + w.error).c_str());
        return;
    }
    ScratchOffLayer* layers[] = {w.station->soapLayer, w.station->hairLayer, w.station->shampooLayer};
    double cpu = 0;
    bool down = false;
    for (auto _ : state) {
        // A move of 100.5 points stamps 100 times; the direction alternates so that every
        // iteration scrapes the same band afresh.
        Vec2 from(367, down ? 500.0f : 400.0f);
        Vec2 to(367, down ? 399.5f : 500.5f);
        double t0 = threadCpuSeconds();
        for (ScratchOffLayer* layer : layers) {
            layer->bDrawing = false;
            layer->doScratch(from, false);
            layer->bDrawing = true;
            layer->doScratch(to, true);
            layer->bDrawing = false;
        }
        cpu += threadCpuSeconds() - t0;
        glFinish();
        down = !down;
    }
    state.counters["mainCpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
    state.counters["stamps"] = 300;
}
BENCHMARK(BM_KnifeScratch100PointsOnThreeLayers)->UseRealTime()->Unit(benchmark::kMicrosecond);

// stroke: points moved per frame (0 = the station standing still, for comparison).
void BM_WaxStationFrameWhileScraping(benchmark::State& state) {
    WaxWorld& w = world();
    if (!w.station) {
        state.SkipWithError(("no wax station: " + w.error).c_str());
        return;
    }
    const float perFrame = float(state.range(0));
    WaxSalonScreen* s = w.station;
    s->currentTool = WaxSalonScreen::TOOL_KNIFE;
    s->selectedItem = 1;
    s->bItemInHand = true;
    w.platform->touchDownDesign({417, 300});
    w.platform->step();
    float y = 300, dir = 1;
    double cpu = 0;
    for (auto _ : state) {
        y += dir * perFrame;
        if (y > 800 || y < 300) dir = -dir;
        double t0 = threadCpuSeconds();
        if (perFrame > 0) w.platform->touchMoveDesign({417, y});
        w.platform->step();
        cpu += threadCpuSeconds() - t0;
        glFinish();
    }
    w.platform->touchUpDesign({417, y});
    w.platform->step();
    state.counters["mainCpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_WaxStationFrameWhileScraping)->Arg(0)->Arg(10)->Arg(40)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
