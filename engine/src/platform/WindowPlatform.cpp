// SPDX-License-Identifier: MIT
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "platform/FrameReader.h"
#include "platform/GLContextLoss.h"
#include "platform/SdlLibrary.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {
// SDL2, opened by the first window made (and kept: the library is never closed).
const SdlLibrary* sdl = nullptr;
} // namespace

struct WindowPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Platform* owner = nullptr;
    Application* app = nullptr; // for the sound switch
    int drawableWidth = 0, drawableHeight = 0;
    // The game's frame inside the drawable (see FrameBox), and the window size last settled on.
    FrameBox frame;
    Size windowSize;
    // Fingers that went down inside the frame; the others (on the backdrop) are not the game's.
    std::vector<SDL_FingerID> fingersInFrame;
    bool inBackground = false;
    bool quit = false;
    double lastFrameSeconds = -1;
    // Arrow keys held, as tilt: x from left/right, y from down/up.
    int tiltX = 0, tiltY = 0;

    void updateFrameSize();
    void keepWindowShape();
    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void clearBackdrop() const;
    void goToBackground();
    void comeToForeground();
    void handle(const SDL_Event& event);
    void sendTilt() const;
};

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// SDL falls back on its display-less video drivers when no window system answers; a window
// there is never seen and its program never ends. They are honoured only when asked for by name
// (SDL_VIDEODRIVER), as tests do.
bool isDisplaylessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

bool driverAskedFor(const char* driver) {
    const char* asked = sdl->getenv("SDL_VIDEODRIVER");
    return driver && asked && sdl->strcasestr(asked, driver) != nullptr;
}

// How far a held arrow key tilts the device, in g.
constexpr double kArrowTilt = 0.5;

// Around the frame, where the drawable is not the game's shape: a plain deep plum.
constexpr float kBackdrop[3] = {0.16f, 0.12f, 0.18f};

Size designSize() {
    return Director::instance().getView().getDesignResolutionSize();
}

} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::create(int width, int height, const std::string& title,
                                                       std::string* error) {
    std::string why;
    sdl = sdlLibrary(&why);
    if (!sdl) {
        setError(error, "no window without SDL2: " + why);
        return nullptr;
    }
    // The mouse acts as the finger: SDL turns clicks into finger events, and real touches are
    // not turned back into mouse events. Only finger events are consumed.
    sdl->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    sdl->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (sdl->Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        setError(error, std::string("no usable display (SDL_Init: ") + sdl->GetError() + ")");
        return nullptr;
    }
    if (const char* driver = sdl->GetCurrentVideoDriver();
        isDisplaylessDriver(driver) && !driverAskedFor(driver)) {
        setError(error,
                 std::string("no usable display (SDL found only its \"") + driver + "\" video driver)");
        sdl->Quit();
        return nullptr;
    }
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl->GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::unique_ptr<WindowPlatform> platform(new WindowPlatform());
    platform->impl_ = std::make_unique<Impl>();
    Impl& m = *platform->impl_;
    m.window = sdl->CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        setError(error, std::string("SDL_CreateWindow: ") + sdl->GetError());
        sdl->Quit();
        return nullptr;
    }
    m.context = sdl->GL_CreateContext(m.window);
    if (!m.context) {
        setError(error, std::string("SDL_GL_CreateContext (ES 2.0): ") + sdl->GetError());
        sdl->DestroyWindow(m.window);
        m.window = nullptr;
        sdl->Quit();
        return nullptr;
    }
    sdl->SetWindowMinimumSize(m.window, 200, 320);
    sdl->GL_MakeCurrent(m.window, m.context);
    sdl->GL_SetSwapInterval(1);
    Renderer::instance().setScreenFramebuffer(0);
    // The renderer starts, and textures made before the window (none in the program, some in
    // tests) upload again.
    if (!restoreAfterContextLoss()) {
        setError(error, "the renderer could not be set up");
        return nullptr;
    }
    m.owner = platform.get();
    int w = 0, h = 0;
    sdl->GetWindowSize(m.window, &w, &h);
    m.windowSize = Size(float(w), float(h));
    m.updateFrameSize();
    // A window plays sound; without a device it plays on in silence.
    Audio::instance().useMixer();
    return platform;
}

WindowPlatform::~WindowPlatform() {
    if (!impl_) return;
    // The mixer closes its device before SDL goes.
    Audio::instance().useSilent();
    if (impl_->context) {
        sdl->GL_MakeCurrent(impl_->window, impl_->context);
        // What outlives the window keeps what it needs for a later context.
        prepareForContextLoss();
        sdl->GL_DeleteContext(impl_->context);
    }
    if (impl_->window) sdl->DestroyWindow(impl_->window);
    sdl->Quit();
}

