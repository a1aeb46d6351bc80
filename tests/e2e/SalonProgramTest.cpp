// SPDX-License-Identifier: MIT
// The real program, run as a person or a QA script would run it: scripts in, `state` lines and
// screenshots out, and clear messages with exit status 2 for bad input.
#include "support/ProgramTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using salontest::lines;
using salontest::ProgramRun;
using salontest::scenes;
using Stack = std::vector<std::string>;

namespace {

class SalonProgram : public salontest::ProgramTest {
protected:
    SalonProgram() : ProgramTest("salon-e2e") {}

    // A headless run on this test's own data and output directories.
    ProgramRun headless(const std::string& script, const std::vector<std::string>& extra = {}) {
        return ProgramTest::headless(dir / "data", dir / "out", writeScript(script), extra);
    }
};

// Different colours in a picture: a blank or single-colour frame has one or two.
size_t distinctColours(const engine::Image& image) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size() && colours.size() < 1000; i += 4 * 97)
        colours.insert(uint32_t(image.rgba[i]) << 24 | uint32_t(image.rgba[i + 1]) << 16 |
                       uint32_t(image.rgba[i + 2]) << 8 | image.rgba[i + 3]);
    return colours.size();
}

} // namespace

TEST_F(SalonProgram, PlayHallOneNextEntersTheHall) {
    ProgramRun run = headless("# title, hall selection, hall 1\n"
                              "wait 1\n"
                              "tap 227 373\n"
                              "wait 1\n"
                              "state\n"
                              "tap 198 880\n"
                              "wait 1\n"
                              "tap 750 1200\n"
                              "wait 1\n"
                              "state\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto states = salontest::states(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(scenes(states[0]), (Stack{"StartScreen", "HallSelectionScreen"}));
    EXPECT_EQ(scenes(states[1]), (Stack{"StartScreen", "HallScreen"}));
    EXPECT_EQ(states[1]["globals"]["g_currentHall"], 1);
    EXPECT_EQ(states[1]["screen"]["hall"], 1);
}

TEST_F(SalonProgram, ShotsAreTheFrameSizeAndShowTheScreensPictures) {
    ProgramRun run = headless("wait 1.5\n"
                              "shot title.png\n"
                              "tap 227 373\n"
                              "wait 1\n"
                              "shot halls/selection.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"title.png", "halls/selection.png"}) {
        SCOPED_TRACE(name);
        auto image = salontest::picture(dir / "out" / name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 800);
        EXPECT_EQ(image->height, 1280);
        EXPECT_GT(distinctColours(*image), 8u) << "the frame shows pictures, not a blank";
    }

    ProgramRun small = headless("wait 1\nshot small.png\n", {"--frame", "450x720"});
    ASSERT_EQ(small.status, 0) << small.err;
    auto image = salontest::picture(dir / "out" / "small.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 450);
    EXPECT_EQ(image->height, 720);
}

TEST_F(SalonProgram, DemoTourShowsEveryScreenAndWritesItsPictures) {
    ProgramRun run = salon({"--headless", "--data-dir", (dir / "data").string(), "--out",
                            (dir / "out").string(), "--script", SALON_DEMO_SCRIPT});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Stack> stacks = {
        {"StartScreen"},
        {"StartScreen", "MiniGameScreen"},
        {"StartScreen", "HallSelectionScreen"},
        {"StartScreen", "HallScreen"},
        {"StartScreen", "HallScreen", "AddCoinScreen"},
        {"StartScreen", "WaxSalonScreen"},
        {"StartScreen", "FinishScreen"},
        {"StartScreen", "HallScreen"},
        {"StartScreen"},
    };
    auto states = salontest::states(run.out);
    ASSERT_EQ(states.size(), stacks.size()) << run.out;
    for (size_t i = 0; i < stacks.size(); ++i)
        EXPECT_EQ(scenes(states[i]), stacks[i]) << "state " << i;

    int shots = 0;
    for (const auto& entry : fs::directory_iterator(dir / "out")) {
        if (entry.path().extension() != ".png") continue;
        ++shots;
        SCOPED_TRACE(entry.path().filename().string());
        auto image = salontest::picture(entry.path());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 800);
        EXPECT_EQ(image->height, 1280);
        EXPECT_GT(distinctColours(*image), 8u);
    }
    EXPECT_EQ(shots, 12);
    // The tour's makeover paid and saved its look.
    EXPECT_EQ(states[6]["globals"]["g_nCoin"], 5);
    EXPECT_TRUE(fs::exists(dir / "data" / "screenshot0.png"));
    EXPECT_EQ(run.err.find("cannot load picture"), std::string::npos) << "every picture of the tour exists";
}

// The same seed and the same script give the same game: every `state` line and every picture,
// shots and saved looks alike, byte for byte. The demo tour makes over a customer; the odd-one-out
// round after it deals grids from the seed.
TEST_F(SalonProgram, TheSameSeedAndScriptPlayTheSameGame) {
    std::string script = salontest::readAll(SALON_DEMO_SCRIPT);
    script += "tap 204 1159\nwait 1.2\ntap 223 1000\nwait 1.2\ntap 720 1225\nwait 7\nstate\nshot odd.png\n"
              "tap 300 450\nwait 1.5\ntap 500 600\nwait 1.5\nstate\nshot odd_later.png\n";
    fs::path scriptPath = writeScript(script, "same.salon");
    std::vector<std::map<std::string, std::string>> pictures;
    std::vector<std::string> outs;
    // Both runs use the same directories (the finish screen's `state` names its picture's path);
    // the first run's are moved aside before the second.
    const fs::path data = dir / "data", out = dir / "out";
    for (int i = 0; i < 2; ++i) {
        if (i > 0) {
            fs::rename(data, dir / "data-first");
            fs::rename(out, dir / "out-first");
        }
        ProgramRun run = ProgramTest::headless(data, out, scriptPath, {"--seed", "5", "--frame", "200x320"});
        ASSERT_EQ(run.status, 0) << run.err;
        outs.push_back(run.out);
        std::map<std::string, std::string>& files = pictures.emplace_back();
        for (const fs::path& from : {out, data})
            for (const auto& entry : fs::recursive_directory_iterator(from))
                if (entry.path().extension() == ".png")
                    files[fs::relative(entry.path(), from).string()] = salontest::readAll(entry.path());
    }
    EXPECT_EQ(salontest::states(outs[0]).size(), 11u);
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_GE(pictures[0].size(), 15u) << "the tour's shots and saved look, and the round's two shots";
    for (const auto& [name, bytes] : pictures[0]) {
        auto other = pictures[1].find(name);
        ASSERT_NE(other, pictures[1].end()) << name << " is missing from the second run";
        EXPECT_TRUE(bytes == other->second) << name << " differs between the runs";
    }
}

TEST_F(SalonProgram, BadScriptsStopWithTheirLineNumber) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"wait 1\n# fine\ntap 10 abc\nstate\n", "script:3: malformed number \"abc\""},
        {"wait 1\njump 3\n", "script:2: unknown command \"jump\""},
        {"tap 10\n", "script:1: expected \"tap X Y\""},
        {"frames 2.5\n", "script:1: frames needs a whole number"},
        {"wait -1\n", "script:1: wait needs a duration"},
        {"wait nan\n", "script:1: malformed number \"nan\""},
        {"shot ../escape.png\n", "script:1: shot FILE must be a relative name"},
        {"\n\nstate extra\n", "script:3: expected \"state\""},
        // Every duration, count and coordinate is bounded, so none overflows a conversion or runs
        // for hours.
        {"wait 1e9\n", "script:1: wait needs a duration from 0 to 600 seconds, not 1e+09"},
        {"wait 1e300\n", "script:1: wait needs a duration from 0 to 600 seconds, not 1e+300"},
        {"state\ndrag 1 2 3 4 1e300\n", "script:2: drag needs a duration from 0 to 600 seconds, not 1e+300"},
        {"frames 10000000\n", "script:1: frames needs a whole number of frames from 0 to 36000, not 1e+07"},
        {"tap 1e300 5\n", "script:1: coordinates must lie within 100000 points of the origin, not 1e+300"},
        {"tilt -1e40\n", "script:1: tilt needs X from -100 to 100"},
        {"wait 600\nwait 600\nwait 600\nwait 600\nwait 600\nwait 600\nwait 1\n",
         "script:7: the script would run for more than 3600 seconds of game time"},
        // Bytes a terminal would act on are shown escaped.
        {"\x1b[2J\xffjump\n", "script:1: unknown command \"\\x1b[2J\\xffjump\""},
        {"tap 1\x07 2\n", "script:1: malformed number \"1\\x07\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ProgramRun run = headless(c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing ran";
    }
    // Files that are no script at all.
    fs::create_directories(dir / "a-directory");
    const Case files[] = {
        {(dir / "none.salon").string(), "script:0: cannot read"},
        {"/dev/zero", "script:0: \"/dev/zero\" is larger than 1048576 bytes"},
        {(dir / "a-directory").string(), "is a directory, not a script"},
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.script);
        ProgramRun run = salon({"--headless", "--data-dir", (dir / "data").string(), "--script", c.script});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A byte-order mark, as some editors write, is not part of the first command.
    ProgramRun marked = headless("\xEF\xBB\xBFstate\n");
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(lines(marked.out).size(), 1u) << marked.out;
}

