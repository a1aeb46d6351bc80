// SPDX-License-Identifier: MIT
// The action mini-games played through `salon --script -` as a bot plays them: it reads `state`,
// decides, and sends the next command. The brick breaker clears map 0's wall in a coin round,
// the flappy bird keeps flying past its 25 s with the items it catches, and the jump character
// climbs from block to block; each round then ends with its dialogs and its high score.
#include "support/InteractiveProgram.h"
#include "support/ProgramTest.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;
using salontest::InteractiveProgram;
using salontest::kIntoTheWaxStation;
using salontest::scenes;
using salontest::scriptNumber;
using Stack = std::vector<std::string>;

namespace {

// The command carries its own newline, so taps can be joined with "wait" and "frames" lines into
// one send; the tests then call state() to see what the whole batch did.
std::string tap(double x, double y) {
    return "tap " + scriptNumber(x) + " " + scriptNumber(y) + "\n";
}

// A missing key throws here and fails the test, whereas operator[] on a const json needs the key
// to exist. Whole-number values convert to double as well.
double at(const json& j, const char* key) {
    return j.at(key).get<double>();
}

class ActionGamesProgram : public salontest::ProgramTest {
protected:
    ActionGamesProgram() : ProgramTest("salon-action-e2e") {}

    // `data` names both the data directory and the .err file, so runs that must not see each
    // other's saved data need different names. The out directory is the same for every run in a
    // test.
    std::unique_ptr<InteractiveProgram> start(int seed, const std::string& data) {
        return std::make_unique<InteractiveProgram>(
            std::vector<std::string>{"--frame", "80x128", "--seed", std::to_string(seed), "--data-dir",
                                     (dir / data).string(), "--out", (dir / "out").string()},
            (dir / (data + ".err")).string());
    }

    // From the title through the picker to game `number`'s tip screen, then Play.
    static void intoPracticeRound(InteractiveProgram& game, int number) {
        // A failed ASSERT leaves only this helper and the calling test carries on, which is why
        // the flappy and jump tests check the screen's class again afterwards.
        game.send("wait 1\n" + tap(204, 1159) + "wait 1\n");
        json picker = game.state();
        ASSERT_EQ(picker["screen"]["class"], "MiniGameScreen");
        // Games are numbered from 1 and the array from 0, so game 6 is buttons[5]; the next check
        // catches a picker listed in another order.
        const json& button = picker["screen"]["buttons"][size_t(number - 1)];
        ASSERT_EQ(button["number"], number);
        game.send(tap(at(button, "x"), at(button, "y")) + "wait 1\n" + tap(720, 1225) + "wait 1\n");
    }

    // OK on the game-over picture and the result dialog as it shows; returns that state.
    static json toResult(InteractiveProgram& game, const json& over) {
        // The button's place is read from the state passed in, so that state must be one taken
        // once the round is over.
        const json& ok = over["screen"]["okButton"];
        game.send("wait 0.5\n" + tap(at(ok, "x"), at(ok, "y")) + "wait 1\n");
        return game.state();
    }
};

// Where the ball will cross the paddle's window, folding its path at the side walls.
double landingX(const json& ball) {
    const double x = at(ball, "x"), y = at(ball, "y");
    const double vx = at(ball, "xSpeed"), vy = at(ball, "ySpeed");
    // A ball that isn't falling has no crossing ahead, so its present x stands in for one. This
    // also keeps zero out of the division below.
    if (vy >= 0) return x;
    double t = (y - 140) / -vy;
    double p = x + vx * t;
    const double lo = 92, hi = 708, span = hi - lo;
    // The path is unfolded past the walls and then mirrored back, with a period of two spans. From
    // x 600, y 640 at speed (3, -5), t is 100 and p is 900; m is 808, past the span of 616, so the
    // result is 92 + 1232 - 808 = 516, just as far inside the wall at 708 as p lies beyond it.
    double m = std::fmod(p - lo, 2 * span);
    // fmod keeps the sign of a negative operand: p = 0 gives -92, which becomes 1140 and folds to
    // 184, the mirror of 0 in the wall at 92.
    if (m < 0) m += 2 * span;
    return lo + (m <= span ? m : 2 * span - m);
}

} // namespace