bool WindowPlatform::setIcon(const Image& icon, std::string* error) {
    if (icon.width <= 0 || icon.height <= 0 || icon.rgba.size() != size_t(icon.width) * icon.height * 4) {
        setError(error, "the icon holds no pixels");
        return false;
    }
    // SDL copies the pixels into the window system's own icon; the surface only lends them.
    SDL_Surface* surface =
        sdl->CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height,
                                            32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        setError(error, std::string("SDL_CreateRGBSurfaceWithFormatFrom: ") + sdl->GetError());
        return false;
    }
    sdl->SetWindowIcon(impl_->window, surface);
    sdl->FreeSurface(surface);
    return true;
}

void WindowPlatform::Impl::updateFrameSize() {
    // Always the drawable size: on a high-density screen it differs from the window size.
    sdl->GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    drawableWidth = std::max(1, drawableWidth);
    drawableHeight = std::max(1, drawableHeight);
    const Size design = designSize();
    const FrameBox box = centredFrameBox(drawableWidth, drawableHeight, design.width, design.height);
    // The view is the frame: design space fills it exactly, and it is the design's shape.
    Director::instance().getView().setFrameSize(float(box.width), float(box.height));
    Renderer::instance().setScreenOrigin(box.x, drawableHeight - box.y - box.height);
    if (box == frame) return;
    frame = box;
    log("WindowPlatform: the game's frame is %d x %d at (%d, %d) in a %d x %d drawable", box.width,
        box.height, box.x, box.y, drawableWidth, drawableHeight);
}

void WindowPlatform::Impl::keepWindowShape() {
    // Full screen and maximised windows have the size the display gives them: the frame is
    // boxed inside instead.
    if (sdl->GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    int w = 0, h = 0;
    sdl->GetWindowSize(window, &w, &h);
    const Size requested{float(w), float(h)};
    Size limit;
    SDL_Rect usable;
    const int display = sdl->GetWindowDisplayIndex(window);
    if (display >= 0 && sdl->GetDisplayUsableBounds(display, &usable) == 0)
        limit = Size(float(usable.w), float(usable.h));
    const Size design = designSize();
    const Size kept = keptShapeOnResize(windowSize, requested, limit, design.width, design.height);
    windowSize = kept;
    if (std::fabs(kept.width - requested.width) < 1 && std::fabs(kept.height - requested.height) < 1) return;
    sdl->SetWindowSize(window, int(kept.width), int(kept.height));
}

void WindowPlatform::Impl::clearBackdrop() const {
    if (frame.width == drawableWidth && frame.height == drawableHeight) return;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kBackdrop[0], kBackdrop[1], kBackdrop[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WindowPlatform::Impl::handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    TouchDispatcher& touch = Director::instance().getTouchDispatcher();
    // Normalised 0..1 over the window; the drawable's pixels, then the frame's.
    Vec2 p(finger.x * float(drawableWidth) - float(frame.x),
           finger.y * float(drawableHeight) - float(frame.y));
    const auto known = std::find(fingersInFrame.begin(), fingersInFrame.end(), finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        const bool inside = p.x >= 0 && p.y >= 0 && p.x <= float(frame.width) && p.y <= float(frame.height);
        if (!inside) return; // a press on the backdrop touches nothing
        if (known == fingersInFrame.end()) fingersInFrame.push_back(finger.fingerId);
    } else if (known == fingersInFrame.end()) {
        return;
    }
    // A finger that leaves the frame stays on its edge, as it would on the device's screen.
    p.x = std::clamp(p.x, 0.0f, float(frame.width));
    p.y = std::clamp(p.y, 0.0f, float(frame.height));
    const int id = int(finger.fingerId & 0x7fffffff);
    if (type == SDL_FINGERDOWN) {
        touch.touchBegan(id, p);
    } else if (type == SDL_FINGERMOTION) {
        touch.touchMoved(id, p);
    } else {
        fingersInFrame.erase(known);
        touch.touchEnded(id, p);
    }
}

void WindowPlatform::Impl::goToBackground() {
    if (inBackground) return;
    inBackground = true;
    owner->enterBackground();
}

void WindowPlatform::Impl::comeToForeground() {
    if (!inBackground) return;
    inBackground = false;
    owner->enterForeground();
}

void WindowPlatform::Impl::sendTilt() const {
    Acceleration a;
    a.x = tiltX * kArrowTilt;
    a.y = tiltY * kArrowTilt;
    a.z = -1.0;
    a.timestamp = clock().monotonicSeconds();
    Director::instance().getAccelerometerDispatcher().dispatch(a);
}

void WindowPlatform::Impl::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
            // A resize from outside (the person or the window manager): the window takes the
            // design's shape again.
            keepWindowShape();
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            goToBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            comeToForeground();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        default:
            break;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e.tfinger, e.type);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
            if (down && !e.key.repeat) Director::instance().getKeypadDispatcher().dispatchBack();
        } else if (key == SDLK_m) {
            if (down && !e.key.repeat && app) app->applicationToggleSound();
        } else if (key == SDLK_F11) {
            if (down && !e.key.repeat) {
                bool full = (sdl->GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                sdl->SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                updateFrameSize();
            }
        } else if (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN) {
            if (e.key.repeat) break;
            int sign = down ? 1 : 0;
            if (key == SDLK_LEFT) tiltX = -sign;
            if (key == SDLK_RIGHT) tiltX = sign;
            if (key == SDLK_DOWN) tiltY = -sign;
            if (key == SDLK_UP) tiltY = sign;
            sendTilt();
        }
        break;
    }
    default:
        // Mouse button and motion events also arrive for every click: the finger events
        // above already carry them.
        break;
    }
}