TEST_F(SalonProgram, BadOptionsExitWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "salon: unknown option \"--bogus\""},
        {{"--frame", "800"}, "salon: --frame: \"800\" is not WxH"},
        {{"--frame", "0x10"}, "salon: --frame: \"0x10\" is not WxH"},
        {{"--seed", "-4"}, "salon: --seed: \"-4\" is not a whole number"},
        {{"--script"}, "salon: option --script needs a value"},
        {{"--headless"}, "salon: --headless needs --script FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        ProgramRun run = salon(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    ProgramRun help = salon({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: salon"), std::string::npos);
    ProgramRun version = salon({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("salon ", 0), 0u);
}

TEST_F(SalonProgram, UnusableDataOrResourceDirectoriesAreRefusedWithoutACrash) {
    fs::path script = writeScript("state\n");
    // A file where the directory should be: unusable for every user, root included.
    std::ofstream(dir / "plainfile") << "not a directory";
    ProgramRun underFile = salon(
        {"--headless", "--data-dir", (dir / "plainfile" / "data").string(), "--script", script.string()});
    EXPECT_EQ(underFile.status, 2);
    EXPECT_NE(underFile.err.find("salon: data directory"), std::string::npos) << underFile.err;
    EXPECT_NE(underFile.err.find("is not usable"), std::string::npos) << underFile.err;

    // The default directory unusable: the game runs on a temporary one and says so.
    ProgramRun fallback = salon({"--headless", "--script", script.string()},
                                {"XDG_DATA_HOME=" + (dir / "plainfile").string(), "TMPDIR=" + dir.string()});
    EXPECT_EQ(fallback.status, 0) << fallback.err;
    EXPECT_NE(fallback.err.find("is not usable"), std::string::npos) << fallback.err;
    EXPECT_NE(fallback.err.find("progress goes to"), std::string::npos) << fallback.err;
    auto fallbackStates = salontest::states(fallback.out);
    ASSERT_EQ(fallbackStates.size(), 1u) << fallback.out;
    EXPECT_EQ(scenes(fallbackStates[0]), Stack{"StartScreen"});

    // A shot that cannot be written names its line and fails the run; the game itself is fine.
    ProgramRun badOut = salon({"--headless", "--data-dir", (dir / "data").string(), "--out",
                               (dir / "plainfile" / "out").string(), "--script",
                               writeScript("state\nshot a.png\nstate\n", "shot.salon").string()});
    EXPECT_EQ(badOut.status, 1);
    EXPECT_NE(badOut.err.find("script:2: cannot write shot \"a.png\""), std::string::npos) << badOut.err;
    EXPECT_EQ(lines(badOut.out).size(), 1u) << "the script stops at the failed shot";

    ProgramRun noResources = salon({"--headless", "--resources", (dir / "nothing").string(), "--data-dir",
                                    (dir / "data").string(), "--script", script.string()});
    EXPECT_EQ(noResources.status, 2);
    EXPECT_NE(noResources.err.find("hold no images/ directory"), std::string::npos) << noResources.err;
}

