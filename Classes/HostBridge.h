// SPDX-License-Identifier: MIT
// The calls into the host activity: three static void methods of the Java class named by the
// build-time constant HOST_ACTIVITY_CLASS, made through JNI when a Java VM is attached. Without
// one (the desktop program, headless runs and most tests) the desktop host answers instead: the
// banner calls only log, and the title screen's back key ends the program.
#pragma once

#include <string>
#ifdef SALON_WEB
// The browser build has no Java VM and no JNI headers; the desktop host answers there.
struct _JavaVM;
using JavaVM = _JavaVM;
#else
#include <jni.h>
#endif

class HostBridge {
public:
    // JNI path, every call: look up the static method, log "jni:<name>() - called", and on a
    // failed lookup log "jni:failed <name>()!" and return; else call it. Pending Java exceptions
    // are cleared after the lookup and after the call, so a missing method never stops the game.
    // Desktop path: one line each, "host: showAdBannerAtTopSide(true|false)", "host:
    // hideAdBanner()", "host: onKeyBackClicked() - quit", and the back key asks the main loop
    // to end (engine::Application::requestQuit()).
    static void showAdBannerAtTopSide(bool atTop);
    static void hideAdBanner();
    static void onKeyBackClicked();

    // The VM the host activity runs in (on Android from JNI_OnLoad; the JNI test attaches the
    // VM it starts). Null detaches: the desktop host answers again.
    static void attachJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // The slash-separated class called; HOST_ACTIVITY_CLASS unless changed (the JNI test points
    // it at a class that lacks a method).
    static void setActivityClass(const std::string& slashSeparatedName);
    static const std::string& activityClass();
};

// What every screen inherits, so that a screen calls showAdBannerAtTopSide(false) and
// hideAdBanner() as its own members.
class HostBridgeMembers {
public:
    void showAdBannerAtTopSide(bool atTop) { HostBridge::showAdBannerAtTopSide(atTop); }
    void hideAdBanner() { HostBridge::hideAdBanner(); }

protected:
    ~HostBridgeMembers() = default;
};
