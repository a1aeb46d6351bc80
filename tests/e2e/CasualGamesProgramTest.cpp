// The sorting, odd-one-out, tap and fishing games played with the real program by a bot that
// looks at `state` as a player looks at the screen. A script cannot branch, so the bot plays in
// rounds of "run, look, decide": it runs the program with the moves it has chosen so far and a
// `state` at the end, reads what the screen shows, adds the next moves, and runs again from the
// start. With the same seed and the same moves the game deals the same things, so each run
// replays the last and shows the bot what comes next.
#include "engine/Settings.h"
#include "support/ProgramTest.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using salontest::kIntoTheWaxStation;

namespace {

using nlohmann::json;
using salontest::scenes;
using Stack = std::vector<std::string>;

std::string num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string tap(double x, double y) {
    return "tap " + num(x) + " " + num(y) + "\n";
}

std::string tapAt(const json& p) {
    return tap(p["x"].get<double>(), p["y"].get<double>());
}

// Into the picker in unlock mode: the hall selection's locked hall 2.
const char* const kIntoUnlockPicker = "wait 1\ntap 227 373\nwait 1\ntap 593 880\nwait 1\n";
// Play on the tip screen, then the countdown.
const char* const kPlayAndCountdown = "tap 720 1225\nwait 1\nwait 5.2\n";

class CasualGamesProgram : public salontest::ProgramTest {
protected:
    CasualGamesProgram() : ProgramTest("salon-casual-e2e") {}

    // Runs salon --headless on data directory `data` with the script; its `state` lines.
    std::vector<json> run(const std::string& script, const std::string& data) {
        fs::path scriptPath = writeScript(script, "run" + std::to_string(++runs) + ".salon");
        salontest::ProgramRun program =
            headless(dir / data, dir / "out", scriptPath, {"--frame", "80x128", "--seed", "7"});
        EXPECT_EQ(program.status, 0) << program.err << "\nscript:\n" << script;
        return salontest::states(program.out);
    }

    // The screen a look at the end of the script shows (a throw-away data directory).
    json look(const std::string& script) {
        std::vector<json> states = run(script + "state\n", "look");
        fs::remove_all(dir / "look");
        return states.empty() ? json() : states.back()["screen"];
    }

    // From a prefix that ends on the picker: game `number`'s button, where the picker says it is,
    // Play and the countdown.
    std::string pickGame(const std::string& intoPicker, int number) {
        std::string script = intoPicker;
        json picker = look(script);
        EXPECT_EQ(picker["class"], "MiniGameScreen");
        if (picker["buttons"].size() < size_t(number)) return script;
        if (picker["buttons"][number - 1]["y"].get<double>() < 200) {
            // Below the bottom of the list as it opens: scroll it up first, as a player does.
            script += "drag 400 400 400 900 0.5\nwait 1\n";
            picker = look(script);
        }
        const json& button = picker["buttons"][number - 1];
        EXPECT_EQ(button["number"], number);
        return script + tapAt(button) + "wait 1\n" + kPlayAndCountdown;
    }

    // Throws every object in the column to the side of its box, four at a time, until `goal`.
    std::string playSorting(std::string script, int goal) {
        for (int look_ = 0; look_ < 40; ++look_) {
            json s = look(script);
            EXPECT_EQ(s["class"], "MGSortScreen");
            if (s["phase"] != "playing" || s["score"].get<int>() >= goal) break;
            for (const json& object : s["column"]) {
                std::string side;
                for (const json& box : s["boxes"])
                    if (box["kind"] == object["kind"] && box["shown"] == true) side = box["side"];
                EXPECT_FALSE(side.empty()) << "an object with no box shown for it";
                double x =
                    side == "left" ? s["throwLeftX"].get<double>() - 50 : s["throwRightX"].get<double>() + 50;
                script += "press 400 500\nmove " + num(x) + " 500\nrelease " + num(x) + " 500\n";
            }
            script += "wait 0.35\n";
        }
        return script;
    }

