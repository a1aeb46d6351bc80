// Platform module: the two backends. Both drive the same Application and the same main-loop
// step (Director::mainLoopStep).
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

// Headless: an EGL context on Mesa's surfaceless platform drawing into an off-screen frame of
// the chosen size. Input and application events are injected by the caller; time is whatever
// clock is set (tests and the headless program set a VirtualClock and step 1/60 s frames).
class HeadlessPlatform {
public:
    static std::unique_ptr<HeadlessPlatform> create(int frameWidth, int frameHeight,
                                                    std::string* error = nullptr);
    ~HeadlessPlatform();

    // Sets the view's frame size, then calls the application's start-up.
    bool start(Application& app);
    // Advances the virtual clock (when one is set) by dt and runs one main-loop step into the
    // off-screen frame.
    void step(float dt = 1.0f / 60.0f);
    void advance(float seconds, float dt = 1.0f / 60.0f); // whole frames covering seconds

    // Input in view pixels (origin top left).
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
    void enterBackground(); // calls applicationDidEnterBackground
    void enterForeground(); // calls applicationWillEnterForeground

    // The last drawn frame, top row first, straight alpha.
    Image readFrame();
    bool saveFrame(const std::string& path, std::string* error = nullptr);

    // Destroys the EGL context (every texture saves what it needs first) and makes a new one
    // (every texture comes back).
    void loseAndRestoreContext();

    int getFrameWidth() const;
    int getFrameHeight() const;

private:
    HeadlessPlatform() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Desktop: an SDL2 window with a GL ES 2.0 context. Mouse as the finger, Escape, Backspace and
// AC Back as the back key, arrows as tilt, M as the sound switch, F11 full screen, minimised or
// focus lost as the background, restored or focus regained as the foreground, close as quit.
class WindowPlatform {
public:
    static std::unique_ptr<WindowPlatform> create(int width, int height, const std::string& title,
                                                  std::string* error = nullptr);
    ~WindowPlatform();
    // Starts the application and runs the loop until quit; returns the exit status.
    int run(Application& app);
    // One iteration (events, step, swap), for callers that drive the loop themselves (the
    // script driver in a window). False once quit was asked.
    bool start(Application& app);
    bool pumpOnce();
    // The running scene drawn afresh (a swapped frame cannot be read back), top row first.
    Image readFrame();
    // The picture the desktop shows for the window (task bar, window switcher). False, with
    // *error, when the window system refuses it; the window works on without one.
    bool setIcon(const Image& icon, std::string* error = nullptr);

private:
    WindowPlatform() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
