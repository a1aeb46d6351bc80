// SPDX-License-Identifier: MIT
// Application module: the object the backends drive with the three application events.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    // Start-up: the view's frame size is set before this is called. True on success.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The window's M key: the application switches its sound on or off.
    virtual void applicationToggleSound() {}

    // Asks the backend to end the main loop after the current frame (the desktop host's back key
    // on the title screen, the window's close).
    static void requestQuit();
    static bool isQuitRequested();
    static void clearQuitRequest();
};

} // namespace engine