TEST_F(ActionGamesProgram, TheBrickBreakerBotClearsMapZerosWallInACoinRound) {
    // A coin round: the wax station's coin bar, coin button 8, Play. The seed decides the map;
    // the first seed that deals map 0 is played.
    std::unique_ptr<InteractiveProgram> game;
    json s;
    int seed = 0;
    for (int tried = 1; tried <= 20 && seed == 0; ++tried) {
        // Assigning `game` drops the program of the previous try, so after the loop it still holds
        // the one that dealt map 0. Each try has its own data directory, so no try starts from
        // another's saved data.
        game = start(tried, "coin" + std::to_string(tried));
        game->send(std::string(kIntoTheWaxStation) + tap(520, 1100) + "wait 1\n" + tap(400, 90) + "wait 1\n" +
                   tap(720, 1225) + "wait 1\n");
        s = game->state();
        ASSERT_EQ(s["screen"]["class"], "MGDxBallScreen") << s.dump().substr(0, 400);
        if (s["screen"]["map"] == 0) seed = tried;
    }
    ASSERT_NE(seed, 0) << "no seed from 1 to 20 dealt map 0";
    ASSERT_GE(s["screen"]["bricks"].size(), 30u) << "map 0's wall, the ball on its way up";
    EXPECT_TRUE(s["screen"]["reporting"].get<bool>());

    // The test keeps its own record of where the finger is; each press, release and move sent
    // below must be matched here or the next drag starts from a wrong place.
    double finger = 400;
    game->send("press 400 300\n");
    for (int step = 0; step < 40000 && s["screen"]["phase"] == "playing"; ++step) {
        const json& screen = s["screen"];
        // This points into `s`, so it is good only until `s` is read again at the end of the step.
        const json* urgent = nullptr;
        for (const json& ball : screen["balls"]) {
            if (ball["ySpeed"].get<int>() >= 0) continue;
            // Among the falling balls the lowest one comes first, having the least height left
            // before the paddle.
            if (!urgent || at(ball, "y") < at(*urgent, "y")) urgent = &ball;
        }
        // With no ball falling the paddle follows the first one, for which landingX gives its
        // current x.
        if (!urgent && !screen["balls"].empty()) urgent = &screen["balls"][0];
        std::string commands;
        if (!screen["rocket"].is_null() && screen["rocket"]["resting"].get<bool>()) {
            // The dragging finger is lifted before the rocket is tapped, then pressed again at
            // 400, so `finger` has to go back to 400 too.
            commands += "release " + scriptNumber(finger) + " 300\n" + tap(at(screen["rocket"], "x"), 177) +
                        "press 400 300\n";
            finger = 400;
        }
        if (urgent) {
            const double target = std::clamp(landingX(*urgent), 160.0, 640.0);
            // The drag is relative: the finger moves by the distance the paddle still has to go.
            // With the finger at 400, the paddle at 300 and a target of 500, it goes to 600.
            double next = finger + (target - at(screen["paddle"], "centreX"));
            // A finger about to leave the 800-wide screen is lifted and set down at 400 to gain
            // room. From 700, the same 200 to the right would end at 900; after the new press it
            // ends at 600.
            if (next < 0 || next > 800) {
                commands += "release " + scriptNumber(finger) + " 300\npress 400 300\n";
                finger = 400;
                next = finger + (target - at(screen["paddle"], "centreX"));
            }
            finger = next;
            commands += "move " + scriptNumber(finger) + " 300\n";
        }
        game->send(commands + "frames 2\n");
        s = game->state();
        ASSERT_FALSE(s.is_null()) << "the program went away";
    }
    ASSERT_EQ(s["screen"]["phase"], "over")
        << "still playing with " << s["screen"]["bricks"].size() << " bricks";
    EXPECT_TRUE(s["screen"]["bricks"].empty()) << "the wall was cleared";
    EXPECT_EQ(s["screen"]["score"], 35);
    game->send("release " + scriptNumber(finger) + " 300\n");
    json result = toResult(*game, s);
    EXPECT_EQ(result["screen"]["dialog"], "result");
    EXPECT_EQ(result["screen"]["resultPicture"], "minigame_dialog_success.png");
    // High scores are indexed from 0, so game 8 is entry 7; likewise game 6 is entry 5 and game 5
    // entry 4 in the tests below.
    EXPECT_EQ(result["globals"]["g_HighScore"][7], 35);
    game->send(tap(at(result["screen"]["doneButton"], "x"), at(result["screen"]["doneButton"], "y")) +
               "wait 1\n");
    json back = game->state();
    EXPECT_EQ(scenes(back), (Stack{"StartScreen", "WaxSalonScreen", "AddCoinScreen"}))
        << "won: back to the coins";
    EXPECT_EQ(game->finish(), 0);
}

