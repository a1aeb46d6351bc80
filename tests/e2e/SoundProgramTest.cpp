// SPDX-License-Identifier: MIT
// What a player hears, read from the real program's `state` lines ("sounds" and "music": what
// was started since the line before), and, once, from a real mix written by SDL's disk driver.
#include "engine/Settings.h"
#include "support/MemoryRoundScript.h"
#include "support/ProgramTest.h"
#include "support/ScriptPlay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using salontest::fingerPath;
using salontest::ProgramRun;
using Sounds = std::vector<std::string>;

namespace {

// Into the wax station, then a line that empties the journal.
const std::string kIntoTheWaxStation = std::string(salontest::kIntoTheWaxStation) + "state\n";
// Tool 1 (soap) tapped, soap 1 carried from the strip onto the leg and across it; Next.
const std::string kSoapStroke =
    "tap 80 950\nwait 1\n" + fingerPath({{100, 80}, {300, 500}, {540, 500}}) + "wait 1\nstate\n";
const std::string kNext = "tap 720 1100\nframes 2\nstate\n";

Sounds soundsOf(const json& state) {
    return state.at("sounds").get<Sounds>();
}

class SoundProgram : public salontest::ProgramTest {
protected:
    SoundProgram() : ProgramTest("salon-sound-e2e") {}

    std::vector<json> play(const std::string& script, const std::string& data,
                           const std::vector<std::string>& extra = {}) {
        ProgramRun run =
            headless(dir / data, dir / (data + "-out"), writeScript(script, data + ".salon"), extra);
        EXPECT_EQ(run.status, 0) << run.err;
        return salontest::states(run.out);
    }
};

} // namespace

TEST_F(SoundProgram, AWaxMakeoverIsHeardInOrderFromTheTitleToThePay) {
    std::vector<json> states = play(kIntoTheWaxStation + kSoapStroke + kNext, "wax");
    ASSERT_EQ(states.size(), 3u);
    // The way in: Play, hall 1, Next, the station's button; the halls' music, then the stations'.
    EXPECT_EQ(soundsOf(states[0]), (Sounds{"tap", "tap", "tap", "tap"}));
    EXPECT_EQ(states[0]["music"], "music_stations");
    // The tool's tap, the soap taken from the strip, its stroke heard while the finger paints.
    EXPECT_EQ(soundsOf(states[1]), (Sounds{"tap", "pick", "stroke_brush", "stroke_brush:stop"}));
    EXPECT_EQ(states[1]["music"], nullptr) << "no new music while the station plays on";
    // Next: its tap and a chime per coin of the pay; the finish screen is the halls' again.
    EXPECT_EQ(soundsOf(states[2]), (Sounds{"tap", "coin", "coin", "coin", "coin", "coin"}));
    EXPECT_EQ(states[2]["globals"]["g_nCoin"], 5);
    EXPECT_EQ(states[2]["music"], "music_halls");
}

TEST_F(SoundProgram, AWonMemoryRoundIsHeardAsAWin) {
    auto look = [this](const std::string& script) {
        std::vector<json> states = play(script, "look");
        fs::remove_all(dir / "look");
        return states;
    };
    const std::string intoPicker = "wait 1\n" + salontest::tapLine(204, 1159) + "wait 1\nstate\n";
    const std::string won =
        salontest::playMemoryPerfectly(look, intoPicker + salontest::pickMemoryGame(look, intoPicker));
    ASSERT_FALSE(won.empty());
    std::vector<json> states = play(won + "state\n", "memory");
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states.front()["music"], "music_games");
    Sounds heard;
    for (size_t i = 1; i < states.size(); ++i)
        for (const std::string& s : soundsOf(states[i]))
            heard.push_back(s);
    for (const char* s : {"countdown", "card_flip", "card_match", "win"})
        EXPECT_NE(std::find(heard.begin(), heard.end(), s), heard.end()) << s;
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "lose"), heard.end());
}

// Switched off, nothing is started, so nothing is listed: not even as muted (a bot reads the
// same empty list a player hears).
TEST_F(SoundProgram, MuteOrAStoredSoundOffListsNothingPlayed) {
    const std::string script = kIntoTheWaxStation + kSoapStroke + kNext;
    std::vector<json> muted = play(script, "muted", {"--mute"});
    ASSERT_EQ(muted.size(), 3u);
    for (const json& state : muted) {
        EXPECT_EQ(soundsOf(state), Sounds{});
        EXPECT_EQ(state["music"], nullptr);
    }
    EXPECT_EQ(muted[0]["screen"]["class"], "WaxSalonScreen");

    // "SOUND" stored false: no effect; the music ("MUSIC" is not stored) still follows the screens.
    fs::create_directories(dir / "stored");
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "stored").string()));
    store.setBool("SOUND", false);
    store.close();
    std::vector<json> stored = play(script, "stored");
    ASSERT_EQ(stored.size(), 3u);
    for (const json& state : stored)
        EXPECT_EQ(soundsOf(state), Sounds{});
    EXPECT_EQ(stored[0]["music"], "music_stations");
    EXPECT_EQ(stored[2]["globals"]["g_nCoin"], 5) << "the game played the same";
}

// The window with SDL's disk audio driver: the mixer really mixes the coin chimes of a pay into
// the device's stream, which is heard (not silent) and never reaches full scale.
TEST_F(SoundProgram, TheWindowMixesTheCoinChimesIntoItsOutput) {
    const fs::path raw = dir / "mix.raw";
    // The title's music would fill the stream too: it is off, so what is heard is the effects.
    fs::create_directories(dir / "window");
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "window").string()));
    store.setBool("MUSIC", false);
    store.close();
    const std::string script = kIntoTheWaxStation + "tap 80 950\nwait 1\n" + kNext + "wait 1.5\n";
    // SDL's window and sound libraries keep what they load past their own end, where no
    // suppression can name it: leaks are looked for in the headless runs of the same game.
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk",
                                          "SDL_DISKAUDIOFILE=" + raw.string(), "ASAN_OPTIONS=detect_leaks=0"};
    ProgramRun run = salon({"--frame", "225x360", "--data-dir", (dir / "window").string(), "--out",
                            dir.string(), "--script", writeScript(script, "window.salon").string()},
                           env);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<json> states = salontest::states(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(soundsOf(states[1]), (Sounds{"tap", "tap", "coin", "coin", "coin", "coin", "coin"}));

    // Signed 16-bit stereo, as the mixer opened the device.
    std::ifstream in(raw, std::ios::binary);
    ASSERT_TRUE(in) << "the disk driver wrote nothing at " << raw;
    std::vector<int16_t> samples;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s))
        samples.push_back(s);
    ASSERT_GT(samples.size(), size_t(44100)) << "less than half a second of output";
    int peak = 0;
    size_t atFullScale = 0;
    for (int16_t v : samples) {
        peak = std::max(peak, std::abs(int(v)));
        atFullScale += v == INT16_MAX || v == INT16_MIN;
    }
    std::printf("disk mix: %zu samples, peak %d of 32767\n", samples.size(), peak);
    EXPECT_GT(peak, 1000) << "the chimes are heard";
    EXPECT_EQ(atFullScale, 0u) << "nothing clips";
    EXPECT_LT(peak, 32000);
}
