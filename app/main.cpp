// SPDX-License-Identifier: MIT
// The `salon` program: picks a backend (the window, or headless with virtual time), opens the
// data directory and the resources, starts SalonApp and runs the main loop or a script.

#include "Album/Album.h"
#include "Backup.h"
#include "CommandLine.h"
#include "DataDirLock.h"
#include "GameDriver.h"
#include "GameState.h"
#include "SalonApp.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "ScriptStream.h"
#include "SoundTable.h"
#include "StartScreen.h"
#include "engine/Audio.h"
#include "engine/Base.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/Textures.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>
#include <unistd.h>

#ifndef SALON_VERSION
#define SALON_VERSION "unknown"
#endif
#ifndef SALON_DATA_FROM_BIN
#define SALON_DATA_FROM_BIN "../share/salon"
#endif
#ifndef SALON_APP_ID
#define SALON_APP_ID "salon"
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kExitUsage = 2;

int fail(const std::string& message) {
    std::cerr << "salon: " << message << "\n";
    return kExitUsage;
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "salon").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "salon").string();
    return "";
}

// Makes the directory if needed and proves that a file can be created, written and removed in
// it. On failure *why says what went wrong.
bool isUsableDataDir(const std::string& dir, std::string* why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec && !fs::is_directory(dir)) {
        *why = "cannot create it: " + ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        *why = "it is not a directory";
        return false;
    }
    std::string probe = (fs::path(dir) / ".salon-probe-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        *why = std::string("cannot write in it: ") + std::strerror(errno);
        return false;
    }
    bool wrote = ::write(fd, "ok", 2) == 2;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote) {
        *why = "cannot write in it";
        return false;
    }
    fs::directory_iterator listing(dir, ec);
    if (ec) {
        *why = "cannot read it: " + ec.message();
        return false;
    }
    return true;
}

// A data directory that works, or "" with *error set. An explicit --data-dir must work; when the
// default one does not, the game runs on a temporary directory and says so.
std::string chooseDataDir(const std::string& requested, std::string* error) {
    std::string why;
    if (!requested.empty()) {
        if (isUsableDataDir(requested, &why)) return fs::absolute(requested).string();
        *error = "data directory \"" + requested + "\" is not usable (" + why + ")";
        return "";
    }
    std::string dir = defaultDataDir();
    if (!dir.empty() && isUsableDataDir(dir, &why)) return dir;
    std::string pattern = (fs::temp_directory_path() / "salon-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        *error = "no usable data directory (\"" + dir + "\": " + why + "; no temporary directory either)";
        return "";
    }
    engine::log("salon: data directory \"%s\" is not usable (%s); progress goes to %s for this run",
                dir.c_str(), why.c_str(), pattern.c_str());
    return pattern;
}

// "" when dir holds the game's pictures, else what it lacks: an images/ directory, or in it the
// pictures of the first screen (an empty or half-copied images/ would start a black title).
std::string missingResources(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir / "images", ec)) return "no images/ directory";
    for (const char* picture : StartScreen::kPictures)
        if (!fs::is_regular_file(dir / "images" / picture, ec))
            return std::string("no images/") + picture + " (a picture of the title)";
    return "";
}

bool hasResources(const fs::path& dir) {
    return missingResources(dir).empty();
}

// The program's own file, with links resolved.
fs::path programPath(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
    return exe;
}

bool isInside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    fs::path d = fs::weakly_canonical(dir, ec);
    if (ec || d.empty()) return false;
    auto [end, _] = std::mismatch(d.begin(), d.end(), path.begin(), path.end());
    return end == d.end();
}

// The pictures and the font: --resources, then $SALON_RESOURCES, then the build tree's (only for
// a program that runs from its build tree, so that an installed copy never picks up a stale
// tree), then the data directory beside the program's own prefix. An explicit choice that holds
// no pictures is an error of its own rather than a silent fall-through to another set.
std::string chooseResources(const std::string& requested, const fs::path& exe, std::string* error) {
    if (!requested.empty()) {
        const std::string missing = missingResources(requested);
        if (missing.empty()) return fs::absolute(requested).string();
        *error = "resources \"" + requested + "\" hold " + missing;
        return "";
    }
    if (const char* env = std::getenv("SALON_RESOURCES"); env && *env) {
        const std::string missing = missingResources(env);
        if (missing.empty()) return fs::absolute(env).string();
        *error = std::string("SALON_RESOURCES=\"") + env + "\" holds " + missing;
        return "";
    }
    std::vector<fs::path> tried;
#if defined(SALON_BUILD_RESOURCES) && defined(SALON_BUILD_DIR)
    if (isInside(exe, SALON_BUILD_DIR)) tried.emplace_back(SALON_BUILD_RESOURCES);
#endif
    tried.push_back((exe.parent_path() / SALON_DATA_FROM_BIN).lexically_normal());
    for (const auto& dir : tried)
        if (hasResources(dir)) return dir.string();
    *error = "no resources found: looked in";
    for (size_t i = 0; i < tried.size(); ++i)
        *error += (i ? ", " : " ") + tried[i].string();
    *error += " (none holds the game's pictures in images/); give --resources DIR or set SALON_RESOURCES";
    return "";
}

