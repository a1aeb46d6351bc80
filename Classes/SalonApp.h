// SPDX-License-Identifier: MIT
// The application object: start-up (screen policy, search paths, frame rate, title scene) and
// the background and foreground hooks that let a painting station keep its unfinished work.
#pragma once

#include "engine/Application.h"

namespace engine {
class Node;
}

class SalonApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    // Before the platform starts: the pictures' search paths, and the title's pictures decoding
    // on threads of their own while the GL context is made.
    static void prepareLaunch();
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationToggleSound() override;

    // The diagnostic line logged for a frame height at start-up, and its ratio (reported only;
    // the content scale stays 1.0).
    struct ResolutionReport {
        const char* format;
        float ratio;
    };
    static ResolutionReport resolutionReport(float frameHeight);

    // Seconds between the return to the foreground and the station's loadScratch.
    static constexpr float kRestoreDelay = 0.5f;

private:
    // The player's sound switch, the taps heard and the music following the screens.
    void startSound();
};
