// The `salon` program: picks a backend (the window, or headless with virtual time), opens the
// data directory and the resources, starts SalonApp and runs the main loop or a script.

#include "CommandLine.h"
#include "DataDirLock.h"
#include "GameDriver.h"
#include "GameState.h"
#include "SalonApp.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "engine/Base.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/Textures.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#ifndef SALON_VERSION
#define SALON_VERSION "unknown"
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

bool hasResources(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "images", ec);
}

std::string chooseResources(const std::string& requested, const char* argv0, std::string* error) {
    if (!requested.empty()) {
        if (hasResources(requested)) return fs::absolute(requested).string();
        *error = "resources \"" + requested + "\" hold no images/ directory";
        return "";
    }
    std::vector<fs::path> tried;
#ifdef SALON_BUILD_RESOURCES
    tried.emplace_back(SALON_BUILD_RESOURCES);
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    tried.push_back(exe.parent_path() / "Resources");
    for (const auto& dir : tried)
        if (hasResources(dir)) return dir.string();
    *error = "no resources found (tried";
    for (const auto& dir : tried)
        *error += " " + dir.string();
    *error += "); give --resources DIR";
    return "";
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
    if (options.headless && options.scriptFile.empty())
        return fail("--headless needs --script FILE: nothing else would drive the game");

    Script script;
    if (!options.scriptFile.empty() && !loadScript(options.scriptFile, &script, &error)) {
        std::cerr << error << "\n";
        return kExitUsage;
    }

    std::string resources = chooseResources(options.resourcesDir, argv[0], &error);
    if (resources.empty()) return fail(error);
    std::string dataDir = chooseDataDir(options.dataDir, &error);
    if (dataDir.empty()) return fail(error);
    bool heldByOther = false;
    std::unique_ptr<DataDirLock> lock = DataDirLock::acquire(dataDir, &error, &heldByOther);
    if (!lock) return fail(error);
    // Holding the lock, no other program can be saving a picture here: what a save left behind
    // is from a program that was killed.
    engine::Image::removeStaleTemporaries(dataDir);
    if (const char* seam = std::getenv(TEST_KILL_BETWEEN_PAY_KEYS_ENV); seam && std::strcmp(seam, "1") == 0)
        armKillBetweenPayKeysForTests(true);

    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(resources);
    if (!files.setWritablePath(dataDir, &error)) return fail("data directory: " + error);
    engine::SettingsStore::instance().open(dataDir);

    uint32_t seed = options.seed ? *options.seed
                    : options.headless
                        ? 1u
                        : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::seedRandom(seed);

    SalonApp app;
    int status = 0;
    if (options.headless) {
        engine::VirtualClock clock;
        engine::setClock(&clock);
        int w = options.frameWidth ? options.frameWidth : 800;
        int h = options.frameHeight ? options.frameHeight : 1280;
        auto driver = HeadlessDriver::create(w, h, &error);
        if (!driver) return fail("headless platform: " + error);
        if (!driver->start(app)) return fail("the game did not start");
        status = runScript(script, *driver, options.outDir, std::cout, std::cerr);
        engine::Director::instance().end();
        driver.reset();
        engine::setClock(nullptr);
    } else {
        int w = options.frameWidth ? options.frameWidth : 450;
        int h = options.frameHeight ? options.frameHeight : 720;
        auto driver = WindowDriver::create(w, h, &error);
        if (!driver) return fail("window: " + error + " (try --headless --script FILE)");
        if (options.scriptFile.empty()) {
            status = driver->run(app);
        } else {
            if (!driver->start(app)) return fail("the game did not start");
            status = runScript(script, *driver, options.outDir, std::cout, std::cerr);
        }
        engine::Director::instance().end();
    }
    engine::SettingsStore::instance().close();
    return status;
}
