// SPDX-License-Identifier: MIT
// Scripts: one command a line, in design coordinates. The whole file is checked before anything
// runs, so a malformed line stops the program with "script:LINE: message" and nothing half done.
// Everything is bounded: the file's size, each duration, frame count and coordinate, and the
// game time of the whole script, so no script can exhaust memory or run for hours.
#pragma once

#include <string>
#include <vector>

enum class ScriptCommandKind {
    WAIT,
    FRAMES,
    TAP,
    PRESS,
    MOVE,
    RELEASE,
    DRAG,
    BACK,
    BACKGROUND,
    FOREGROUND,
    TILT,
    SHOT,
    STATE
};

struct ScriptCommand {
    ScriptCommandKind kind;
    int line = 0;
    std::vector<double> numbers; // the command's numbers, in order
    std::string file;            // shot
};

inline constexpr size_t MAX_SCRIPT_BYTES = 1 << 20;
inline constexpr double MAX_SCRIPT_SECONDS = 3600;  // game time of the whole script
inline constexpr double MAX_COMMAND_SECONDS = 600;  // one wait or drag
inline constexpr int MAX_COMMAND_FRAMES = 600 * 60; // one frames command: the same 600 s
inline constexpr double MAX_COORDINATE = 100000;    // |X| and |Y|, design points
inline constexpr double MAX_TILT = 100;             // |X| of tilt

struct Script {
    std::vector<ScriptCommand> commands;
};

// Parses the text; on the first bad line returns false with *error = "script:LINE: message".
// A leading UTF-8 byte-order mark is skipped; bytes that are not printable ASCII are shown
// escaped (\xNN) in messages.
bool parseScript(const std::string& text, Script* script, std::string* error);
// Reads and parses a file; a missing, unreadable or oversized file, or a directory, is an error
// on line 0.
bool loadScript(const std::string& path, Script* script, std::string* error);