    // Taps the cell the grid marks as the odd one, one grid at a time, until `goal`.
    std::string playOddOneOut(std::string script, int goal) {
        for (int look_ = 0; look_ < 40; ++look_) {
            json s = look(script);
            EXPECT_EQ(s["class"], "MGSpecialOneScreen");
            if (s["phase"] != "playing" || s["score"].get<int>() >= goal) break;
            for (const json& cell : s["grid"]["cells"])
                if (cell["odd"] == true) script += tapAt(cell);
            script += "wait 1.05\n";
        }
        return script;
    }

    // Each second: taps every thing that is up except bombs (a locked one twice), then waits for
    // the next second's things. Plays until the round is over.
    std::string playTap(std::string script) {
        for (int look_ = 0; look_ < 90; ++look_) {
            json s = look(script);
            EXPECT_EQ(s["class"], "MGTapScreen");
            if (s["phase"] != "playing") break;
            int frames = 60;
            for (const json& tube : s["tubes"]) {
                if (tube["tappable"] != true || tube["kind"] == "bomb") continue;
                int taps = tube["kind"] == "locked" ? 2 : 1;
                for (int t = 0; t < taps; ++t) {
                    script += tapAt(tube);
                    frames -= 2;
                }
            }
            script += "frames " + std::to_string(std::max(frames, 1)) + "\n";
        }
        return script;
    }

    // OK on the game-over picture, then Done, where the screen says they are.
    std::string finish(const std::string& script, const json& screen) {
        return script + "state\nwait 0.5\n" + tapAt(screen["okButton"]) + "wait 1\nstate\n" +
               tapAt(screen["doneButton"]) + "wait 1\nstate\n";
    }

    int highScore(const std::string& data, int index) {
        engine::SettingsStore& store = engine::SettingsStore::instance();
        EXPECT_TRUE(store.open((dir / data).string()));
        int value = store.getInt("MINIGAMEHIGHSCORE" + std::to_string(index), -1);
        store.close();
        return value;
    }

    // The last three states of a finished round: over, result, and the screen it went back to.
    void expectWonUnlockRound(const std::vector<json>& states, int score, int index) {
        ASSERT_GE(states.size(), 3u);
        const json& over = states[states.size() - 3]["screen"];
        const json& result = states[states.size() - 2]["screen"];
        EXPECT_EQ(over["dialog"], "gameOver");
        EXPECT_GE(over["score"].get<int>(), score);
        EXPECT_EQ(result["dialog"], "result");
        EXPECT_EQ(result["resultPicture"], "minigame_dialog_success.png");
        EXPECT_EQ(scenes(states.back()), (Stack{"StartScreen", "HallSelectionScreen"}));
        EXPECT_EQ(states.back()["globals"]["g_openedHall"][1], true);
        EXPECT_EQ(highScore("player", index), over["score"].get<int>());
    }

    int runs = 0;
};

TEST_F(CasualGamesProgram, ABotWinsAnUnlockRoundOfSortingByLookingAtTheColumn) {
    std::string play = playSorting(pickGame(kIntoUnlockPicker, 3), 50);
    json end = look(play + "wait 46\n");
    ASSERT_EQ(end["dialog"], "gameOver");
    expectWonUnlockRound(run(finish(play + "wait 46\n", end), "player"), 50, 2);
}

TEST_F(CasualGamesProgram, ABotWinsAnUnlockRoundOfOddOneOutByFindingTheOddCell) {
    std::string play = playOddOneOut(pickGame(kIntoUnlockPicker, 1), 20);
    json end = look(play + "wait 46\n");
    ASSERT_EQ(end["dialog"], "gameOver");
    expectWonUnlockRound(run(finish(play + "wait 46\n", end), "player"), 20, 0);
}

TEST_F(CasualGamesProgram, ABotScoresInFishingByCastingWhenTheLineIsBack) {
    std::string play = pickGame("wait 1\ntap 204 1159\nwait 1\n", 7); // practice, from the title
    // Taps while the line is out do nothing, so the bot may tap every half second: each one
    // casts as soon as the line is back.
    for (int i = 0; i < 100; ++i)
        play += "tap 600 700\nwait 0.5\n";
    json end = look(play);
    ASSERT_EQ(end["class"], "MGFishScreen");
    ASSERT_EQ(end["dialog"], "gameOver");
    EXPECT_GT(end["score"].get<int>(), 0);
    std::vector<json> states = run(finish(play, end), "player");
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[1]["screen"]["resultPicture"], "minigame_dialog_highscore.png");
    EXPECT_EQ(scenes(states.back()), (Stack{"StartScreen", "MiniGameScreen"}));
    EXPECT_EQ(highScore("player", 6), end["score"].get<int>());
}

