// SPDX-License-Identifier: MIT
// Runs a parsed script against a driver. `state` lines go to the given stream, shots below the
// output directory.
#pragma once

#include "GameDriver.h"
#include "Script.h"

#include <ostream>
#include <string>

// Returns the exit status: 0 when every command ran (or the game ended itself on the way),
// 1 when a shot could not be written (the message names the line).
int runScript(const Script& script, GameDriver& driver, const std::string& outDir, std::ostream& stateOut,
              std::ostream& errors);
