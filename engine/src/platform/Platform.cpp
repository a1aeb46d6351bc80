// SPDX-License-Identifier: MIT
#include "engine/Platform.h"

#include "engine/Director.h"
#include "platform/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // The library's own starting threshold, fixed: setting it turns off the rise that follows
    // the first large free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // That rise also lifted the point above which the heap's free top goes back to the system.
    // Left at its 128 KB start, the driver's per-frame blocks moved the top down and up again
    // some twenty times a frame (a system call and fresh pages each time, 0.3-0.6 ms a frame on
    // the stations); a few megabytes of free top are kept instead.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
}

int Platform::run(Application& app) {
    if (!start(app)) {
        log("Platform: the application did not start");
        return 1;
    }
    while (step()) {
    }
    return 0;
}

void Platform::touchDown(Vec2 p) {
    Director::instance().getTouchDispatcher().touchBegan(0, p);
}
void Platform::touchMove(Vec2 p) {
    Director::instance().getTouchDispatcher().touchMoved(0, p);
}
void Platform::touchUp(Vec2 p) {
    Director::instance().getTouchDispatcher().touchEnded(0, p);
}
void Platform::touchCancel(Vec2 p) {
    Director::instance().getTouchDispatcher().touchCancelled(0, p);
}

void Platform::touchDownDesign(Vec2 p) {
    touchDown(Director::instance().getView().designToView(p));
}
void Platform::touchMoveDesign(Vec2 p) {
    touchMove(Director::instance().getView().designToView(p));
}
void Platform::touchUpDesign(Vec2 p) {
    touchUp(Director::instance().getView().designToView(p));
}

void Platform::backKey() {
    Director::instance().getKeypadDispatcher().dispatchBack();
}

void Platform::accelerate(double x, double y, double z) {
    Acceleration a;
    a.x = x;
    a.y = y;
    a.z = z;
    a.timestamp = clock().monotonicSeconds();
    Director::instance().getAccelerometerDispatcher().dispatch(a);
}

void Platform::enterBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void Platform::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

} // namespace engine