bool WindowPlatform::start(Application& app) {
    app_ = &app;
    impl_->app = &app;
    impl_->updateFrameSize();
    impl_->lastFrameSeconds = -1;
    const bool started = app.applicationDidFinishLaunching();
    impl_->updateFrameSize(); // the application has set its design resolution: the frame takes its shape
    return started;
}

bool WindowPlatform::step() {
    Impl& m = *impl_;
    SDL_Event event;
    while (sdl->PollEvent(&event))
        m.handle(event);
    if (m.quit || Application::isQuitRequested()) return false;

    const double now = clock().monotonicSeconds();
    const double interval = Director::instance().getAnimationInterval();
    float dt = m.lastFrameSeconds < 0 ? float(interval) : float(now - m.lastFrameSeconds);
    // A long stall (a debugger, a dragged window) is not played back as one huge step.
    dt = std::clamp(dt, 0.0f, 0.25f);
    m.lastFrameSeconds = now;

    sdl->GL_MakeCurrent(m.window, m.context);
    Renderer::instance().setScreenFramebuffer(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.clearBackdrop();
    Director::instance().mainLoopStep(dt);
    sdl->GL_SwapWindow(m.window);

    // Swap intervals are not honoured everywhere (Xvfb): keep to the animation interval.
    const double spent = clock().monotonicSeconds() - now;
    if (spent < interval) sdl->Delay(Uint32((interval - spent) * 1000.0));
    return !(m.quit || Application::isQuitRequested());
}

Image WindowPlatform::readFrame() {
    sdl->GL_MakeCurrent(impl_->window, impl_->context);
    // After a swap the back buffer's contents are undefined: draw the scene again, unswapped.
    Renderer::instance().setScreenFramebuffer(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Director::instance().drawScene();
    // The game's frame, without the backdrop around it.
    const FrameBox& box = impl_->frame;
    return readFramebuffer(0, box.width, box.height, box.x, impl_->drawableHeight - box.y - box.height);
}

bool WindowPlatform::loseAndRestoreContext() {
    Impl& m = *impl_;
    sdl->GL_MakeCurrent(m.window, m.context);
    prepareForContextLoss();
    sdl->GL_DeleteContext(m.context);
    m.context = sdl->GL_CreateContext(m.window);
    if (!m.context) {
        log("WindowPlatform: the GL context could not be made again: %s", sdl->GetError());
        return false;
    }
    sdl->GL_MakeCurrent(m.window, m.context);
    sdl->GL_SetSwapInterval(1);
    Renderer::instance().setScreenFramebuffer(0);
    const bool ok = restoreAfterContextLoss();
    int textures = 0;
    TextureCache::forEachLiveTexture([&](Texture2D* t) { textures += t->getName() != 0; });
    log("WindowPlatform: GL context lost and restored; %d textures back", textures);
    return ok;
}

int WindowPlatform::getFrameWidth() const {
    return impl_->frame.width;
}
int WindowPlatform::getFrameHeight() const {
    return impl_->frame.height;
}

} // namespace engine