TEST_F(SalonProgram, AWindowWithNoDisplaySaysSoAndExits) {
    // No window system answers: the program must not open a window nobody can see and run forever.
    salontest::RunningProgram running =
        start({"--data-dir", (dir / "data").string()}, "nodisplay",
              {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR=" + dir.string()});
    ASSERT_GT(running.pid, 0);
    bool exited = false;
    for (int i = 0; i < 600 && !exited; ++i) {
        // Looked at, not reaped: finish() collects the status and the output.
        siginfo_t info{};
        exited = waitid(P_PID, id_t(running.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                 info.si_pid == running.pid;
        if (!exited) usleep(100 * 1000);
    }
    if (!exited) kill(running.pid, SIGKILL);
    ProgramRun run = finish(running);
    ASSERT_TRUE(exited) << "still running after 60 s with no display:\n" << run.err;
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no usable display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST_F(SalonProgram, BackOnTheTitleEndsTheProgramAndSkipsTheRest) {
    ProgramRun run = headless("wait 1\nback\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("host: onKeyBackClicked() - quit"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the rest of the script is skipped"), std::string::npos) << run.err;
}

TEST_F(SalonProgram, AHeadlessRunLoadsNeitherTheWindowNorTheSoundLibraries) {
    // SDL2 and SDL2_mixer bring some sixty shared objects; a headless run, which never opens a
    // window or a sound device, must not pay for loading them. The dynamic loader lists what it
    // loads.
    ProgramRun run = salon({"--headless", "--data-dir", (dir / "data").string(), "--script",
                            writeScript("wait 0.5\nstate\n").string()},
                           {"LD_DEBUG=libs"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.err.find("libEGL.so"), std::string::npos) << "the loader's list was not written";
    EXPECT_EQ(run.err.find("libSDL2"), std::string::npos) << run.err.substr(0, 4000);
}