TEST_F(CasualGamesProgram, ALockedWaxItemWonBySortingStaysOpenAfterARestart) {
    // Soap tool, then item 3 of its strip: locked on a fresh store.
    const std::string intoPicker =
        std::string(kIntoTheWaxStation) + tap(80, 950) + "wait 1\n" + tap(500, 80) + "wait 1\n";
    std::string play = playSorting(pickGame(intoPicker, 3), 50) + "wait 46\n";
    json end = look(play);
    ASSERT_EQ(end["dialog"], "gameOver");
    std::vector<json> states = run(finish(play, end), "player");
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(scenes(states.back()), (Stack{"StartScreen", "WaxSalonScreen"}));
    EXPECT_EQ(states.back()["globals"]["g_opendItems"][11 * 3 + 1], true); // soap item 3

    std::vector<json> again = run("wait 1\nstate\n", "player");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["globals"]["g_opendItems"][11 * 3 + 1], true);
    EXPECT_EQ(again[0]["globals"]["g_opendItems"][11 * 3 + 2], false); // item 4 stays locked
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_TRUE(store.getBool("OPENEDITEM111", false));
    EXPECT_GE(store.getInt("MINIGAMEHIGHSCORE2", 0), 50);
    store.close();
}

// The tap bot's reporting round is a coin round: it needs some sixty looks, and one round of it
// shows the win (4000), its dialogs, its high score and the coins it pays.
TEST_F(CasualGamesProgram, ABotWinsACoinRoundOfTapThatPaysItsCoinsAndTheyStayAfterARestart) {
    // The wax station's coin bar, then the coin screen's button 4 (the tap game).
    const std::string intoCoins = std::string(kIntoTheWaxStation) + tap(520, 1100) + "wait 1\n";
    json coins = look(intoCoins);
    ASSERT_EQ(coins["class"], "AddCoinScreen");
    ASSERT_GE(coins["coinButtons"].size(), 4u);
    std::string play = playTap(intoCoins + tapAt(coins["coinButtons"][3]) + "wait 1\n" + kPlayAndCountdown);
    json end = look(play);
    ASSERT_EQ(end["dialog"], "gameOver");
    ASSERT_GE(end["score"].get<int>(), 4000);
    std::vector<json> states = run(finish(play, end), "player");
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[states.size() - 2]["screen"]["resultPicture"], "minigame_dialog_success.png");
    EXPECT_EQ(scenes(states.back()), (Stack{"StartScreen", "WaxSalonScreen", "AddCoinScreen"}));
    const int paid = states.back()["globals"]["g_nCoin"].get<int>();
    EXPECT_GT(paid, 0);
    EXPECT_EQ(states.back()["screen"]["coin"], paid);

    std::vector<json> again = run("wait 1\nstate\n", "player");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["globals"]["g_nCoin"], paid);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_EQ(store.getInt("COIN", -1), paid);
    EXPECT_GE(store.getInt("MINIGAMEHIGHSCORE3", 0), 4000);
    store.close();
}

} // namespace
