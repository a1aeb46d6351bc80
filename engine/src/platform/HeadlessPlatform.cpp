// SPDX-License-Identifier: MIT
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "platform/FrameReader.h"
#include "platform/GLContextLoss.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <cmath>
#include <cstring>

namespace engine {

struct HeadlessPlatform::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint fbo = 0, colour = 0;
    int width = 0, height = 0;

    bool makeContext(std::string* error);
    void destroyContext();
    bool makeCurrent() const {
        // Every frame asks; the driver's make-current is not free even when nothing changes.
        if (context != EGL_NO_CONTEXT && eglGetCurrentContext() == context) return true;
        return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
    }
};

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string eglErrorText(const char* what) {
    return format("%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
}

} // namespace

bool HeadlessPlatform::Impl::makeContext(std::string* error) {
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        setError(error, eglErrorText("eglCreateContext"));
        return false;
    }
    if (!makeCurrent()) {
        setError(error, eglErrorText("eglMakeCurrent (surfaceless)"));
        eglDestroyContext(display, context);
        context = EGL_NO_CONTEXT;
        return false;
    }
    // The frame: an RGBA8 colour texture behind a framebuffer object (there is no surface).
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        setError(error, "the off-screen frame is not complete");
        destroyContext();
        return false;
    }
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Renderer::instance().setScreenFramebuffer(fbo);
    return true;
}

void HeadlessPlatform::Impl::destroyContext() {
    if (context == EGL_NO_CONTEXT) return;
    makeCurrent();
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colour) glDeleteTextures(1, &colour);
    fbo = colour = 0;
    glFinish();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    context = EGL_NO_CONTEXT;
    Renderer::instance().setScreenFramebuffer(0);
}

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::create(int frameWidth, int frameHeight,
                                                           std::string* error) {
    if (frameWidth <= 0 || frameHeight <= 0 || frameWidth > 8192 || frameHeight > 8192) {
        setError(error, "frame size out of range: " + std::to_string(frameWidth) + " x " +
                            std::to_string(frameHeight));
        return nullptr;
    }
    std::unique_ptr<HeadlessPlatform> platform(new HeadlessPlatform());
    platform->impl_ = std::make_unique<Impl>();
    Impl& m = *platform->impl_;
    m.width = frameWidth;
    m.height = frameHeight;

    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        setError(error, "EGL has no eglGetPlatformDisplayEXT");
        return nullptr;
    }
    m.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m.display == EGL_NO_DISPLAY) {
        setError(error, eglErrorText("eglGetPlatformDisplayEXT(surfaceless)"));
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(m.display, &major, &minor)) {
        setError(error, eglErrorText("eglInitialize"));
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        setError(error, eglErrorText("eglBindAPI(GLES)"));
        return nullptr;
    }
    // Drawing goes into framebuffer objects, so the context needs no surface format: with
    // EGL_KHR_no_config_context it takes no config at all, else any ES 2 config will do.
    const char* extensions = eglQueryString(m.display, EGL_EXTENSIONS);
    if (extensions && std::strstr(extensions, "EGL_KHR_no_config_context")) {
        m.config = EGL_NO_CONFIG_KHR;
    } else {
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(m.display, configAttribs, &m.config, 1, &count) || count < 1) {
            setError(error, eglErrorText("eglChooseConfig (ES 2)"));
            return nullptr;
        }
    }
    if (!m.makeContext(error)) return nullptr;
    // Headless runs are silent; Audio's journal still shows what was started.
    Audio::instance().useSilent();
    // Textures that outlived an earlier platform come back in this context.
    if (!restoreAfterContextLoss()) {
        setError(error, "the renderer could not be set up");
        m.destroyContext();
        return nullptr;
    }
    return platform;
}

HeadlessPlatform::~HeadlessPlatform() {
    if (!impl_ || impl_->context == EGL_NO_CONTEXT) return;
    impl_->makeCurrent();
    // Textures may outlive the platform (caches, statics); they keep what they need to come
    // back in a later context.
    prepareForContextLoss();
    impl_->destroyContext();
}

bool HeadlessPlatform::start(Application& app) {
    app_ = &app;
    impl_->makeCurrent();
    Renderer::instance().setScreenFramebuffer(impl_->fbo);
    Director::instance().getView().setFrameSize(float(impl_->width), float(impl_->height));
    return app.applicationDidFinishLaunching();
}

bool HeadlessPlatform::step() {
    step(1.0f / 60.0f);
    return !Application::isQuitRequested();
}

void HeadlessPlatform::step(float dt) {
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(&clock())) virtualClock->advance(dt);
    impl_->makeCurrent();
    Renderer::instance().setScreenFramebuffer(impl_->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
    Director::instance().mainLoopStep(dt);
    // The frame ends here as a window's swap would end it: without a flush the driver keeps
    // every frame's drawing queued and draws it late, in batches, and memory grows by megabytes
    // a second. (The director's frame has already drawn the renderer's last batch.)
    glFlush();
}

void HeadlessPlatform::advance(float seconds, float dt) {
    if (dt <= 0) return;
    // Whole frames; a hair of tolerance so that 1.0 s at 1/60 s is 60 frames, not 61.
    int frames = int(std::ceil(double(seconds) / double(dt) - 1e-4));
    for (int i = 0; i < frames; ++i)
        step(dt);
}

Image HeadlessPlatform::readFrame() {
    impl_->makeCurrent();
    return readFramebuffer(impl_->fbo, impl_->width, impl_->height);
}

bool HeadlessPlatform::saveFrame(const std::string& path, std::string* error) {
    return readFrame().savePng(path, error);
}

bool HeadlessPlatform::loseAndRestoreContext() {
    Impl& m = *impl_;
    m.makeCurrent();
    prepareForContextLoss();
    m.destroyContext();
    std::string error;
    if (!m.makeContext(&error) || !restoreAfterContextLoss()) {
        log("HeadlessPlatform: the GL context could not be made again: %s", error.c_str());
        return false;
    }
    int textures = 0;
    TextureCache::forEachLiveTexture([&](Texture2D* t) { textures += t->getName() != 0; });
    log("HeadlessPlatform: GL context lost and restored; %d textures back", textures);
    return true;
}

int HeadlessPlatform::getFrameWidth() const {
    return impl_->width;
}
int HeadlessPlatform::getFrameHeight() const {
    return impl_->height;
}

} // namespace engine
