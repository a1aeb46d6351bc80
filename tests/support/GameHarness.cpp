// SPDX-License-Identifier: MIT
#include "GameHarness.h"

#include "GameState.h"
#include "SoundTable.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Menus.h"
#include "engine/Notifications.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// One headless platform (and EGL context) per process and frame size: making a context is the
// slow part of booting, and tests boot the game many times.
struct CachedPlatform {
    std::unique_ptr<engine::HeadlessPlatform> platform;
    int width = 0, height = 0;
};
CachedPlatform& cachedPlatform() {
    static CachedPlatform cached;
    return cached;
}

// Returns a bare pointer that the cache owns. Asking again for 80 x 128 gives the same platform
// back, while asking for 800 x 1280 destroys it and makes a new one, so harnesses of different
// sizes must not be alive together.
engine::HeadlessPlatform* platformFor(int width, int height, std::string* error) {
    CachedPlatform& cached = cachedPlatform();
    if (cached.platform && cached.width == width && cached.height == height) return cached.platform.get();
    // Dropped before the new one is made; the assignment alone would keep both platforms alive
    // during create().
    cached.platform.reset();
    cached.platform = engine::HeadlessPlatform::create(width, height, error);
    // The size is stored even if create() failed. The cache test above also wants a non-null
    // platform, so the next call tries again.
    cached.width = width;
    cached.height = height;
    return cached.platform.get();
}

// Returns the new directory's path, or an empty string on failure. An empty TMPDIR counts as
// unset.
std::string makeTempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/salon-test-XXXXXX";
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable buffer with its own
    // terminating zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return "";
    return buffer.data();
}

} // namespace

std::string GameHarness::resourcesDir() {
    if (const char* env = std::getenv("SALON_RESOURCES"); env && *env) return env;
    // The test programs live in <build>/tests/; the generated resources in <build>/Resources.
    std::error_code ec;
    // For /b/tests/x the search looks in /b/tests, then finds /b/Resources. If the link cannot be
    // read the path is empty and the loop is skipped; the limit of four directories also ends the
    // climb at the root, whose parent is itself.
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_directory(dir / "Resources" / "images", ec)) return (dir / "Resources").string();
    return "Resources";
}

GameHarness::GameHarness(int frameWidth, int frameHeight, uint32_t seed) {
    Options options;
    options.frameWidth = frameWidth;
    options.frameHeight = frameHeight;
    options.seed = seed;
    boot(options);
}

GameHarness::Options GameHarness::fullFrame() {
    Options options;
    options.frameWidth = kFullFrameWidth;
    options.frameHeight = kFullFrameHeight;
    return options;
}

GameHarness::GameHarness(const Options& options) {
    boot(options);
}

// Puts the process-wide state back to its start, opens the store, then starts the game, in that
// order because the game loads its progress as it starts. A failure is reported to the test and
// returns early with started_ still false; nothing is thrown, so the destructor runs after a
// failed boot too.
void GameHarness::boot(const Options& options) {
    // Quiet unless asked: the captured log is what tests look at.
    engine::setLogToStderr(std::getenv("SALON_TEST_LOG") != nullptr);
    // The engine keeps a pointer to this member, so the destructor has to take it back before the
    // harness goes.
    engine::setClock(&clock_);
    engine::seedRandom(options.seed);
    engine::Application::clearQuitRequest();
    engine::NotificationCenter::instance().removeEverything();
    resetGlobalsToProcessStart();

    if (options.dataDir.empty()) {
        dataDir_ = makeTempDir();
        // Marked as owned even if making the directory failed; the destructor checks for an empty
        // path before it removes anything.
        ownsDataDir_ = true;
    } else {
        dataDir_ = options.dataDir;
    }
    if (dataDir_.empty()) {
        error_ = "cannot make a temporary data directory";
        ADD_FAILURE() << error_;
        return;
    }
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(resourcesDir());
    if (!files.setWritablePath(dataDir_, &error_)) {
        ADD_FAILURE() << "data directory " << dataDir_ << ": " << error_;
        return;
    }
    engine::SettingsStore::instance().open(dataDir_);
    if (options.presetStore) options.presetStore(engine::SettingsStore::instance());

    // Every boot hears afresh: no switch, volume or journal left from an earlier one.
    engine::Audio::instance().reset();
    setMutedForThisRun(false);

    platform_ = platformFor(options.frameWidth, options.frameHeight, &error_);
    if (!platform_) {
        ADD_FAILURE() << "headless platform: " << error_;
        return;
    }
    app_ = std::make_unique<SalonApp>();
    if (!platform_->start(*app_)) {
        error_ = "SalonApp did not start";
        ADD_FAILURE() << error_;
        return;
    }
    // The first frame puts the title scene on screen, as on a device.
    platform_->step();
    // Set last, so that every early return above leaves it false.
    started_ = true;
}