TEST_F(ActionGamesProgram, TheFlappyBotFliesPastTwentyFiveSecondsWithItsItems) {
    std::unique_ptr<InteractiveProgram> game =
        start(1, "flappy"); // the bot dodges well enough on most seeds, not all
    intoPracticeRound(*game, 6);
    json s = game->state();
    ASSERT_EQ(s["screen"]["class"], "MGFlappyScreen");
    EXPECT_TRUE(s["screen"]["hint"].get<bool>());
    game->send(tap(400, 640)); // starts the round, lifts nothing
    s = game->state();
    ASSERT_TRUE(s["screen"]["started"].get<bool>());

    int frames = 0, caught = 0, lastTime = s["screen"]["timeLeft"].get<int>();
    // Counted at 60 frames a second: 1620 frames of steering, which outlast the check at 1500.
    const int flight = 27 * 60;
    while (s["screen"]["phase"] == "playing" && frames < 200 * 60) {
        const json& screen = s["screen"];
        const json& bird = screen["bird"];
        const double y = at(bird, "centreY");
        std::string commands;
        if (frames < flight) {
            double target = 600;
            double nearest = 1e9;
            for (const json& item : screen["items"]) {
                const double ix = at(item, "centreX"), iy = at(item, "centreY");
                const bool good = item["kind"] == "heart" || item["kind"] == "yellow";
                if (good && ix > 340 && ix < nearest) {
                    nearest = ix;
                    target = std::clamp(iy, 200.0, 950.0);
                }
            }
            // A bad item within 200 of the target's height moves the target 330 to its other side:
            // with the target at 600, an item at 700 gives 370 and one at 500 gives 830. Each item
            // is judged against the target as the earlier ones left it.
            for (const json& item : screen["items"]) {
                const double ix = at(item, "centreX"), iy = at(item, "centreY");
                const bool bad = item["kind"] == "lightning" || item["kind"] == "black";
                if (bad && ix > 250 && ix < 800 && std::fabs(iy - target) < 200)
                    target = std::clamp(iy > 575 ? iy - 330 : iy + 330, 200.0, 980.0);
            }
            // Lightning on its way wins over everything: the height farthest from all of it
            // (the nearest such height when several are as far).
            std::vector<double> strikes;
            for (const json& item : screen["items"]) {
                const double ix = at(item, "centreX");
                if (item["kind"] == "lightning" && ix > 250 && ix < 780)
                    strikes.push_back(at(item, "centreY"));
            }
            if (!strikes.empty()) {
                double best = -1;
                for (double c = 180; c <= 960; c += 20) {
                    double clearance = 1e9;
                    for (double iy : strikes)
                        clearance = std::min(clearance, std::fabs(c - iy));
                    clearance = std::min(clearance, 200.0); // far enough is far enough
                    // The cap makes all heights at least 200 away equal, and the tie goes to the
                    // one nearest the bird. With one strike at 600 and the bird at 500, the choice
                    // is 400. The first height is always taken, since `best` starts below any
                    // clearance.
                    if (clearance > best || (clearance == best && std::fabs(c - y) < std::fabs(target - y))) {
                        best = clearance;
                        target = c;
                    }
                }
            }
            const bool lift = y < target - 20;
            // A bird still faster than 0.5 is not tapped again, so lifts don't pile up over
            // successive steps.
            if (lift && at(bird, "velocity") <= 0.5) commands += "tap 400 640\n";
        } // after the flight the bot lets go and the bird falls out of play
        game->send(commands + "frames 2\n");
        // A tap is counted as two frames more, so a step adds 2 or 4. That is why the window of
        // four frames below can't be stepped over.
        frames += 2 + (commands.empty() ? 0 : 2);
        s = game->state();
        ASSERT_FALSE(s.is_null()) << "the program went away";
        const int now = s["screen"]["timeLeft"].get<int>();
        // A catch is seen only as the clock going up between two reads, so two catches in one step
        // count once.
        if (now > lastTime) ++caught;
        lastTime = now;
        if (frames >= 25 * 60 && frames < 25 * 60 + 4) {
            EXPECT_EQ(s["screen"]["phase"], "playing") << "the items kept the clock going past 25 s";
        }
    }
    EXPECT_GT(caught, 0);
    EXPECT_GT(frames, 25 * 60) << "crashed " << s["screen"]["crashed"] << ", time left "
                               << s["screen"]["timeLeft"];
    ASSERT_EQ(s["screen"]["phase"], "over");
    const int score = s["screen"]["score"].get<int>();
    EXPECT_GT(score, 250);
    json result = toResult(*game, s);
    EXPECT_EQ(result["screen"]["dialog"], "result");
    EXPECT_EQ(result["globals"]["g_HighScore"][5], score);
    game->send(tap(at(result["screen"]["doneButton"], "x"), at(result["screen"]["doneButton"], "y")) +
               "wait 1\n");
    EXPECT_EQ(scenes(game->state()), (Stack{"StartScreen", "MiniGameScreen"}));
    EXPECT_EQ(game->finish(), 0);
}

