// SPDX-License-Identifier: MIT
// Winning things with the real program, as a player would: a locked hall and a locked wax item
// won by a memory round, coins earned by a coin round from the wax station's coin bar, and a
// practice round from the title that changes nothing. A script cannot branch, so each scenario
// runs the program up to the point where it must look (the picker's buttons, the dealt cards),
// reads `state`, and runs again from the start with what it learnt: with the same seed the game
// deals the same cards.
#include "engine/Settings.h"
#include "support/ProgramTest.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using salontest::kIntoTheWaxStation;
using salontest::scriptNumber;

namespace {

using nlohmann::json;
using salontest::scenes;
using Stack = std::vector<std::string>;

std::string tap(const json& x, const json& y) {
    return "tap " + scriptNumber(x.get<double>()) + " " + scriptNumber(y.get<double>()) + "\n";
}

std::string tap(double x, double y) {
    return "tap " + scriptNumber(x) + " " + scriptNumber(y) + "\n";
}

class MiniGameProgram : public salontest::ProgramTest {
protected:
    MiniGameProgram() : ProgramTest("salon-minigame-e2e") {}

    // Runs salon --headless on data directory `data` (fresh unless it exists) with the script and
    // returns its `state` lines, parsed. Stops the test on a failed run.
    std::vector<json> run(const std::string& script, const std::string& data) {
        fs::path scriptPath = writeScript(script, "run" + std::to_string(++runs) + ".salon");
        salontest::ProgramRun program =
            headless(dir / data, dir / "out", scriptPath, {"--frame", "800x1280", "--seed", "7"});
        EXPECT_EQ(program.status, 0) << program.err << "\nscript:\n" << script;
        return salontest::states(program.out);
    }

    // From a running script prefix that ends on the picker, the taps into a memory round that has
    // begun play: the picker's button 2 (where the picker says it is), Play, the countdown.
    std::string pickMemoryGame(const std::string& intoPicker) {
        std::vector<json> states = run(intoPicker + "state\n", "look");
        fs::remove_all(dir / "look");
        if (states.empty()) return "";
        const json& screen = states.back()["screen"];
        EXPECT_EQ(screen["class"], "MiniGameScreen");
        const json& button = screen["buttons"][1];
        EXPECT_EQ(button["number"], 2);
        return tap(button["x"], button["y"]) + "wait 1\n" + playAndCountdown();
    }

    static std::string playAndCountdown() { return tap(720, 1225) + "wait 1\nwait 5.2\n"; }

    // Every pair found, one move each, read from the dealt cards; then OK and Done.
    std::string playPerfectly(const std::string& intoPlay) {
        std::vector<json> states = run(intoPlay + "state\n", "look");
        fs::remove_all(dir / "look");
        if (states.empty()) return "";
        const json& screen = states.back()["screen"];
        EXPECT_EQ(screen["class"], "MGMatchCardScreen");
        EXPECT_EQ(screen["phase"], "playing");
        const json& cards = screen["cards"];
        EXPECT_EQ(cards.size(), 16u);
        std::map<int, std::vector<json>> byFace;
        for (const json& card : cards)
            byFace[card["face"].get<int>()].push_back(card);
        std::string moves;
        for (auto& [face, pair] : byFace) {
            EXPECT_EQ(pair.size(), 2u) << "face " << face;
            for (const json& card : pair)
                moves += tap(card["x"], card["y"]);
            moves += "wait 0.7\n";
        }
        const json& ok = screen["okButton"];
        const json& done = screen["doneButton"];
        return intoPlay + moves + "state\nwait 0.5\n" + tap(ok["x"], ok["y"]) + "wait 1\n" +
               tap(done["x"], done["y"]) + "wait 1\n";
    }

