// SPDX-License-Identifier: MIT
// The sorting, odd-one-out, tap and fishing games played with the real program by a bot that
// looks at `state` as a player looks at the screen: the program reads its commands as they come
// (`--script -`), so the bot sends a `state`, reads the line, decides its next moves and sends
// them, all in one run.
#include "engine/Settings.h"
#include "support/InteractiveProgram.h"
#include "support/ProgramTest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using salontest::InteractiveProgram;
using salontest::kIntoTheWaxStation;
using salontest::scriptNumber;

namespace {

using nlohmann::json;
using salontest::scenes;
using Stack = std::vector<std::string>;

std::string tap(double x, double y) {
    return "tap " + scriptNumber(x) + " " + scriptNumber(y) + "\n";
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

    // salon --headless --script - on data directory `data`.
    void start(const std::string& data = "player") {
        game = std::make_unique<InteractiveProgram>(
            std::vector<std::string>{"--frame", "80x128", "--seed", "7", "--data-dir", (dir / data).string(),
                                     "--out", (dir / "out").string()},
            (dir / (data + ".err")).string());
    }

    // What the screen shows now.
    json look() { return game->state()["screen"]; }

    // Ends the run; the program must have ended well.
    void stop() {
        EXPECT_EQ(game->finish(), 0) << salontest::readAll(dir / "player.err");
        game.reset();
    }

    // From the picker: game `number`'s button, where the picker says it is, Play and the countdown.
    void pickGame(int number) {
        json picker = look();
        ASSERT_EQ(picker["class"], "MiniGameScreen");
        ASSERT_GE(picker["buttons"].size(), size_t(number));
        if (picker["buttons"][number - 1]["y"].get<double>() < 200) {
            // Below the bottom of the list as it opens: scroll it up first, as a player does.
            game->send("drag 400 400 400 900 0.5\nwait 1\n");
            picker = look();
        }
        const json& button = picker["buttons"][number - 1];
        ASSERT_EQ(button["number"], number);
        game->send(tapAt(button) + "wait 1\n" + kPlayAndCountdown);
    }

    // Throws every object in the column to the side of its box, four at a time, until `goal`.
    void playSorting(int goal) {
        for (int look_ = 0; look_ < 40; ++look_) {
            json s = look();
            ASSERT_EQ(s["class"], "MGSortScreen");
            if (s["phase"] != "playing" || s["score"].get<int>() >= goal) break;
            std::string moves;
            for (const json& object : s["column"]) {
                std::string side;
                for (const json& box : s["boxes"])
                    if (box["kind"] == object["kind"] && box["shown"] == true) side = box["side"];
                EXPECT_FALSE(side.empty()) << "an object with no box shown for it";
                double x =
                    side == "left" ? s["throwLeftX"].get<double>() - 50 : s["throwRightX"].get<double>() + 50;
                moves +=
                    "press 400 500\nmove " + scriptNumber(x) + " 500\nrelease " + scriptNumber(x) + " 500\n";
            }
            game->send(moves + "wait 0.35\n");
        }
    }

    // Taps the cell the grid marks as the odd one, one grid at a time, until `goal`.
    void playOddOneOut(int goal) {
        for (int look_ = 0; look_ < 40; ++look_) {
            json s = look();
            ASSERT_EQ(s["class"], "MGSpecialOneScreen");
            if (s["phase"] != "playing" || s["score"].get<int>() >= goal) break;
            std::string moves;
            for (const json& cell : s["grid"]["cells"])
                if (cell["odd"] == true) moves += tapAt(cell);
            game->send(moves + "wait 1.05\n");
        }
    }

    // Each second: taps every thing that is up except bombs (a locked one twice), then waits for
    // the next second's things. Plays until the round is over.
    void playTap() {
        for (int look_ = 0; look_ < 90; ++look_) {
            json s = look();
            ASSERT_EQ(s["class"], "MGTapScreen");
            if (s["phase"] != "playing") break;
            int frames = 60;
            std::string moves;
            for (const json& tube : s["tubes"]) {
                if (tube["tappable"] != true || tube["kind"] == "bomb") continue;
                int taps = tube["kind"] == "locked" ? 2 : 1;
                for (int t = 0; t < taps; ++t) {
                    moves += tapAt(tube);
                    frames -= 2;
                }
            }
            game->send(moves + "frames " + std::to_string(std::max(frames, 1)) + "\n");
        }
    }

    // The round over, OK on the game-over picture (once its dialog takes touches), then Done, where
    // the screen says they are: the states of the game-over picture, the result dialog and the
    // screen it went back to.
    std::vector<json> finish() {
        std::vector<json> states{game->state()};
        game->send("wait 0.5\n" + tapAt(states[0]["screen"]["okButton"]) + "wait 1\n");
        states.push_back(game->state());
        game->send(tapAt(states[1]["screen"]["doneButton"]) + "wait 1\n");
        states.push_back(game->state());
        return states;
    }

    int highScore(const std::string& data, int index) {
        engine::SettingsStore& store = engine::SettingsStore::instance();
        EXPECT_TRUE(store.open((dir / data).string()));
        int value = store.getInt("MINIGAMEHIGHSCORE" + std::to_string(index), -1);
        store.close();
        return value;
    }

    // A won unlock round's three states: over, result, and the hall selection it went back to.
    void expectWonUnlockRound(const std::vector<json>& states, int score, int index) {
        ASSERT_EQ(states.size(), 3u);
        const json& over = states[0]["screen"];
        const json& result = states[1]["screen"];
        EXPECT_EQ(over["dialog"], "gameOver");
        EXPECT_GE(over["score"].get<int>(), score);
        EXPECT_EQ(result["dialog"], "result");
        EXPECT_EQ(result["resultPicture"], "minigame_dialog_success.png");
        EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "HallSelectionScreen"}));
        EXPECT_EQ(states[2]["globals"]["g_openedHall"][1], true);
        stop();
        EXPECT_EQ(highScore("player", index), over["score"].get<int>());
    }

    std::unique_ptr<InteractiveProgram> game;
};

