// SPDX-License-Identifier: MIT
// Scripts read as they arrive (`--script -`): each line is checked and run before the next is
// read, and every `state` line is flushed at once, so that an outside program can play
// adaptively: read `state`, decide, send the next command.
#pragma once

#include "GameDriver.h"

#include <istream>
#include <ostream>
#include <string>

// The longest line accepted; a longer one is an error (and is not kept in memory).
inline constexpr size_t kMaxScriptLine = 4096;

// Runs commands from `in` until its end or until the game ends. Returns 0 then; 1 when a shot
// could not be written; 2 on a malformed line ("script:LINE: message" on `errors`), which stops
// the run: the commands before it have run, nothing after it does.
int runScriptStream(std::istream& in, GameDriver& driver, const std::string& outDir, std::ostream& stateOut,
                    std::ostream& errors);
