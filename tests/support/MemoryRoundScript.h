// SPDX-License-Identifier: MIT
// Scripts that win a memory round in the real program. A script cannot branch, so each helper
// runs the program up to the point where it must look (the picker's buttons, the dealt cards)
// through `look`, reads `state`, and returns the script that plays on from there with what it
// learnt: with the same seed the game deals the same cards.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace salontest {

// Runs the program from the start with a script (ending in `state`) and gives its states.
using LookAhead = std::function<std::vector<nlohmann::json>(const std::string& script)>;

std::string tapLine(double x, double y);

// From a script that ends on the mini-game picker: the taps into a memory round that has begun
// play (the picker's button 2 where the picker says it is, Play, the countdown).
std::string pickMemoryGame(const LookAhead& look, const std::string& intoPicker);

// From a script that ends in a memory round at play: every pair found, one move each, then OK
// and Done of the result dialog. Returns the whole script, or "" (with a test failure).
std::string playMemoryPerfectly(const LookAhead& look, const std::string& intoPlay);

} // namespace salontest
