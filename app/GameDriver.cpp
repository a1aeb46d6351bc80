// SPDX-License-Identifier: MIT
#include "GameDriver.h"

#include <chrono>
#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

int framesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
}

double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool GameDriver::start(engine::Application& app) {
    if (!platform_->start(app)) return false;
    frames(1);
    return true;
}

void GameDriver::frames(int n) {
    for (int i = 0; i < n && !finished(); ++i)
        if (!platform_->step()) closed_ = true;
}

void GameDriver::wait(double seconds) {
    if (!platform_->isRealTime()) {
        frames(framesFor(seconds));
        return;
    }
    const double end = realSeconds() + seconds;
    while (!finished() && realSeconds() < end)
        frames(1);
}

void GameDriver::press(float x, float y) {
    platform_->touchDownDesign({x, y});
    frames(1);
}

void GameDriver::move(float x, float y) {
    platform_->touchMoveDesign({x, y});
    frames(1);
}

void GameDriver::release(float x, float y) {
    platform_->touchUpDesign({x, y});
    frames(1);
}

void GameDriver::back() {
    platform_->backKey();
    frames(1);
}

void GameDriver::background() {
    platform_->enterBackground();
}

void GameDriver::foreground() {
    platform_->enterForeground();
}

void GameDriver::tilt(double x) {
    platform_->accelerate(x, 0, 0);
    frames(1);
}

engine::Image GameDriver::frame() {
    return platform_->readFrame();
}

bool GameDriver::finished() const {
    return closed_ || engine::Application::isQuitRequested();
}
