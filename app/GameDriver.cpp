#include "GameDriver.h"

#include "engine/Director.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr double kFrame = 1.0 / 60.0;

int framesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
}

double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

engine::Vec2 toView(float x, float y) {
    return engine::Director::instance().getView().designToView({x, y});
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::unique_ptr<HeadlessDriver> HeadlessDriver::create(int width, int height, std::string* error) {
    auto platform = engine::HeadlessPlatform::create(width, height, error);
    if (!platform) return nullptr;
    std::unique_ptr<HeadlessDriver> driver(new HeadlessDriver());
    driver->platform_ = std::move(platform);
    return driver;
}

bool HeadlessDriver::start(engine::Application& app) {
    if (!platform_->start(app)) return false;
    platform_->step(); // the first frame shows the title
    return true;
}

void HeadlessDriver::frames(int n) {
    for (int i = 0; i < n && !finished(); ++i)
        platform_->step(float(kFrame));
}

void HeadlessDriver::wait(double seconds) {
    frames(framesFor(seconds));
}

void HeadlessDriver::press(float x, float y) {
    platform_->touchDownDesign({x, y});
    frames(1);
}

void HeadlessDriver::move(float x, float y) {
    platform_->touchMoveDesign({x, y});
    frames(1);
}

void HeadlessDriver::release(float x, float y) {
    platform_->touchUpDesign({x, y});
    frames(1);
}

void HeadlessDriver::back() {
    platform_->backKey();
    frames(1);
}

void HeadlessDriver::background() {
    platform_->enterBackground();
}
void HeadlessDriver::foreground() {
    platform_->enterForeground();
}

void HeadlessDriver::tilt(double x) {
    platform_->accelerate(x, 0, 0);
    frames(1);
}

engine::Image HeadlessDriver::frame() {
    return platform_->readFrame();
}

bool HeadlessDriver::finished() const {
    return engine::Application::isQuitRequested();
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<WindowDriver> WindowDriver::create(int width, int height, std::string* error) {
    auto platform = engine::WindowPlatform::create(width, height, "Salon", error);
    if (!platform) return nullptr;
    std::unique_ptr<WindowDriver> driver(new WindowDriver());
    driver->platform_ = std::move(platform);
    return driver;
}

bool WindowDriver::setIcon(const std::string& pngPath, std::string* error) {
    auto icon = engine::Image::loadPng(pngPath, error);
    return icon && platform_->setIcon(*icon, error);
}

int WindowDriver::run(engine::Application& app) {
    app_ = &app;
    return platform_->run(app);
}

bool WindowDriver::start(engine::Application& app) {
    app_ = &app;
    if (!platform_->start(app)) return false;
    lastFrame_ = realSeconds();
    pumpFrame();
    return true;
}

void WindowDriver::pumpFrame() {
    if (closed_) return;
    if (!platform_->pumpOnce()) {
        closed_ = true;
        return;
    }
    // Keep to the frame rate even if the swap does not wait for the display.
    double next = lastFrame_ + kFrame;
    double now = realSeconds();
    if (now < next) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    lastFrame_ = std::max(next, realSeconds() - kFrame);
}

void WindowDriver::frames(int n) {
    for (int i = 0; i < n && !finished(); ++i)
        pumpFrame();
}

void WindowDriver::wait(double seconds) {
    double end = realSeconds() + seconds;
    while (!finished() && realSeconds() < end)
        pumpFrame();
}

// Script input goes straight to the dispatchers, as the window's own events do.
void WindowDriver::press(float x, float y) {
    engine::Director::instance().getTouchDispatcher().touchBegan(0, toView(x, y));
    frames(1);
}

void WindowDriver::move(float x, float y) {
    engine::Director::instance().getTouchDispatcher().touchMoved(0, toView(x, y));
    frames(1);
}

void WindowDriver::release(float x, float y) {
    engine::Director::instance().getTouchDispatcher().touchEnded(0, toView(x, y));
    frames(1);
}

void WindowDriver::back() {
    engine::Director::instance().getKeypadDispatcher().dispatchBack();
    frames(1);
}

void WindowDriver::background() {
    if (app_) app_->applicationDidEnterBackground();
}

void WindowDriver::foreground() {
    if (app_) app_->applicationWillEnterForeground();
}

void WindowDriver::tilt(double x) {
    engine::Acceleration a;
    a.x = x;
    engine::Director::instance().getAccelerometerDispatcher().dispatch(a);
    frames(1);
}

engine::Image WindowDriver::frame() {
    return platform_->readFrame();
}
