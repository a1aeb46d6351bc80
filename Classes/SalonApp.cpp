// SPDX-License-Identifier: MIT
#include "SalonApp.h"

#include "Controls/NSPMenuItemImage.h"
#include "SaveWarning.h"
#include "ScreenScene.h"
#include "SoundTable.h"
#include "StartScreen.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "engine/Files.h"

namespace {

// The running station, when its registry row says it keeps scratch layers over a background
// period; null on any other screen and during a transition (which holds no screen).
StationScreen* runningStationKeepingScratch() {
    engine::Node* screen = screenIn(engine::Director::instance().getRunningScene());
    auto* station = dynamic_cast<StationScreen*>(screen);
    if (!station) return nullptr;
    const StationRow* row = stationRowOfClass(station->describeClass());
    return row && row->keepsScratch ? station : nullptr;
}

} // namespace

SalonApp::ResolutionReport SalonApp::resolutionReport(float h) {
    if (h >= 320 && h <= 480) return {"Resolution Scale OF Default =%f", 480.0f / h};
    if (h >= 540 && h < 720) return {"Resolution Scale OF Karboon=%f", 540.0f / h};
    if (h >= 720 && h < 800) return {"Resolution Scale OF NOTE=%f", 720.0f / h};
    if (h > 800) return {"Resolution Scale OF Nexus=%f", 1080.0f / h};
    return {"Resolution Scale OF S Advance=%f", 1.0f};
}

void SalonApp::prepareLaunch() {
    engine::FileUtils::instance().setSearchPaths({"fonts", "images"});
    StartScreen::prefetchPictures();
}

bool SalonApp::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    auto& view = director.getView();
    engine::Size frame = view.getFrameSize();
    view.setDesignResolutionSize(800, 1280, engine::ResolutionPolicy::ExactFit);
    engine::log("Screen Size:%f %f", frame.width, frame.height);
    ResolutionReport report = resolutionReport(frame.height);
    engine::log(report.format, report.ratio);

    engine::FileUtils::instance().setSearchPaths({"fonts", "images"});
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    startSound();
    director.runWithScene(StartScreen::scene());
    // Beside the rules: the notice that progress is not being saved, over every screen.
    director.setOverlay(SaveWarning::create());
    return true;
}

void SalonApp::startSound() {
    applySoundSettings();
    // Every accepted tap is heard; the strip's items say for themselves whether they were taken.
    engine::MenuItem::setActivationListener([](engine::MenuItem* item) {
        if (!dynamic_cast<NSPMenuItemImage*>(item)) playCue(CUE_MENU_TAP);
    });
    followSceneMusic();
}

void SalonApp::applicationToggleSound() {
    setSoundOn(!isSoundOn());
}

void SalonApp::applicationDidEnterBackground() {
    engine::Audio::instance().pauseAll();
    engine::Director::instance().stopAnimation();
    if (StationScreen* station = runningStationKeepingScratch()) station->saveScratch();
}

void SalonApp::applicationWillEnterForeground() {
    engine::Audio::instance().resumeAll();
    engine::Director::instance().startAnimation();
    // The restore runs once, 0.5 s after the return, on the station itself.
    if (StationScreen* station = runningStationKeepingScratch())
        station->scheduleOnce([station](float) { station->loadScratch(); }, kRestoreDelay,
                              "SalonApp.loadScratch");
}
