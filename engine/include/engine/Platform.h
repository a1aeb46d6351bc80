// SPDX-License-Identifier: MIT
// Platform module: one interface, three backends (headless, the desktop window, the browser).
// Each drives the same Application and the same main-loop step (Director::mainLoopStep); the
// program drives any of them through Platform.
#pragma once

#include "engine/Application.h"
#include "engine/Base.h"
#include "engine/Textures.h"

#include <memory>
#include <string>

namespace engine {

// How a desktop window holds the game's portrait frame. The frame is always the design's shape:
// a window keeps that shape when it is resized, and where the drawable has another shape (full
// screen, or a window manager that insists on its own size) the frame is the largest box of that
// shape, centred on a plain backdrop. Touches are mapped through the same box.
struct FrameBox {
    int x = 0, y = 0; // from the drawable's top left, in pixels
    int width = 0, height = 0;
    bool operator==(const FrameBox&) const = default;
};
// The largest box of aspect shapeWidth : shapeHeight inside an outer box, centred.
FrameBox centredFrameBox(int outerWidth, int outerHeight, float shapeWidth, float shapeHeight);
// The window size that keeps the shape after a resize from `before` to `requested`: the side
// that changed more (in proportion) leads and the other follows; the result fits in `limit`
// (the display's usable area; a zero side means no limit) and is never below a small minimum.
Size keptShapeOnResize(Size before, Size requested, Size limit, float shapeWidth, float shapeHeight);

class Platform {
public:
    virtual ~Platform() = default;

    // Sets the view's frame size, then calls the application's start-up. False when it did not
    // start.
    virtual bool start(Application& app) = 0;
    // One frame: the backend's own events, one main-loop step, the frame shown. False once the
    // game asked to end or the window was closed.
    virtual bool step() = 0;
    // Starts the application and runs frames until the end; returns the exit status. The
    // browser returns at once: from then on the page calls the frames.
    virtual int run(Application& app);
    // True when time is the wall clock's (the window, the browser); false when each step is
    // 1/60 s of whatever clock is set (headless, on a virtual clock).
    virtual bool isRealTime() const = 0;

    // Input in view pixels (origin top left), as the game's single finger.
    void touchDown(Vec2 viewPixels);
    void touchMove(Vec2 viewPixels);
    void touchUp(Vec2 viewPixels);
    void touchCancel(Vec2 viewPixels);
    // The same in design points, converted through the view.
    void touchDownDesign(Vec2 p);
    void touchMoveDesign(Vec2 p);
    void touchUpDesign(Vec2 p);
    void backKey();
    void accelerate(double x, double y, double z);
    // The application's applicationDidEnterBackground / applicationWillEnterForeground.
    void enterBackground();
    void enterForeground();

    // The last frame, top row first, straight alpha.
    virtual Image readFrame() = 0;
    // The GL context goes away and a new one is made: every texture saves what it needs first
    // and comes back after. The browser does this when the page loses its context; the others
    // on demand (tests, the script). False when no new context could be made.
    virtual bool loseAndRestoreContext() = 0;

    virtual int getFrameWidth() const = 0;
    virtual int getFrameHeight() const = 0;

protected:
    Application* app_ = nullptr; // set by start()
};

// Headless: an EGL context on Mesa's surfaceless platform drawing into an off-screen frame of
// the chosen size. Input and application events are injected by the caller; time is whatever
// clock is set (tests and the headless program set a VirtualClock and step 1/60 s frames).
class HeadlessPlatform final : public Platform {
public:
    static std::unique_ptr<HeadlessPlatform> create(int frameWidth, int frameHeight,
                                                    std::string* error = nullptr);
    ~HeadlessPlatform() override;

    bool start(Application& app) override;
    // One 1/60 s step; false once the game asked to end.
    bool step() override;
    // Advances the virtual clock (when one is set) by dt and runs one main-loop step into the
    // off-screen frame.
    void step(float dt);
    void advance(float seconds, float dt = 1.0f / 60.0f); // whole frames covering seconds
    bool isRealTime() const override { return false; }

    Image readFrame() override;
    bool saveFrame(const std::string& path, std::string* error = nullptr);

    // Destroys the EGL context (every texture saves what it needs first) and makes a new one
    // (every texture comes back).
    bool loseAndRestoreContext() override;

    int getFrameWidth() const override;
    int getFrameHeight() const override;

private:
    HeadlessPlatform() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Desktop: an SDL2 window with a GL ES 2.0 context. Mouse as the finger, Escape, Backspace and
// AC Back as the back key, arrows as tilt, M as the sound switch, F11 full screen, minimised or
// focus lost as the background, restored or focus regained as the foreground, close as quit.
class WindowPlatform final : public Platform {
public:
    static std::unique_ptr<WindowPlatform> create(int width, int height, const std::string& title,
                                                  std::string* error = nullptr);
    ~WindowPlatform() override;
    bool start(Application& app) override;
    // One iteration: the window's events, one step of the wall time since the last, the swap,
    // paced to the animation interval. False once quit was asked or the window was closed.
    bool step() override;
    bool isRealTime() const override { return true; }
    // The running scene drawn afresh (a swapped frame cannot be read back), top row first.
    Image readFrame() override;
    // Deletes the window's GL context and makes a new one.
    bool loseAndRestoreContext() override;
    int getFrameWidth() const override;
    int getFrameHeight() const override;
    // The picture the desktop shows for the window (task bar, window switcher). False, with
    // *error, when the window system refuses it; the window works on without one.
    bool setIcon(const Image& icon, std::string* error = nullptr);

private:
    WindowPlatform() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

#ifdef __EMSCRIPTEN__
// The browser: a WebGL 1 context on the page's canvas, sized to the largest 5 : 8 area of the
// viewport at the screen's pixel density. The browser calls the frames at the display's rate;
// the game steps in whole 1/60 s. The first finger down is the game's single touch and the
// mouse acts as that finger; Escape and the page's back gesture are the back key; the page
// hidden or shown is the background and the foreground; a lost WebGL context comes back
// through the same path as the desktop's.
class BrowserPlatform final : public Platform {
public:
    // canvasSelector names the canvas, e.g. "#canvas".
    static std::unique_ptr<BrowserPlatform> create(const std::string& canvasSelector,
                                                   std::string* error = nullptr);
    ~BrowserPlatform() override;

    bool start(Application& app) override;
    bool step() override;
    // Starts the application and hands the frames to the browser; returns at once.
    int run(Application& app) override;
    bool isRealTime() const override { return true; }
    Image readFrame() override;
    // Asks the browser to lose the context and give it back (WEBGL_lose_context); the
    // restoring happens in the page's events that follow. False without that extension.
    bool loseAndRestoreContext() override;
    int getFrameWidth() const override;
    int getFrameHeight() const override;

    // Game steps taken since start, and the wall time they took (the game's own frame cost).
    // With finishEachStep the time includes drawing (glFinish after each step), as a benchmark
    // needs; left off, the game never waits for the GPU.
    long stepsTaken() const;
    double stepSecondsSpent() const;
    void setFinishEachStep(bool finish);
    // Steps no further than `steps` since start (negative: no limit), so that a test can read
    // the frame of an exact game time, as the headless program's virtual clock gives it.
    void holdAtStep(long steps);

    // What the page's own events call into.
    void pageBack();
    void contextLost();
    void contextRestored();
    void fitToViewport();
    void pageHidden(bool hidden);

private:
    BrowserPlatform() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
#endif

} // namespace engine
