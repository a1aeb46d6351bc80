// SPDX-License-Identifier: MIT
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "platform/FrameReader.h"
#include "platform/GLContextLoss.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

// Runs the game on a canvas of a web page: it owns the WebGL context, turns page events into one
// finger and a back key, and steps the director at a fixed 1/60 s. create() sets up the context
// and hands the platform to the event callbacks as their user pointer; run() then starts the
// application and leaves step() to the browser's animation frames. Callbacks and step() share
// Impl, where the lost flag suspends stepping and the unspent wall time carries over from frame to
// frame. A lost context is forgotten in contextLost() and rebuilt in contextRestored().
constexpr double kStep = 1.0 / 60.0;
// A display frame a little short of 1/60 s still steps the game: rAF intervals jitter.
constexpr double kStepTolerance = kStep / 4;
// After a stall (a busy tab, a debugger) at most this many steps catch up; the rest is dropped.
constexpr int kMaxStepsPerFrame = 4;

BrowserPlatform* g_platform = nullptr; // the page's events and its back gesture reach it here

// Callers may pass null when they do not want the reason.
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// clang-format off
EM_JS(double, viewportWidth, (), { return window.innerWidth; });
EM_JS(double, viewportHeight, (), { return window.innerHeight; });

// The page's back gesture: one entry of the page's history is the game's, and leaving it is
// the back key (the entry is put back each time, so the next gesture is the back key again).
EM_JS(void, installBackGesture, (), {
    history.pushState({salon: true}, "");
    window.addEventListener("popstate", function() {
        history.pushState({salon: true}, "");
        Module._salon_browser_back();
    });
});

// Returns 1 before anything has been restored: the restore is asked for 50 ms later, and both
// changes reach the platform through its context callbacks. 0 means the browser lacks the
// extension.
EM_JS(int, loseAndRestoreWebGL, (), {
    var ext = GLctx && GLctx.getExtension("WEBGL_lose_context");
    if (!ext) return 0;
    ext.loseContext();
    setTimeout(function() { ext.restoreContext(); }, 50);
    return 1;
});

EM_JS(void, tellPageTheGameEnded, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});
// clang-format on

} // namespace

// The page calls this by its plain C name, so it needs C linkage and must survive the linker's
// removal of unused functions. The history listener stays installed after the platform is
// destroyed, hence the null test.
extern "C" EMSCRIPTEN_KEEPALIVE void salon_browser_back() {
    if (g_platform) g_platform->pageBack();
}

// At most one of finger and mouseDown is active: each kind of press is refused while the other is
// held, so the game sees a single pointer.
struct BrowserPlatform::Impl {
    std::string canvas;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int width = 0, height = 0;          // the drawing buffer, in pixels
    // Starting at 1 keeps toView() from dividing by zero before the first fitToViewport(), which
    // keeps both sides at 1 or more.
    double cssWidth = 1, cssHeight = 1; // the canvas on the page, in CSS pixels
    bool lost = false;
    bool hidden = false;
    bool ended = false;
    long finger = -1; // the touch followed as the game's finger, or -1
    bool mouseDown = false;
    Vec2 lastPoint;
    // Negative means there is no earlier frame to measure from; the next step() then counts
    // exactly one 1/60 s.
    double lastSeconds = -1;
    double pending = 0; // wall time not yet stepped
    long steps = 0;
    // Negative means no hold.
    long holdAt = -1;
    bool finishEachStep = false;
    double stepSeconds = 0;

    // Scales from CSS pixels to drawing buffer pixels. On a canvas 400 CSS pixels wide with a
    // buffer of 800, x = 100 becomes 200. y still runs down from the top.
    Vec2 toView(double cssX, double cssY) const {
        return Vec2(float(cssX * width / cssWidth), float(cssY * height / cssHeight));
    }
};