TEST_F(CasualGamesProgram, ABotWinsAnUnlockRoundOfSortingByLookingAtTheColumn) {
    start();
    game->send(kIntoUnlockPicker);
    pickGame(3);
    playSorting(50);
    game->send("wait 46\n");
    expectWonUnlockRound(finish(), 50, 2);
}

TEST_F(CasualGamesProgram, ABotWinsAnUnlockRoundOfOddOneOutByFindingTheOddCell) {
    start();
    game->send(kIntoUnlockPicker);
    pickGame(1);
    playOddOneOut(20);
    game->send("wait 46\n");
    expectWonUnlockRound(finish(), 20, 0);
}

TEST_F(CasualGamesProgram, ABotScoresInFishingByCastingWhenTheLineIsBack) {
    start();
    game->send("wait 1\ntap 204 1159\nwait 1\n"); // practice, from the title
    pickGame(7);
    // Taps while the line is out do nothing, so the bot may tap every half second: each one
    // casts as soon as the line is back.
    for (int i = 0; i < 100; ++i)
        game->send("tap 600 700\nwait 0.5\n");
    std::vector<json> states = finish();
    const json& end = states[0]["screen"];
    ASSERT_EQ(end["class"], "MGFishScreen");
    ASSERT_EQ(end["dialog"], "gameOver");
    EXPECT_GT(end["score"].get<int>(), 0);
    EXPECT_EQ(states[1]["screen"]["resultPicture"], "minigame_dialog_highscore.png");
    EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "MiniGameScreen"}));
    stop();
    EXPECT_EQ(highScore("player", 6), end["score"].get<int>());
}

TEST_F(CasualGamesProgram, ALockedWaxItemWonBySortingStaysOpenAfterARestart) {
    // Soap tool, then item 3 of its strip: locked on a fresh store.
    start();
    game->send(std::string(kIntoTheWaxStation) + tap(80, 950) + "wait 1\n" + tap(500, 80) + "wait 1\n");
    pickGame(3);
    playSorting(50);
    game->send("wait 46\n");
    std::vector<json> states = finish();
    ASSERT_EQ(states[0]["screen"]["dialog"], "gameOver");
    EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "WaxSalonScreen"}));
    EXPECT_EQ(states[2]["globals"]["g_opendItems"][11 * 3 + 1], true); // soap item 3
    stop();

    start();
    game->send("wait 1\n");
    json again = game->state();
    EXPECT_EQ(again["globals"]["g_opendItems"][11 * 3 + 1], true);
    EXPECT_EQ(again["globals"]["g_opendItems"][11 * 3 + 2], false); // item 4 stays locked
    stop();
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_TRUE(store.getBool("OPENEDITEM111", false));
    EXPECT_GE(store.getInt("MINIGAMEHIGHSCORE2", 0), 50);
    store.close();
}

// The tap bot's reporting round is a coin round: one round of it shows the win (4000), its
// dialogs, its high score and the coins it pays.
TEST_F(CasualGamesProgram, ABotWinsACoinRoundOfTapThatPaysItsCoinsAndTheyStayAfterARestart) {
    // The wax station's coin bar, then the coin screen's button 4 (the tap game).
    start();
    game->send(std::string(kIntoTheWaxStation) + tap(520, 1100) + "wait 1\n");
    json coins = look();
    ASSERT_EQ(coins["class"], "AddCoinScreen");
    ASSERT_GE(coins["coinButtons"].size(), 4u);
    game->send(tapAt(coins["coinButtons"][3]) + "wait 1\n" + kPlayAndCountdown);
    playTap();
    std::vector<json> states = finish();
    ASSERT_EQ(states[0]["screen"]["dialog"], "gameOver");
    ASSERT_GE(states[0]["screen"]["score"].get<int>(), 4000);
    EXPECT_EQ(states[1]["screen"]["resultPicture"], "minigame_dialog_success.png");
    EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "WaxSalonScreen", "AddCoinScreen"}));
    const int paid = states[2]["globals"]["g_nCoin"].get<int>();
    EXPECT_GT(paid, 0);
    EXPECT_EQ(states[2]["screen"]["coin"], paid);
    stop();

    start();
    game->send("wait 1\n");
    EXPECT_EQ(game->state()["globals"]["g_nCoin"], paid);
    stop();
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_EQ(store.getInt("COIN", -1), paid);
    EXPECT_GE(store.getInt("MINIGAMEHIGHSCORE3", 0), 4000);
    store.close();
}

} // namespace