TEST_F(ActionGamesProgram, TheJumpBotClimbsFromBlockToBlock) {
    std::unique_ptr<InteractiveProgram> game = start(3, "jump");
    intoPracticeRound(*game, 5);
    json s = game->state();
    ASSERT_EQ(s["screen"]["class"], "MGJumpScreen");
    game->send(tap(400, 640));
    s = game->state();
    ASSERT_EQ(s["screen"]["phase"], "playing");

    int frames = 0;
    const int climb = 40 * 60;
    while (s["screen"]["phase"] == "playing" && frames < 120 * 60) {
        const json& screen = s["screen"];
        const double cx = at(screen["character"], "centreX");
        double tilt = 0;
        if (frames < climb && screen["scrolling"].get<bool>()) {
            // Steer for the nearest block below, where the fall will meet it.
            const json* best = nullptr;
            double bestDy = 1e9;
            for (const json& block : screen["blocks"]) {
                const double bx = at(block, "x"), by = at(block, "y");
                if (bx < 20 || bx > 780 || by > 640) continue;
                // Measured from the fixed height 600, not from the character. Blocks up to 640
                // pass, so dy can be as low as -40, and the smallest dy means the highest block
                // let through.
                const double dy = 600 - by;
                if (dy < bestDy) {
                    bestDy = dy;
                    best = &block;
                }
            }
            // The tilt grows with the sideways distance: a block 60 to the right gives 0.4, and
            // from 135 on it stays at 0.9.
            if (best) tilt = std::clamp((at(*best, "x") - cx) / 150.0, -0.9, 0.9);
        }
        // The tilt is sent at every step, zero included, so once the climb is over the character
        // is no longer steered.
        game->send("tilt " + scriptNumber(tilt) + "\nframes 2\n");
        frames += 2;
        s = game->state();
        ASSERT_FALSE(s.is_null()) << "the program went away";
    }
    ASSERT_EQ(s["screen"]["phase"], "over");
    const int score = s["screen"]["score"].get<int>();
    EXPECT_GT(score, 150) << "a bounce is worth about 18 points";
    json result = toResult(*game, s);
    EXPECT_EQ(result["globals"]["g_HighScore"][4], score);
    game->send(tap(at(result["screen"]["doneButton"], "x"), at(result["screen"]["doneButton"], "y")) +
               "wait 1\n");
    EXPECT_EQ(scenes(game->state()), (Stack{"StartScreen", "MiniGameScreen"}));
    EXPECT_EQ(game->finish(), 0);
}

TEST_F(ActionGamesProgram, TheSameSeedAndCommandsGiveTheSameStateTwice) {
    std::string lines[2];
    for (std::string& line : lines) {
        // The pointer difference is 0 or 1, giving "same0" and "same1": the second run must not
        // start from data the first one saved.
        std::unique_ptr<InteractiveProgram> game = start(9, "same" + std::to_string(&line - lines));
        intoPracticeRound(*game, 6);
        game->send(tap(400, 640) + "frames 90\n" + tap(400, 640) + "frames 200\n");
        line = game->state()["screen"].dump();
        EXPECT_EQ(game->finish(), 0);
    }
    EXPECT_EQ(lines[0], lines[1]);
}

TEST_F(ActionGamesProgram, AMalformedStreamedLineStopsTheRunNamingItsLine) {
    InteractiveProgram game({"--data-dir", (dir / "bad").string()}, (dir / "bad.err").string());
    EXPECT_FALSE(game.state().is_null());
    game.send("tap 1\n");
    EXPECT_EQ(game.finish(), 2);
    EXPECT_NE(salontest::readAll(dir / "bad.err").find("script:2: expected \"tap X Y\""), std::string::npos);
}
