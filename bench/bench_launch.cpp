// SPDX-License-Identifier: MIT
// The game's launch as a player's device sees it: the whole `salon` program started headless on
// a fresh data directory, up to its first title frame and out again (a script of no commands:
// the start draws the one frame, and the context's end waits for it to be finished), against the
// trivial EGL program (context, framebuffer, one clear, finished) started the same way. The two
// alternate in one run, so that the machine's load falls on both alike; the figures that count
// are the game's wall time, its ratio to the trivial program's and the difference, which is what
// the game adds to what any GL program pays for the driver.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {

double wallSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Runs the program to its end; its wall time, or a negative figure when it failed.
double timeRun(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double t0 = wallSeconds();
    pid_t pid = 0;
    int status = 0;
    const bool ok = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0 &&
                    waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double t = wallSeconds() - t0;
    posix_spawn_file_actions_destroy(&actions);
    return ok ? t : -1;
}

struct Programs {
    fs::path dir;
    std::vector<std::string> salon, trivial;
    Programs() {
        char pattern[] = "/tmp/salon-launch-XXXXXX";
        dir = mkdtemp(pattern) ? fs::path(pattern) : fs::path("/tmp");
        std::ofstream(dir / "first-frame.salon") << "frames 0\n";
        salon = {SALON_PROGRAM, "--headless",
                 "--frame",     "800x1280",
                 "--data-dir",  (dir / "data").string(),
                 "--script",    (dir / "first-frame.salon").string()};
        trivial = {TRIVIAL_EGL_PROGRAM};
    }
    ~Programs() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_Launch(benchmark::State& state) {
    static Programs programs;
    double salon = 0, trivial = 0;
    for (auto _ : state) {
        // A fresh data directory each time: the first launch on a device has none.
        std::error_code ec;
        fs::remove_all(programs.dir / "data", ec);
        const double s = timeRun(programs.salon), t = timeRun(programs.trivial);
        if (s < 0 || t < 0) {
            state.SkipWithError(s < 0 ? "salon did not run its one frame" : "the trivial EGL program failed");
            return;
        }
        salon += s;
        trivial += t;
    }
    const double n = double(state.iterations());
    state.counters["salon_ms"] = salon / n * 1e3;
    state.counters["trivialEgl_ms"] = trivial / n * 1e3;
    state.counters["ratio"] = trivial > 0 ? salon / trivial : 0;
    state.counters["added_ms"] = (salon - trivial) / n * 1e3;
}
BENCHMARK(BM_Launch)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
