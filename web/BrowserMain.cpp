// SPDX-License-Identifier: MIT
// The game in the browser: the pictures and the font are preloaded into /res, the player's
// progress lives in /data on IndexedDB (IDBFS). main() mounts /data and asks for what an
// earlier visit kept; only once that is loaded does the game start, so the title reads the
// kept coins and levels. Every settings transaction is then carried to IndexedDB.
#include "GameState.h"
#include "SalonApp.h"
#include "ScreenDescription.h"
#include "engine/Audio.h"
#include "engine/Base.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/Textures.h"

#include <chrono>
#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <string>

namespace {

constexpr const char* kResources = "/res";
constexpr const char* kDataDir = "/data";

// The game and its platform live as long as the page.
SalonApp* g_app = nullptr;
std::unique_ptr<engine::BrowserPlatform> g_platform;

// clang-format off
// Mounts IndexedDB at /data and loads what it holds, then starts the game. Two tabs playing at
// once would each write their whole progress over the other's, so a tab plays only while it
// holds the page's lock (as the desktop program holds its data directory's): a second tab waits,
// says so, and starts on the first one's kept progress once that tab is closed. The lock is held
// until the page goes away.
EM_JS(void, mountProgressThenStart, (const char* dir), {
    var path = UTF8ToString(dir);
    var mountAndStart = function() {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
        Module.salonProgressDir = path;
        FS.syncfs(true, function(err) {
            if (err) console.warn("salon: the kept progress could not be read (" + err + "); starting afresh");
            Module._salon_web_start(err ? 1 : 0);
        });
        return new Promise(function() {});
    };
    if (!navigator.locks) {
        console.warn("salon: this browser cannot tell whether the game is open in another tab; playing here");
        mountAndStart();
        return;
    }
    navigator.locks.request("salon-progress", {ifAvailable: true}, function(lock) {
        if (lock) return mountAndStart();
        console.log("salon: the game is open in another tab; this one starts when that one is closed");
        if (Module.onWaitingForOtherTab) Module.onWaitingForOtherTab();
        navigator.locks.request("salon-progress", mountAndStart);
        return null;
    });
});
// Carries /data to IndexedDB (salon-pre.js queues one write at a time).
EM_JS(void, syncProgress, (), { Module.salonSyncProgress(); });
// index.html?holdAtStep=N: the game stops stepping after N steps (a test's exact game time).
EM_JS(double, holdAtStepAsked, (), {
    var n = new URLSearchParams(location.search).get("holdAtStep");
    return n === null || isNaN(Number(n)) ? -1 : Number(n);
});
EM_JS(void, tellPageTheGameStarted, (int ok), { if (Module.onGameStarted) Module.onGameStarted(ok); });
// clang-format on

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void salon_web_start(int loadFailed) {
    if (loadFailed) engine::log("salon: the kept progress could not be read; playing without it");
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(kResources);
    std::string error;
    if (!files.setWritablePath(kDataDir, &error)) engine::log("salon: data directory: %s", error.c_str());
    engine::Image::removeStaleTemporaries(kDataDir);
    auto& store = engine::SettingsStore::instance();
    store.open(kDataDir);
    store.setCommitHook([] { syncProgress(); });
    engine::seedRandom(uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));

    g_platform = engine::BrowserPlatform::create("#canvas", &error);
    if (!g_platform) {
        engine::log("salon: %s", error.c_str());
        tellPageTheGameStarted(0);
        return;
    }
    g_platform->holdAtStep(long(holdAtStepAsked()));
    g_app = new SalonApp();
    const bool ok = g_platform->run(*g_app) == 0;
    tellPageTheGameStarted(ok ? 1 : 0);
}

// What the page's test reads: the same JSON line as the program's `state` command.
EMSCRIPTEN_KEEPALIVE const char* salon_state() {
    static std::string line;
    line = stateLine();
    return line.c_str();
}

// The running scene drawn afresh and read back: RGBA, top row first, straight alpha. The
// pointer stays good until the next call.
EMSCRIPTEN_KEEPALIVE const uint8_t* salon_read_frame() {
    static engine::Image frame;
    frame = g_platform ? g_platform->readFrame() : engine::Image{};
    return frame.rgba.empty() ? nullptr : frame.rgba.data();
}
EMSCRIPTEN_KEEPALIVE int salon_frame_width() {
    return g_platform ? g_platform->getFrameWidth() : 0;
}
EMSCRIPTEN_KEEPALIVE int salon_frame_height() {
    return g_platform ? g_platform->getFrameHeight() : 0;
}
EMSCRIPTEN_KEEPALIVE int salon_lose_context() {
    return g_platform && g_platform->loseAndRestoreContext() ? 1 : 0;
}
// For the page's test: game time in steps, the wall time they cost, and a step to stop at.
EMSCRIPTEN_KEEPALIVE double salon_steps() {
    return g_platform ? double(g_platform->stepsTaken()) : 0;
}
EMSCRIPTEN_KEEPALIVE double salon_step_seconds() {
    return g_platform ? g_platform->stepSecondsSpent() : 0;
}
EMSCRIPTEN_KEEPALIVE void salon_measure_frames(int on) {
    if (g_platform) g_platform->setFinishEachStep(on != 0);
}
EMSCRIPTEN_KEEPALIVE void salon_hold_at_step(double steps) {
    if (g_platform) g_platform->holdAtStep(long(steps));
}
// For the page's test: plays a named effect as the game plays its own (a sound that cannot be
// decoded is logged once and skipped).
EMSCRIPTEN_KEEPALIVE void salon_play_effect(const char* name) {
    engine::Audio::instance().playEffect(name ? name : "");
}
// Called by salon-pre.js when a write to IndexedDB ended; a failure is logged once each time.
EMSCRIPTEN_KEEPALIVE void salon_sync_done(int ok) {
    if (!ok) engine::log("salon: progress could not be written to IndexedDB; it is kept for this visit");
}

} // extern "C"

int main() {
    mountProgressThenStart(kDataDir);
    return 0;
}
