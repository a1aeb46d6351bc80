// SPDX-License-Identifier: MIT
#include "support/ProgramTest.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the program as a child whose output goes to files in the test's own directory, so it never
// stalls on a full pipe and its output can be read after it ends. start spawns it and returns a
// handle, finish waits and gathers status, signal, memory and text; salon joins the two, and
// headless puts the usual arguments in front. The free functions turn what a run left behind into
// values to compare. SetUp must have made dir before a script is written or a program started.
extern char** environ;
namespace fs = std::filesystem;

namespace salontest {

const char* const kIntoTheWaxStation = "wait 1\n"
                                       "tap 227 373\n" // Play
                                       "wait 1\n"
                                       "tap 198 880\n" // hall 1
                                       "wait 1\n"
                                       "tap 750 1200\n" // Next
                                       "wait 1\n"
                                       "tap 245 230\n" // the wax station's button
                                       "wait 1\n";

std::vector<nlohmann::json> states(const std::string& out) {
    std::vector<nlohmann::json> parsed;
    for (const std::string& line : lines(out)) {
        nlohmann::json state = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
        // A bare number or string is valid JSON too; only objects pass, so callers can look up
        // keys in each result.
        if (state.is_discarded() || !state.is_object()) {
            ADD_FAILURE() << "not a state line: " << line;
            continue;
        }
        parsed.push_back(std::move(state));
    }
    return parsed;
}

std::vector<std::string> scenes(const nlohmann::json& state) {
    std::vector<std::string> names;
    // A state without a scenes array gives an empty list. A name that is not a string becomes "?",
    // which keeps the depth of the stack right.
    if (auto it = state.find("scenes"); it != state.end() && it->is_array())
        for (const auto& name : *it)
            names.push_back(name.is_string() ? name.get<std::string>() : "?");
    return names;
}

// A file that cannot be opened reads as an empty string, with no failure raised.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A final newline adds no empty entry: "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::string scriptNumber(double v) {
    std::ostringstream out;
    // The stream's default of six significant digits applies: 300.0 is written "300" and 12.50
    // "12.5".
    out << v;
    return out.str();
}

std::optional<engine::Image> picture(const fs::path& path) {
    std::string error;
    auto image = engine::Image::loadPng(path.string(), &error);
    EXPECT_TRUE(image) << path << ": " << error;
    return image;
}

void ProgramTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / (prefix_ + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself, so dir is taken from it only afterwards. A
    // failure here skips the test body.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
}

void ProgramTest::TearDown() {
    // A test may have taken permissions away inside; give them back so that all of it goes.
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
}

fs::path ProgramTest::writeScript(const std::string& text, const std::string& name) {
    fs::path path = dir / name;
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before a program can open it.
    std::ofstream(path) << text;
    return path;
}

ProgramRun ProgramTest::salon(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    // The name "std" makes the files stdout.txt and stderr.txt. A later call in the same test
    // overwrites them, but each ProgramRun already holds its own text.
    return finish(start(std::move(args), "std", extraEnv));
}

RunningProgram ProgramTest::start(std::vector<std::string> args, const std::string& name,
                                  const std::vector<std::string>& extraEnv) {
    args.insert(args.begin(), SALON_PROGRAM);
    // argv points into the strings of args, so args must not change between here and the spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    RunningProgram running;
    running.outFile = dir / (name + "out.txt");
    running.errFile = dir / (name + "err.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, running.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, running.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The extra entries come before the inherited ones, so a lookup that takes the first match
    // finds the test's value when a name occurs twice.
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return running;
    }
    running.pid = pid;
    return running;
}

ProgramRun ProgramTest::finish(const RunningProgram& running) {
    ProgramRun run;
    // A program that did not start gives the default run, status -1 and signal 0. Waiting on pid
    // -1 would instead collect any child that happened to end.
    if (running.pid <= 0) return run;
    int wstatus = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would give the largest of all
    // children waited for.
    wait4(running.pid, &wstatus, 0, &usage);
    run.peakRssKb = usage.ru_maxrss;
    // An exit with code 3 gives status 3 and signal 0; a kill by SIGKILL gives status -1 and
    // signal 9.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    run.out = readAll(running.outFile);
    run.err = readAll(running.errFile);
    return run;
}

ProgramRun ProgramTest::headless(const fs::path& data, const fs::path& out, const fs::path& script,
                                 const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--data-dir", data.string(),  "--out",
                                     out.string(), "--script",   script.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return salon(args);
}

} // namespace salontest