std::unique_ptr<BrowserPlatform> BrowserPlatform::create(const std::string& canvasSelector,
                                                         std::string* error) {
    std::unique_ptr<BrowserPlatform> platform(new BrowserPlatform());
    platform->impl_ = std::make_unique<Impl>();
    Impl& m = *platform->impl_;
    m.canvas = canvasSelector;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE; // the page never shows through the game
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    m.context = emscripten_webgl_create_context(m.canvas.c_str(), &attributes);
    // A failed creation gives zero or a negative handle. The destructor tests for the same range,
    // so it leaves GL alone when this returns.
    if (m.context <= 0) {
        setError(error, "this browser gives the page no WebGL 1 context");
        return nullptr;
    }
    emscripten_webgl_make_context_current(m.context);
    Renderer::instance().setScreenFramebuffer(0);
    // The first setup takes the same path as a restored context, so both end with the same
    // renderer state.
    if (!restoreAfterContextLoss()) {
        setError(error, "the renderer could not be set up");
        return nullptr;
    }
    g_platform = platform.get();
    platform->fitToViewport();

    BrowserPlatform* self = platform.get();
    const char* canvas = m.canvas.c_str();
    // One handler serves all four touch events. It captures nothing, as a C callback requires, and
    // reaches the platform through the user pointer.
    auto touch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
        auto* p = static_cast<BrowserPlatform*>(user);
        Impl& m = *p->impl_;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The list also holds fingers that are merely resting on the glass; those have nothing
            // new to report.
            if (!t.isChanged) continue;
            const Vec2 point = m.toView(double(t.targetX), double(t.targetY));
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                if (m.finger >= 0 || m.mouseDown) continue; // a second finger is not the game's
                m.finger = t.identifier;
                m.lastPoint = point;
                p->touchDown(point);
            } else if (t.identifier == m.finger) {
                m.lastPoint = point;
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    p->touchMove(point);
                } else {
                    m.finger = -1;
                    if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                        p->touchUp(point);
                    else
                        p->touchCancel(point);
                }
            }
        }
        return EM_TRUE; // no scrolling, no zoom, no mouse events made up from the touch
    };
    emscripten_set_touchstart_callback(canvas, self, EM_FALSE, touch);
    emscripten_set_touchmove_callback(canvas, self, EM_FALSE, touch);
    emscripten_set_touchend_callback(canvas, self, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(canvas, self, EM_FALSE, touch);

    auto mouse = [](int type, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
        auto* p = static_cast<BrowserPlatform*>(user);
        Impl& m = *p->impl_;
        const Vec2 point = m.toView(double(e->targetX), double(e->targetY));
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            // Button 0 is the main button. Other presses are left to the browser.
            if (e->button != 0 || m.mouseDown || m.finger >= 0) return EM_FALSE;
            m.mouseDown = true;
            m.lastPoint = point;
            p->touchDown(point);
            return EM_TRUE;
        }
        if (!m.mouseDown) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            m.lastPoint = point;
            p->touchMove(point);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            m.mouseDown = false;
            p->touchUp(point);
        } else { // left the canvas with the button held: the finger lifts where it was last seen
            m.mouseDown = false;
            p->touchUp(m.lastPoint);
        }
        return EM_TRUE;
    };
    emscripten_set_mousedown_callback(canvas, self, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(canvas, self, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(canvas, self, EM_FALSE, mouse);
    emscripten_set_mouseleave_callback(canvas, self, EM_FALSE, mouse);

    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
                                    [](int, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
                                        if (std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
                                        // A held key repeats; the repeats are swallowed so that
                                        // one press is one step back.
                                        if (!e->repeat) static_cast<BrowserPlatform*>(user)->backKey();
                                        return EM_TRUE;
                                    });
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
                                   [](int, const EmscriptenUiEvent*, void* user) -> EM_BOOL {
                                       static_cast<BrowserPlatform*>(user)->fitToViewport();
                                       return EM_FALSE;
                                   });
    emscripten_set_visibilitychange_callback(
        self, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
            static_cast<BrowserPlatform*>(user)->pageHidden(e->hidden != 0);
            return EM_FALSE;
        });
    emscripten_set_webglcontextlost_callback(canvas, self, EM_FALSE,
                                             [](int, const void*, void* user) -> EM_BOOL {
                                                 static_cast<BrowserPlatform*>(user)->contextLost();
                                                 return EM_TRUE; // so that the browser gives it back
                                             });
    emscripten_set_webglcontextrestored_callback(canvas, self, EM_FALSE,
                                                 [](int, const void*, void* user) -> EM_BOOL {
                                                     static_cast<BrowserPlatform*>(user)->contextRestored();
                                                     return EM_TRUE;
                                                 });
    // By now g_platform is set, so a back gesture has somewhere to go.
    installBackGesture();
    // The page plays sound once the player first touches it; without Web Audio it plays on in
    // silence.
    Audio::instance().useWebAudio();
    return platform;
}

