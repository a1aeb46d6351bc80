#include "SalonApp.h"

#include "StartScreen.h"
#include "engine/Director.h"
#include "engine/Files.h"

// Station headers: each painting station adds its include here.
#include "Stations/NailSalonMainScreen.h"
#include "Stations/WaxSalonScreen.h"

namespace {

template <class Station> bool trySaveScratch(engine::Node* layer) {
    auto* station = dynamic_cast<Station*>(layer);
    if (!station) return false;
    station->saveScratch();
    return true;
}

// The restore runs once, 0.5 s after the return, on the station layer itself.
template <class Station> bool tryScheduleLoadScratch(engine::Node* layer) {
    auto* station = dynamic_cast<Station*>(layer);
    if (!station) return false;
    station->scheduleOnce([station](float) { station->loadScratch(); }, SalonApp::kRestoreDelay,
                          "SalonApp.loadScratch");
    return true;
}

template <class... Stations> struct StationList {
    static bool saveScratch([[maybe_unused]] engine::Node* layer) {
        return (trySaveScratch<Stations>(layer) || ...);
    }
    static bool scheduleLoadScratch([[maybe_unused]] engine::Node* layer) {
        return (tryScheduleLoadScratch<Stations>(layer) || ...);
    }
};

// The six stations that keep scratch state, tested in this order: wax, lipstick, nail, spa,
// hair colour, eye make-up. Each station's engineer adds its class to this list, in its place
// (e.g. StationList<WaxSalonScreen, LipstickScreen>). A class not listed is never asked.
using PaintingStations = StationList<WaxSalonScreen, NailSalonMainScreen>;

// The running scene's child with tag 1 (a station's layer), or null. A transition holds none.
engine::Node* runningStationLayer() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    return running ? running->getChildByTag(1) : nullptr;
}

} // namespace

SalonApp::ResolutionReport SalonApp::resolutionReport(float h) {
    if (h >= 320 && h <= 480) return {"Resolution Scale OF Default =%f", 480.0f / h};
    if (h >= 540 && h < 720) return {"Resolution Scale OF Karboon=%f", 540.0f / h};
    if (h >= 720 && h < 800) return {"Resolution Scale OF NOTE=%f", 720.0f / h};
    if (h > 800) return {"Resolution Scale OF Nexus=%f", 1080.0f / h};
    return {"Resolution Scale OF S Advance=%f", 1.0f};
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
    director.runWithScene(StartScreen::scene());
    return true;
}

void SalonApp::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    if (engine::Node* layer = runningStationLayer()) PaintingStations::saveScratch(layer);
}

void SalonApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    if (engine::Node* layer = runningStationLayer()) PaintingStations::scheduleLoadScratch(layer);
}
