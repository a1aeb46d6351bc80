// SPDX-License-Identifier: MIT
// Running the real `salon` program from a test: each test works in a fresh temporary directory,
// the program is started without a shell, and its exit status, stdout and stderr come back.
#pragma once

#include "engine/Textures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace salontest {

struct ProgramRun {
    int status = -1; // exit status, or -1 when the program did not exit normally (a crash)
    int signal = 0;  // the signal that ended it, when one did
    std::string out, err;
    long peakRssKb = 0; // the program's peak resident memory, from the kernel's own account
};

// A program started and not yet waited for: its process id and where its output goes.
struct RunningProgram {
    pid_t pid = -1;
    std::filesystem::path outFile, errFile;
};

// Title, hall selection, hall 1, Next, the wax station's button in the hall.
extern const char* const kIntoTheWaxStation;

std::string readAll(const std::filesystem::path& path);
std::vector<std::string> lines(const std::string& text);
// A number as a script line writes it: "300", "12.5".
std::string scriptNumber(double v);

// The `state` lines of a run's output, parsed; a line that is not JSON is a failed expectation
// (quoting the line) and is left out.
std::vector<nlohmann::json> states(const std::string& out);
// The scene stack of a `state`, from the bottom: {"StartScreen", "HallScreen"}.
std::vector<std::string> scenes(const nlohmann::json& state);

// The PNG at path, or nothing (and a failed expectation naming the file and the reason).
std::optional<engine::Image> picture(const std::filesystem::path& path);

class ProgramTest : public ::testing::Test {
protected:
    // The temporary directory is named after `prefix`, e.g. "salon-e2e".
    explicit ProgramTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path writeScript(const std::string& text, const std::string& name = "test.salon");

    // Runs salon with the arguments; `extraEnv` entries ("NAME=value") are added to this
    // process's environment.
    ProgramRun salon(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {});
    // The same, without waiting: the output goes to files named after `name` in dir, and
    // finish() waits for the program (after, say, a kill) and reads what it wrote.
    RunningProgram start(std::vector<std::string> args, const std::string& name = "salon",
                         const std::vector<std::string>& extraEnv = {});
    ProgramRun finish(const RunningProgram& running);

    // salon --headless on the data and output directories with the script, then `extra`.
    ProgramRun headless(const std::filesystem::path& data, const std::filesystem::path& out,
                        const std::filesystem::path& script, const std::vector<std::string>& extra = {});

    std::filesystem::path dir;
    // What the programs started from now on read on standard input (empty: this process's own).
    std::filesystem::path input;

private:
    std::string prefix_;
};

} // namespace salontest
