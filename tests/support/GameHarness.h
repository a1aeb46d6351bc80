// SPDX-License-Identifier: MIT
// Boots the whole game headless for a test: a fresh temporary data directory, a fixed random
// seed, virtual time, a captured log and SalonApp started on the title screen. Input is given
// in design coordinates and runs through the real touch dispatch; time moves only when the
// test says so.
//
// The frame is small by default (80 x 128): the design space is 800 x 1280 whatever the frame,
// and filling a full-size frame in the software rasteriser is most of a logic test's time. A
// test that reads the frame's pixels asks for the full size (GameHarness::fullFrame()).
#pragma once

#include "SalonApp.h"
#include "ScreenDescription.h"
#include "engine/Base.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/Textures.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameHarness {
public:
    static constexpr int kSmallFrameWidth = 80, kSmallFrameHeight = 128;
    static constexpr int kFullFrameWidth = 800, kFullFrameHeight = 1280;

    struct Options {
        int frameWidth = kSmallFrameWidth;
        int frameHeight = kSmallFrameHeight;
        uint32_t seed = 1;
        // Runs once the fresh store is open and before SalonApp starts, so that the title screen
        // loads these values (progress is loaded only once, at start-up).
        std::function<void(engine::SettingsStore&)> presetStore;
        // A data directory to use instead of a fresh one (kept afterwards), e.g. to start the
        // game a second time on the same progress.
        std::string dataDir;
    };

    explicit GameHarness(int frameWidth = kSmallFrameWidth, int frameHeight = kSmallFrameHeight,
                         uint32_t seed = 1);
    explicit GameHarness(const Options& options);
    // Options for a test that looks at the frame's pixels: the frame is the design space, 1:1.
    static Options fullFrame();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // True when the platform and the game started; a test should stop if not (see error()).
    bool started() const { return started_; }
    const std::string& error() const { return error_; }

    // --- time: whole 1/60 s frames ---
    void advance(double seconds);
    void frames(int n);
    // Moves the time of day on past the first 400 ms that a screen's menus refuse after it
    // came to the top, without a frame: a player who looks before tapping, for tests that put a
    // screen on the stack themselves and time its own timers in frames.
    void lookAtNewScreen();

    // --- input, in design coordinates; each injection is followed by one frame ---
    void tap(float x, float y); // press, one frame, release, one frame
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    // Press at the start, move a little every frame for `seconds`, release at the end.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void back();
    void tilt(double x);
    void background(); // the application enters the background (no frame)
    void foreground(); // it returns (no frame)

    // --- what is showing ---
    engine::Scene* runningScene() const;
    // The screen of the running scene (its tag-1 child, else its first self-describing child)
    // as T, or null.
    template <class T> T* screen() const { return dynamic_cast<T*>(screenOfScene(runningScene())); }
    std::vector<std::string> sceneClasses() const; // the stack from the bottom
    Json describe() const;                         // the running screen's description
    Json state() const;                            // what the script driver's `state` prints

    // --- the world around the game ---
    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    engine::LogCapture& log() { return log_; }
    engine::Image frame(); // the last frame drawn, at the frame's size
    std::string dataDir() const { return dataDir_; }
    engine::VirtualClock& clock() { return clock_; }
    engine::HeadlessPlatform& platform() { return *platform_; }
    SalonApp& app() { return *app_; }

    // The resources directory the harness uses: $SALON_RESOURCES, else the build tree's.
    static std::string resourcesDir();

private:
    void boot(const Options& options);
    engine::LogCapture log_;
    engine::VirtualClock clock_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    engine::HeadlessPlatform* platform_ = nullptr; // kept for the process, see .cpp
    std::unique_ptr<SalonApp> app_;
    bool started_ = false;
    std::string error_;
};
