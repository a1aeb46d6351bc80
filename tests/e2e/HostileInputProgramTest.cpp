// SPDX-License-Identifier: MIT
// What a hostile environment hands the program: scripts without line ends or with NUL bytes,
// resources without the title's pictures or with a picture that claims gigapixels, and links
// inside the output directory that would lead a shot elsewhere.
#include "support/GameHarness.h"
#include "support/PngClaiming.h"
#include "support/ProgramTest.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using salontest::lines;
using salontest::ProgramRun;
using salontest::RunningProgram;

namespace {

// Each test works in its own `dir`. `args` builds the command line, `scriptFile` and
// `resourcesWith` lay out what the program will read, and `finishWithin` bounds a run that might
// not end by itself. Every run of one test shares `dir / "data"` and `dir / "out"`, so a later run
// starts on what an earlier one left there.
class HostileInput : public salontest::ProgramTest {
protected:
    HostileInput() : ProgramTest("salon-hostile") {}

    // `script` is a path, or "-" to have the script streamed from `input`, which must be set
    // before `start`. With `resources` empty the option is left out and the program finds its own.
    std::vector<std::string> args(const std::string& script, const fs::path& resources = {}) {
        std::vector<std::string> a = {"--headless", "--data-dir",           (dir / "data").string(),
                                      "--out",      (dir / "out").string(), "--script",
                                      script};
        if (!resources.empty()) a.insert(a.end(), {"--resources", resources.string()});
        return a;
    }
    fs::path scriptFile(const std::string& bytes, const std::string& name = "test.salon") {
        const fs::path path = dir / name;
        // Binary mode and the string's own length keep NUL bytes as they are. The temporary stream
        // closes at the end of the statement, so the file is complete before its path is handed
        // on.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Waits at most `seconds` for the program; one that runs longer is killed and fails the test.
    ProgramRun finishWithin(const RunningProgram& running, int seconds) {
        std::atomic<bool> done{false};
        // `finish` blocks until the program ends, so the time limit needs a thread of its own; the
        // kill is what lets `finish` return.
        std::thread watchdog([&] {
            // Polling in steps of 100 ms (600 of them for 60 s) means a program that ends early
            // holds the test up by about one step, not the whole limit.
            for (int i = 0; i < seconds * 10 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done) {
                ADD_FAILURE() << "the program still ran after " << seconds << " s";
                kill(running.pid, SIGKILL);
            }
        });
        ProgramRun run = finish(running);
        // This has to come before the join: otherwise the watchdog would wait out its limit and
        // report a failure for a program that had already ended.
        done = true;
        watchdog.join();
        return run;
    }
    // Resources like the build's, each file a link to it, except the pictures given (a name
    // mapped to "" is left out).
    fs::path resourcesWith(const std::vector<std::pair<std::string, std::string>>& pictures) {
        // A link stores its target as given, and a relative one is resolved from the link's own
        // directory, so this path must be absolute for the links below to resolve.
        const fs::path real = GameHarness::resourcesDir();
        const fs::path copy = dir / "resources";
        fs::create_directories(copy / "images");
        fs::create_directory_symlink(real / "fonts", copy / "fonts");
        for (const auto& entry : fs::directory_iterator(real / "images"))
            fs::create_symlink(entry.path(), copy / "images" / entry.path().filename());
        for (const auto& [name, bytes] : pictures) {
            // Removing takes away the link only. Without this step the stream below would write
            // through it into the real resources.
            fs::remove(copy / "images" / name);
            if (!bytes.empty()) std::ofstream(copy / "images" / name, std::ios::binary) << bytes;
        }
        return copy;
    }
};

} // namespace

TEST_F(HostileInput, AStreamedScriptWithoutLineEndsIsRefusedAsSoonAsALinePassesTheLimit) {
    // An endless run of NUL bytes with no line end: the script never finishes, so the program has
    // to give up by line length, and that message is expected rather than the one about NUL bytes.
    input = "/dev/zero";
    ProgramRun run = finishWithin(start(args("-")), 60);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("script:1: line longer than 4096 characters"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(HostileInput, ALineWithANulByteIsMalformed) {
    using namespace std::string_literals;
    struct Case {
        std::string script, message;
    };
    // The `s` suffix keeps what follows the NUL; a plain C string would end there. Columns count
    // from 1: "tap 100 200" is 11 characters, so its NUL is at 12, and "shot a" is 6, so its NUL
    // is at 7.
    const Case cases[] = {
        {"state\ntap 100 200\0junk\n"s, "script:2: a NUL byte at column 12"},
        {"shot a\0b.png\n"s, "script:1: a NUL byte at column 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A script file is refused before anything in it runs.
        ProgramRun file = salon(args(scriptFile(c.script).string()));
        EXPECT_EQ(file.status, 2);
        EXPECT_NE(file.err.find(c.message), std::string::npos) << file.err;
        EXPECT_EQ(file.out, "") << "nothing ran";
        // A streamed one stops at that line, before running it.
        input = scriptFile(c.script, "streamed.salon");
        ProgramRun streamed = finishWithin(start(args("-")), 120);
        // Cleared so that the next case's file run does not start with this stream as its input.
        input.clear();
        EXPECT_EQ(streamed.status, 2);
        EXPECT_NE(streamed.err.find(c.message), std::string::npos) << streamed.err;
        EXPECT_EQ(lines(streamed.out).size(), c.script.rfind("state", 0) == 0 ? 1u : 0u);
        EXPECT_FALSE(fs::exists(dir / "out" / "a")) << "no shot under a cut-short name";
    }
}

TEST_F(HostileInput, ResourcesWithoutTheTitlesPicturesAreRefused) {
    fs::create_directories(dir / "empty" / "images");
    ProgramRun empty = salon(args(scriptFile("state\n").string(), dir / "empty"));
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("hold no images/start_background.png"), std::string::npos) << empty.err;
    EXPECT_EQ(empty.out, "");

    // One missing picture among otherwise complete resources is enough for a refusal, and the
    // message names that one.
    ProgramRun half =
        salon(args(scriptFile("state\n").string(), resourcesWith({{"start_btn_minigame.png", ""}})));
    EXPECT_EQ(half.status, 2);
    EXPECT_NE(half.err.find("hold no images/start_btn_minigame.png"), std::string::npos) << half.err;
}

TEST_F(HostileInput, APictureClaimingGigapixelsIsRefusedBeforeItIsDecoded) {
    const std::string bomb = salontest::pngClaiming(16384, 16384);
    ASSERT_LT(bomb.size(), 100u);
    const fs::path script = scriptFile("wait 1\nstate\n");
    // The same script on the usual resources gives the baseline for peak memory. The 64 MiB
    // allowed above it is far below the 16384 x 16384 x 4 bytes that the decoded picture would
    // need.
    ProgramRun plain = salon(args(script.string()));
    ASSERT_EQ(plain.status, 0) << plain.err;
    ProgramRun run = salon(args(script.string(), resourcesWith({{"start_background.png", bomb}})));
    EXPECT_EQ(run.status, 0) << "a picture that cannot be loaded shows as nothing: " << run.err;
    EXPECT_NE(run.err.find("claims 16384 x 16384 pixels"), std::string::npos) << run.err;
    EXPECT_EQ(lines(run.out).size(), 1u);
    // Decoding it would take 1 GiB; refused, it costs nothing.
    EXPECT_LT(run.peakRssKb, plain.peakRssKb + 64 * 1024)
        << "peak " << run.peakRssKb / 1024 << " MiB against " << plain.peakRssKb / 1024 << " MiB";
}

TEST_F(HostileInput, ShotsAreWrittenOnlyInsideTheOutputDirectory) {
    const fs::path outside = dir / "outside", out = dir / "out";
    fs::create_directories(outside);
    fs::create_directories(out);
    // Two kinds of link are tried: a directory link in the middle of a shot's path, which must be
    // refused, and below it a file link under the shot's own name, which must give way to the
    // picture.
    fs::create_directory_symlink(outside, out / "link");
    std::ofstream(outside / "victim.png") << "keep me";
    fs::create_symlink(outside / "victim.png", out / "named.png");

    ProgramRun through = salon(args(scriptFile("state\nshot link/escape.png\n").string()));
    // Status 1, not the 2 of a malformed script: the script is well formed and fails while
    // running, at its second line.
    EXPECT_EQ(through.status, 1);
    EXPECT_NE(through.err.find("script:2: cannot write shot \"link/escape.png\""), std::string::npos)
        << through.err;
    EXPECT_NE(through.err.find("is a symbolic link"), std::string::npos) << through.err;
    EXPECT_FALSE(fs::exists(outside / "escape.png"));

    // A link of the shot's own name is replaced by the picture, not written through.
    ProgramRun named = salon(args(scriptFile("shot named.png\nshot sub/deeper/ok.png\n").string()));
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(salontest::readAll(outside / "victim.png"), "keep me");
    EXPECT_FALSE(fs::is_symlink(out / "named.png"));
    EXPECT_TRUE(salontest::picture(out / "named.png").has_value());
    // Nothing here creates `sub/deeper`, so the program has to make the missing directories
    // itself.
    EXPECT_TRUE(salontest::picture(out / "sub" / "deeper" / "ok.png").has_value());
    // Going through the whole directory also catches a shot that got outside under some other
    // name.
    for (const auto& entry : fs::directory_iterator(outside))
        EXPECT_EQ(entry.path().filename(), "victim.png") << "nothing else appears outside";
}
