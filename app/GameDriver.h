// SPDX-License-Identifier: MIT
// What a script or the interactive loop drives: any engine::Platform. Headless, each frame is
// 1/60 s of virtual time and frames run as fast as the machine allows; the window (and the
// browser) run in real time. Input is given in design coordinates.
#pragma once

#include "engine/Application.h"
#include "engine/Platform.h"
#include "engine/Textures.h"

#include <memory>

class GameDriver {
public:
    explicit GameDriver(std::unique_ptr<engine::Platform> platform) : platform_(std::move(platform)) {}

    // Starts the application and shows its first frame (the title), for a script to drive.
    bool start(engine::Application& app);
    // The ordinary interactive loop, to the end; the exit status.
    int run(engine::Application& app) { return platform_->run(app); }

    void frames(int n);
    // Headless: whole frames covering the time; in real time: frames until it has passed.
    void wait(double seconds);
    // Each input is followed by one frame, as a finger's events arrive between frames.
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    void back();
    void background();
    void foreground();
    void tilt(double x);
    engine::Image frame();
    // True once the game asked to end (the title's back key) or the window was closed.
    bool finished() const;

    engine::Platform& platform() { return *platform_; }

private:
    std::unique_ptr<engine::Platform> platform_;
    bool closed_ = false;
};
