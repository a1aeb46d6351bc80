// What a script drives: the headless runner (virtual time, fixed 1/60 s frames, as fast as the
// machine allows) or the window (real time). Input is given in design coordinates.
#pragma once

#include "engine/Application.h"
#include "engine/Platform.h"
#include "engine/Textures.h"

#include <memory>
#include <string>

class GameDriver {
public:
    virtual ~GameDriver() = default;
    virtual void frames(int n) = 0;
    virtual void wait(double seconds) = 0;
    virtual void press(float x, float y) = 0;
    virtual void move(float x, float y) = 0;
    virtual void release(float x, float y) = 0;
    virtual void back() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void tilt(double x) = 0;
    virtual engine::Image frame() = 0;
    // True once the game asked to end (the title's back key) or the window was closed.
    virtual bool finished() const = 0;
};

class HeadlessDriver : public GameDriver {
public:
    // The off-screen frame; start() then starts the application on it.
    static std::unique_ptr<HeadlessDriver> create(int width, int height, std::string* error);
    bool start(engine::Application& app);
    void frames(int n) override;
    void wait(double seconds) override;
    void press(float x, float y) override;
    void move(float x, float y) override;
    void release(float x, float y) override;
    void back() override;
    void background() override;
    void foreground() override;
    void tilt(double x) override;
    engine::Image frame() override;
    bool finished() const override;

private:
    std::unique_ptr<engine::HeadlessPlatform> platform_;
};

class WindowDriver : public GameDriver {
public:
    // Opens the window. Then either run() (the ordinary interactive loop, to the end) or start()
    // and drive it with a script.
    static std::unique_ptr<WindowDriver> create(int width, int height, std::string* error);
    int run(engine::Application& app); // the exit status
    // The window's icon from a PNG file; false, with *error, when it cannot be read or set.
    bool setIcon(const std::string& pngPath, std::string* error);
    bool start(engine::Application& app);
    void frames(int n) override;
    void wait(double seconds) override;
    void press(float x, float y) override;
    void move(float x, float y) override;
    void release(float x, float y) override;
    void back() override;
    void background() override;
    void foreground() override;
    void tilt(double x) override;
    engine::Image frame() override;
    bool finished() const override { return closed_ || engine::Application::isQuitRequested(); }

private:
    void pumpFrame(); // one frame, paced to 1/60 s of real time
    std::unique_ptr<engine::WindowPlatform> platform_;
    engine::Application* app_ = nullptr;
    bool closed_ = false;
    double lastFrame_ = 0;
};
