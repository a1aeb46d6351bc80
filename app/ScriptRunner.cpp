// SPDX-License-Identifier: MIT
#include "ScriptRunner.h"

#include "ScreenDescription.h"
#include "engine/Base.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Expects five numbers: start x and y, end x and y, then the duration in seconds. The indexes are
// not checked here.
void drag(GameDriver& driver, const std::vector<double>& n) {
    float x1 = float(n[0]), y1 = float(n[1]), x2 = float(n[2]), y2 = float(n[3]);
    driver.press(x1, y1);
    // Sixty moves per second of duration, rounded up: 0.5 gives 30, 0.51 gives 31 (from 30.6).
    // Taking off 1e-6 keeps a product a rounding error above a whole number from adding a step. A
    // duration of 0 still gets one move, which also keeps the division below away from zero.
    int steps = std::max(1, static_cast<int>(std::ceil(n[4] * 60.0 - 1e-6)));
    // Counts from 1 because the press already stands at the start. From x 0 to 100 in 4 steps, the
    // moves go to 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        driver.move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    driver.release(x2, y2);
}

// The directories of a shot's name, made inside outDir as needed. False when one of them is not a
// plain directory there: a symbolic link (or a file) inside the output directory could otherwise
// lead the picture anywhere on the machine. The picture itself is renamed into place, which
// replaces a link of its name rather than writing through it.
bool makeShotDirectories(const fs::path& outDir, const fs::path& file, std::string* error) {
    fs::path dir = outDir;
    // For "a/b/c.png" this checks outDir/a, then outDir/a/b. A bare file name has no parent path,
    // so nothing is checked or made.
    for (const fs::path& part : file.parent_path()) {
        dir /= part;
        std::error_code ec;
        // symlink_status does not follow a link; plain status would report a link to a directory
        // as a directory and let it pass.
        const fs::file_status status = fs::symlink_status(dir, ec);
        if (status.type() == fs::file_type::not_found) {
            // create_directory also returns false, with ec clear, when the directory already
            // exists, so only a set ec counts as failure.
            if (!fs::create_directory(dir, ec) && ec) {
                *error = "cannot make the directory " + dir.string() + ": " + ec.message();
                return false;
            }
            continue;
        }
        // A status that could not be read is not of the directory type either, so it is refused
        // here too.
        if (status.type() != fs::file_type::directory) {
            *error =
                dir.string() +
                (status.type() == fs::file_type::symlink ? " is a symbolic link" : " is not a directory") +
                "; shots are written only inside the output directory";
            return false;
        }
    }
    return true;
}

bool writeShot(GameDriver& driver, const std::string& outDir, const std::string& file, std::string* error) {
    const fs::path out = outDir.empty() ? fs::path(".") : fs::path(outDir);
    std::error_code ec;
    fs::create_directories(out, ec); // the output directory itself is the player's own choice
    // Goes before the frame is taken, so a refused path ends the shot without asking the driver
    // for a picture.
    if (!makeShotDirectories(out, fs::path(file), error)) return false;
    engine::Image image = driver.frame();
    if (image.width == 0 || image.height == 0) {
        *error = "no frame to write";
        return false;
    }
    return image.savePng((out / file).string(), error);
}

} // namespace

// Keeps nothing between calls: the stream runner calls it once per input line, so a press in one
// call can be released in a later one through the same driver.
int runScript(const Script& script, GameDriver& driver, const std::string& outDir, std::ostream& stateOut,
              std::ostream& errors) {
    for (const ScriptCommand& c : script.commands) {
        // Asked before each command but not after the last, so a game that ends during the final
        // command returns 0 without this log line.
        if (driver.finished()) {
            engine::log("script: the game ended before line %d; the rest of the script is skipped", c.line);
            return 0;
        }
        const auto& n = c.numbers;
        switch (c.kind) {
        case ScriptCommandKind::WAIT:
            driver.wait(n[0]);
            break;
        case ScriptCommandKind::FRAMES:
            driver.frames(int(n[0]));
            break;
        case ScriptCommandKind::TAP:
            driver.press(float(n[0]), float(n[1]));
            driver.release(float(n[0]), float(n[1]));
            break;
        case ScriptCommandKind::PRESS:
            driver.press(float(n[0]), float(n[1]));
            break;
        case ScriptCommandKind::MOVE:
            driver.move(float(n[0]), float(n[1]));
            break;
        case ScriptCommandKind::RELEASE:
            driver.release(float(n[0]), float(n[1]));
            break;
        case ScriptCommandKind::DRAG:
            drag(driver, n);
            break;
        case ScriptCommandKind::BACK:
            driver.back();
            break;
        case ScriptCommandKind::BACKGROUND:
            driver.background();
            break;
        case ScriptCommandKind::FOREGROUND:
            driver.foreground();
            break;
        case ScriptCommandKind::TILT:
            driver.tilt(n[0]);
            break;
        case ScriptCommandKind::STATE:
            // endl flushes, so a program reading through a pipe gets the line before the next
            // command runs.
            stateOut << stateLine() << std::endl;
            break;
        case ScriptCommandKind::SHOT: {
            std::string error;
            if (!writeShot(driver, outDir, c.file, &error)) {
                errors << "script:" << c.line << ": cannot write shot \"" << c.file << "\": " << error
                       << "\n";
                // The first failed shot ends the run; shots already written stay.
                return 1;
            }
            engine::log("script: shot %s", (fs::path(outDir) / c.file).string().c_str());
            break;
        }
        }
    }
    return 0;
}