BrowserPlatform::~BrowserPlatform() {
    if (g_platform == this) g_platform = nullptr;
    Audio::instance().useSilent();
    if (impl_ && impl_->context > 0) {
        // The loop and its raw pointer to this platform must be gone before the object is.
        emscripten_cancel_main_loop();
        emscripten_webgl_make_context_current(impl_->context);
        // Releasing GL objects needs a live, current context. After a loss contextLost() has
        // already dropped them.
        if (!impl_->lost) prepareForContextLoss();
        emscripten_webgl_destroy_context(impl_->context);
    }
}

void BrowserPlatform::fitToViewport() {
    Impl& m = *impl_;
    // The largest 5 : 8 area of the viewport: a portrait phone fills its screen.
    const double vw = std::max(1.0, viewportWidth()), vh = std::max(1.0, viewportHeight());
    // A 1000 x 800 viewport is limited by its height and gives 500 x 800; a 390 x 844 phone is
    // limited by its width and gives 390 x 624.
    const double cssW = std::min(vw, vh * 5.0 / 8.0);
    const double cssH = cssW * 8.0 / 5.0;
    // The buffer follows the screen's density, so 390 x 624 at density 2 is drawn at 780 x 1248.
    // Densities below 1, as on a page zoomed out, count as 1.
    const double density = std::max(1.0, emscripten_get_device_pixel_ratio());
    m.cssWidth = std::max(1.0, std::floor(cssW));
    m.cssHeight = std::max(1.0, std::floor(cssH));
    m.width = std::max(1, int(std::lround(m.cssWidth * density)));
    m.height = std::max(1, int(std::lround(m.cssHeight * density)));
    // The size on the page and the size of the buffer are separate settings. toView() relies on
    // both matching the values stored above.
    emscripten_set_element_css_size(m.canvas.c_str(), m.cssWidth, m.cssHeight);
    emscripten_set_canvas_element_size(m.canvas.c_str(), m.width, m.height);
    Director::instance().getView().setFrameSize(float(m.width), float(m.height));
}

bool BrowserPlatform::start(Application& app) {
    // Kept as a plain pointer, so the application must outlive its use here.
    app_ = &app;
    fitToViewport();
    impl_->lastSeconds = -1;
    return app.applicationDidFinishLaunching();
}