    int runs = 0;
};

TEST_F(MiniGameProgram, LockedHallTwoIsWonByAMemoryRoundAndStaysOpen) {
    const std::string intoPicker = "wait 1\n" + tap(227, 373) + "wait 1\n" + tap(593, 880) + "wait 1\n";
    std::string script = playPerfectly(intoPicker + pickMemoryGame(intoPicker));
    ASSERT_FALSE(script.empty());
    std::vector<json> states = run(script + "state\n", "player");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["screen"]["score"], 52);
    EXPECT_EQ(states[0]["screen"]["dialog"], "gameOver");
    EXPECT_EQ(scenes(states[1]), (Stack{"StartScreen", "HallSelectionScreen"}));
    EXPECT_EQ(states[1]["globals"]["g_openedHall"].get<std::vector<bool>>(),
              (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(states[1]["screen"]["hallLocked"].get<std::vector<bool>>(),
              (std::vector<bool>{false, false, true, true}));

    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_TRUE(store.getBool("OPENEDHALL1", false));
    EXPECT_EQ(store.getInt("MINIGAMEHIGHSCORE1", 0), 52);
    EXPECT_EQ(store.getInt("COIN", -1), -1); // never written
    store.close();

    // The program started again: hall 2 is open, selecting it shows Next.
    std::vector<json> again =
        run("wait 1\n" + tap(227, 373) + "wait 1\n" + tap(593, 880) + "wait 0.5\nstate\n", "player");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["globals"]["g_openedHall"].get<std::vector<bool>>(),
              (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(scenes(again[0]), (Stack{"StartScreen", "HallSelectionScreen"}));
    EXPECT_EQ(again[0]["screen"]["selectedHall"], 2);
    EXPECT_EQ(again[0]["screen"]["nextShown"], true);
}

TEST_F(MiniGameProgram, ALockedWaxItemIsWonByAMemoryRound) {
    // Soap tool, then item 3 of its strip: locked on a fresh store.
    const std::string intoPicker =
        std::string(kIntoTheWaxStation) + tap(80, 950) + "wait 1\n" + tap(500, 80) + "wait 1\n";
    std::string script = playPerfectly(intoPicker + pickMemoryGame(intoPicker));
    ASSERT_FALSE(script.empty());
    std::vector<json> states = run(script + "state\n", "player");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(scenes(states[1]), (Stack{"StartScreen", "WaxSalonScreen"}));
    const json& items = states[1]["globals"]["g_opendItems"];
    ASSERT_EQ(items.size(), 120u);
    EXPECT_EQ(items[11 * 3 + 1], true);  // soap item 3
    EXPECT_EQ(items[11 * 3 + 2], false); // item 4 stays locked
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_TRUE(store.getBool("OPENEDITEM111", false));
    EXPECT_FALSE(store.getBool("OPENEDITEM112", false));
    store.close();
}

TEST_F(MiniGameProgram, ACoinRoundFromTheWaxStationsCoinBarPaysFourCoins) {
    // The coin bar, then coin button 2 (the memory game) and Play.
    const std::string intoPlay = std::string(kIntoTheWaxStation) + tap(520, 1100) + "wait 1\n" +
                                 tap(400, 810) + "wait 1\n" + playAndCountdown();
    std::string script = playPerfectly(intoPlay);
    ASSERT_FALSE(script.empty());
    std::vector<json> states = run(script + "state\n" + tap(700, 1200) + "wait 1\nstate\n", "player");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(scenes(states[1]), (Stack{"StartScreen", "WaxSalonScreen", "AddCoinScreen"}));
    EXPECT_EQ(states[1]["screen"]["coin"], 4);
    EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "WaxSalonScreen"}));
    EXPECT_EQ(states[2]["globals"]["g_nCoin"], 4);
    EXPECT_EQ(states[2]["screen"]["coinBar"], 4);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_EQ(store.getInt("COIN", -1), 4);
    store.close();
}

TEST_F(MiniGameProgram, APracticeRoundFromTheTitleChangesNothing) {
    const std::string intoPicker = "wait 1\n" + tap(204, 1159) + "wait 1\n";
    std::string script = playPerfectly(intoPicker + pickMemoryGame(intoPicker));
    ASSERT_FALSE(script.empty());
    std::vector<json> fresh = run("wait 1\nstate\n", "fresh");
    std::vector<json> states = run(script + "state\n" + tap(720, 1220) + "wait 1\nstate\n", "player");
    ASSERT_EQ(fresh.size(), 1u);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(scenes(states[1]), (Stack{"StartScreen", "MiniGameScreen"}));
    EXPECT_EQ(scenes(states[2]), Stack{"StartScreen"});
    for (const char* global : {"g_nCoin", "g_nExperience"})
        EXPECT_EQ(states[2]["globals"][global], fresh[0]["globals"][global]) << global;
    for (const char* global : {"g_openedHall", "g_opendItems"})
        EXPECT_EQ(states[2]["globals"][global].get<std::vector<bool>>(),
                  fresh[0]["globals"][global].get<std::vector<bool>>())
            << global;
    // Only the best score is kept, as in every round.
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_EQ(store.getInt("MINIGAMEHIGHSCORE1", 0), 52);
    EXPECT_FALSE(store.getBool("OPENEDHALL1", false));
    EXPECT_EQ(store.getInt("COIN", -1), -1); // never written
    store.close();
}

} // namespace
