// SPDX-License-Identifier: MIT
#include "MemoryRoundScript.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace salontest {

using nlohmann::json;

// Turns what one run of the program shows into script text for the next. Both planners append
// `state` to the script they are given, run it through look, and write taps at the positions found
// in the last state; no states at all gives an empty script. pickMemoryGame returns only the
// continuation, so its caller puts intoPicker in front, while the other planner's result already
// contains intoPlay.
std::string tapLine(double x, double y) {
    std::ostringstream out;
    out << "tap " << x << " " << y << "\n";
    return out.str();
}

namespace {
std::string tapAt(const json& x, const json& y) {
    return tapLine(x.get<double>(), y.get<double>());
}
} // namespace

std::string pickMemoryGame(const LookAhead& look, const std::string& intoPicker) {
    std::vector<json> states = look(intoPicker + "state\n");
    if (states.empty()) return "";
    const json& screen = states.back()["screen"];
    EXPECT_EQ(screen["class"], "MiniGameScreen");
    const json& button = screen["buttons"][1];
    EXPECT_EQ(button["number"], 2);
    return tapAt(button["x"], button["y"]) + "wait 1\n" + tapLine(720, 1225) + "wait 1\nwait 5.2\n";
}

std::string playMemoryPerfectly(const LookAhead& look, const std::string& intoPlay) {
    std::vector<json> states = look(intoPlay + "state\n");
    if (states.empty()) return "";
    const json& screen = states.back()["screen"];
    EXPECT_EQ(screen["class"], "MGMatchCardScreen");
    EXPECT_EQ(screen["phase"], "playing");
    std::map<int, std::vector<json>> byFace;
    for (const json& card : screen["cards"])
        byFace[card["face"].get<int>()].push_back(card);
    std::string moves;
    for (auto& [face, pair] : byFace) {
        EXPECT_EQ(pair.size(), 2u) << "face " << face;
        for (const json& card : pair)
            moves += tapAt(card["x"], card["y"]);
        // Both cards of a face are tapped in a row, and the wait outlasts the 0.61 s the game
        // takes to judge them.
        moves += "wait 0.7\n";
    }
    const json& ok = screen["okButton"];
    const json& done = screen["doneButton"];
    return intoPlay + moves + "wait 0.5\n" + tapAt(ok["x"], ok["y"]) + "wait 1\n" +
           tapAt(done["x"], done["y"]) + "wait 1\n";
}

} // namespace salontest