bool BrowserPlatform::step() {
    Impl& m = *impl_;
    if (m.ended) return false;
    if (Application::isQuitRequested()) {
        // Later calls stop at this flag, so the page is told of the end once.
        m.ended = true;
        log("BrowserPlatform: the game ended");
        emscripten_cancel_main_loop();
        tellPageTheGameEnded();
        return false;
    }
    const double now = clock().monotonicSeconds();
    const double elapsed = m.lastSeconds < 0 ? kStep : now - m.lastSeconds;
    // Updated before the test for a lost context, so the time spent without one is not saved up.
    m.lastSeconds = now;
    if (m.lost) return true; // nothing can be drawn until the browser gives the context back
    // A stall of one second is cut to 4/60 s here, and a clock that runs backwards adds nothing.
    m.pending = std::min(m.pending + std::max(0.0, elapsed), kMaxStepsPerFrame * kStep);
    int steps = 0;
    while (m.pending + kStepTolerance >= kStep && steps < kMaxStepsPerFrame) {
        if (m.holdAt >= 0 && m.steps >= m.holdAt) {
            // Time spent on hold is thrown away; otherwise lifting the hold would set off a burst
            // of steps.
            m.pending = 0;
            break;
        }
        const double began = clock().monotonicSeconds();
        // Set afresh for each step, so drawing starts on the canvas whatever was bound since the
        // last one.
        emscripten_webgl_make_context_current(m.context);
        Renderer::instance().setScreenFramebuffer(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Director::instance().mainLoopStep(float(kStep));
        // Finishing inside the timed span counts the wait for GL towards the step's time.
        if (m.finishEachStep) glFinish();
        m.stepSeconds += clock().monotonicSeconds() - began;
        ++m.steps;
        m.pending -= kStep;
        ++steps;
    }
    // The tolerance can leave this below zero: a 15 ms frame steps and ends at -1.7 ms. That debt
    // is dropped.
    m.pending = std::max(0.0, m.pending);
    return true;
}

// Returns 0 as soon as the loop is registered, while the game is still running. The caller must
// keep both the platform and the application alive after that.
int BrowserPlatform::run(Application& app) {
    if (!start(app)) {
        log("BrowserPlatform: the application did not start");
        return 1;
    }
    // 0 frames per second: the browser's own pace (requestAnimationFrame, the display's rate).
    emscripten_set_main_loop_arg([](void* user) { static_cast<BrowserPlatform*>(user)->step(); }, this, 0,
                                 EM_FALSE);
    return 0;
}

// Returns an empty image while the context is lost.
Image BrowserPlatform::readFrame() {
    Impl& m = *impl_;
    if (m.lost) return {};
    emscripten_webgl_make_context_current(m.context);
    // The shown frame cannot be read back once the browser has composited it: draw it afresh.
    Renderer::instance().setScreenFramebuffer(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Director::instance().drawScene();
    return readFramebuffer(0, m.width, m.height);
}

// True means that the loss was requested, not that the context is back.
bool BrowserPlatform::loseAndRestoreContext() {
    return loseAndRestoreWebGL() != 0;
}

void BrowserPlatform::contextLost() {
    Impl& m = *impl_;
    if (m.lost) return;
    m.lost = true;
    m.finger = -1;
    m.mouseDown = false;
    // The names died with the context, so they are forgotten rather than deleted.
    forgetLostContext();
    log("BrowserPlatform: the WebGL context was lost");
}

void BrowserPlatform::contextRestored() {
    Impl& m = *impl_;
    if (!m.lost) return;
    emscripten_webgl_make_context_current(m.context);
    Renderer::instance().setScreenFramebuffer(0);
    const bool ok = restoreAfterContextLoss();
    // If the rebuild fails the platform stays lost: step() goes on skipping frames and the
    // destructor does not try to release GL objects.
    m.lost = !ok;
    int textures = 0;
    // Adds 1 for each texture that has a GL name again; the total is used for the log alone.
    TextureCache::forEachLiveTexture([&](Texture2D* t) { textures += t->getName() != 0; });
    log("BrowserPlatform: the WebGL context is back%s; %d textures back", ok ? "" : " but unusable",
        textures);
}

void BrowserPlatform::pageHidden(bool hidden) {
    Impl& m = *impl_;
    if (hidden == m.hidden) return;
    m.hidden = hidden;
    if (hidden) {
        // A finger on the glass when the page goes away is not left pressed.
        if (m.finger >= 0 || m.mouseDown) touchCancel(m.lastPoint);
        m.finger = -1;
        m.mouseDown = false;
        enterBackground();
    } else {
        m.lastSeconds = -1; // the time away is not played back
        enterForeground();
    }
}

long BrowserPlatform::stepsTaken() const {
    return impl_->steps;
}
// Wall time summed over all steps; divided by stepsTaken() it gives the mean cost of one.
double BrowserPlatform::stepSecondsSpent() const {
    return impl_->stepSeconds;
}
void BrowserPlatform::setFinishEachStep(bool finish) {
    impl_->finishEachStep = finish;
}
// The count is of steps since creation: 100 lets exactly 100 steps run. A number already passed
// holds at once, and a negative one lifts the hold.
void BrowserPlatform::holdAtStep(long steps) {
    impl_->holdAt = steps;
}

void BrowserPlatform::pageBack() {
    backKey();
}

// In drawing buffer pixels, not CSS pixels.
int BrowserPlatform::getFrameWidth() const {
    return impl_->width;
}
int BrowserPlatform::getFrameHeight() const {
    return impl_->height;
}

} // namespace engine