GameHarness::~GameHarness() {
    // The director ends first, while the caches, the notification centre, the audio and the app
    // that the scenes may still use are all there. The platform is not destroyed here: the cache
    // keeps it for the next boot.
    engine::Director::instance().end();
    engine::Director::instance().startAnimation();
    engine::TextureCache::instance().removeAllTextures();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::NotificationCenter::instance().removeEverything();
    engine::Audio::instance().reset();
    engine::SettingsStore::instance().close();
    app_.reset();
    engine::Application::clearQuitRequest();
    engine::setClock(nullptr);
    engine::setLogToStderr(true);
    // Only a directory made by boot() is removed; one passed in the options stays for a second
    // start. The error_code overload keeps a failed removal from throwing out of the destructor.
    if (ownsDataDir_ && !dataDir_.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

// After a failed boot there is no platform, so frames and input do nothing instead of following a
// null pointer.
void GameHarness::frames(int n) {
    if (!platform_) return;
    for (int i = 0; i < n; ++i)
        platform_->step();
}

// A part of a frame counts as a whole one: advance(0.51) is 30.6 frames and runs 31, while
// advance(0) runs none.
void GameHarness::advance(double seconds) {
    // Whole frames covering the time; a hair of tolerance so advance(0.5) is 30 frames.
    frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
}

void GameHarness::lookAtNewScreen() {
    clock_.advance(static_cast<double>(engine::Menu::kNewOnTopMillis) / 1000.0);
}

void GameHarness::press(float x, float y) {
    if (!platform_) return;
    platform_->touchDownDesign({x, y});
    frames(1);
}

void GameHarness::move(float x, float y) {
    if (!platform_) return;
    platform_->touchMoveDesign({x, y});
    frames(1);
}

void GameHarness::release(float x, float y) {
    if (!platform_) return;
    platform_->touchUpDesign({x, y});
    frames(1);
}

void GameHarness::tap(float x, float y) {
    press(x, y);
    release(x, y);
}

// Over 0.1 s this makes 6 moves, at 1/6, 2/6 and so on up to 6/6 of the way, and 8 frames in all
// with the press and the release. The last move already lies on the end point, so the release adds
// no movement. A time of zero still gives one move, straight to the end.
void GameHarness::drag(float x1, float y1, float x2, float y2, double seconds) {
    press(x1, y1);
    int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    release(x2, y2);
}

void GameHarness::back() {
    if (!platform_) return;
    platform_->backKey();
    frames(1);
}

void GameHarness::tilt(double x) {
    if (!platform_) return;
    platform_->accelerate(x, 0, 0);
    frames(1);
}

void GameHarness::background() {
    if (platform_) platform_->enterBackground();
}

void GameHarness::foreground() {
    if (platform_) platform_->enterForeground();
}

engine::Scene* GameHarness::runningScene() const {
    return engine::Director::instance().getRunningScene();
}

std::vector<std::string> GameHarness::sceneClasses() const {
    std::vector<std::string> names;
    for (const auto& scene : engine::Director::instance().getSceneStack())
        names.push_back(sceneClassName(scene));
    return names;
}

Json GameHarness::describe() const {
    return describeScreen(runningScene());
}

Json GameHarness::state() const {
    return describeState();
}

// Gives an empty image when boot found no platform, so a test should check started() before it
// reads pixels.
engine::Image GameHarness::frame() {
    return platform_ ? platform_->readFrame() : engine::Image{};
}