// The icon the desktop shows for the window: installed beside the resources in the hicolor
// theme (share/salon and share/icons), and laid out the same way in the build tree.
fs::path windowIconPath(const std::string& resources) {
    fs::path dir = fs::path(resources).lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path(); // "share/salon/" names share/salon too
    return dir.parent_path() / "icons" / "hicolor" / "128x128" / "apps" /
           (std::string(SALON_APP_ID) + ".png");
}

} // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    std::string error;
    if (!parseCommandLine(argc, argv, &options, &error)) return fail(error);
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "salon " << SALON_VERSION << "\n";
        return 0;
    }
    if (!options.exportProgressFile.empty() || !options.importProgressFile.empty() ||
        !options.exportAlbumDir.empty()) {
        std::string dataDir = chooseDataDir(options.dataDir, &error);
        if (dataDir.empty()) return fail(error);
        if (!options.exportProgressFile.empty())
            return exportProgress(dataDir, options.exportProgressFile, std::cout, std::cerr);
        if (!options.importProgressFile.empty())
            return importProgress(dataDir, options.importProgressFile, std::cout, std::cerr);
        return exportAlbum(dataDir, options.exportAlbumDir, std::cout, std::cerr);
    }
    if (options.headless && options.scriptFile.empty())
        return fail("--headless needs --script FILE: nothing else would drive the game");

    Script script;
    // "-": commands are read from standard input as they arrive, run one by one.
    const bool streamed = options.scriptFile == "-";
    if (!options.scriptFile.empty() && !streamed && !loadScript(options.scriptFile, &script, &error)) {
        std::cerr << error << "\n";
        return kExitUsage;
    }

    std::string resources = chooseResources(options.resourcesDir, programPath(argv[0]), &error);
    if (resources.empty()) return fail(error);
    std::string dataDir = chooseDataDir(options.dataDir, &error);
    if (dataDir.empty()) return fail(error);
    bool heldByOther = false;
    std::unique_ptr<DataDirLock> lock = DataDirLock::acquire(dataDir, &error, &heldByOther);
    if (!lock) return fail(error);
    // Holding the lock, no other program can be saving a picture here: what a save left behind
    // is from a program that was killed.
    engine::Image::removeStaleTemporaries(dataDir);
    removeStaleImportCopies(dataDir);
    if (const char* seam = std::getenv(TEST_KILL_BETWEEN_PAY_KEYS_ENV); seam && std::strcmp(seam, "1") == 0)
        armKillBetweenPayKeysForTests(true);

    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(resources);
    if (!files.setWritablePath(dataDir, &error)) return fail("data directory: " + error);
    // The title's pictures decode on threads of their own, and the store opens on another, while
    // this thread makes the GL context: the three take tens of milliseconds each and need nothing
    // of each other. Nothing reads the store before its thread is joined, below.
    std::jthread storeOpening;
    auto startLaunchThreads = [&] {
        SalonApp::prepareLaunch();
        storeOpening = std::jthread([&dataDir] {
            engine::SettingsStore::instance().open(dataDir);
            // Still holding the lock: looks that a kill kept out of the store, and their temporaries.
            Album::removeLeftovers();
        });
    };

    uint32_t seed = options.seed ? *options.seed
                    : options.headless
                        ? 1u
                        : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::seedRandom(seed);
    // The backend: headless on a virtual clock, or the window; the same driver runs either.
    SalonApp app;
    engine::VirtualClock virtualClock;
    std::unique_ptr<engine::Platform> platform;
    if (options.headless) {
        startLaunchThreads();
        int w = options.frameWidth ? options.frameWidth : 800;
        int h = options.frameHeight ? options.frameHeight : 1280;
        platform = engine::HeadlessPlatform::create(w, h, &error);
        if (!platform) return fail("headless platform: " + error);
    } else {
        // The window's start may fork (a desktop bus launched for the session): a fork while
        // another thread holds an allocator's lock can leave the child stuck before it runs its
        // program, and the window waiting on it. So the launch threads start once the window is made.
        int w = options.frameWidth ? options.frameWidth : 450;
        int h = options.frameHeight ? options.frameHeight : 720;
        auto window = engine::WindowPlatform::create(w, h, "Salon", &error);
        if (!window) return fail("window: " + error + "; without a display run --headless --script FILE");
        startLaunchThreads();
        std::string iconError;
        auto icon = engine::Image::loadPng(windowIconPath(resources).string(), &iconError);
        if (!icon || !window->setIcon(*icon, &iconError))
            engine::log("salon: the window has no icon (%s)", iconError.c_str());
        platform = std::move(window);
    }
    storeOpening.join();
    // Headless time is virtual from here on (the store, opened on the real clock, names any
    // damaged file it sets aside by the real time).
    if (options.headless) engine::setClock(&virtualClock);
    setMutedForThisRun(options.mute); // reads the sound switches from the store
    auto driver = std::make_unique<GameDriver>(std::move(platform));
    int status = 0;
    if (options.scriptFile.empty()) {
        status = driver->run(app);
    } else {
        if (!driver->start(app)) return fail("the game did not start");
        status = streamed ? runScriptStream(std::cin, *driver, options.outDir, std::cout, std::cerr)
                          : runScript(script, *driver, options.outDir, std::cout, std::cerr);
    }
    engine::Director::instance().end();
    // The scenes have ended, so nothing writes the store any more: its close, which waits for
    // the disk to have its last writes, runs while the graphics are taken down (the driver
    // finishes the last frame), and neither waits for the other.
    std::jthread storeClosing([] { engine::SettingsStore::instance().close(); });
    driver.reset();
    storeClosing.join();
    engine::setClock(nullptr);
    engine::Audio::instance().reset();
    return status;
}
