// Scripts: one command a line, in design coordinates. The whole file is checked before anything
// runs, so a malformed line stops the program with "script:LINE: message" and nothing half done.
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

struct Script {
    std::vector<ScriptCommand> commands;
};

// Parses the text; on the first bad line returns false with *error = "script:LINE: message".
bool parseScript(const std::string& text, Script* script, std::string* error);
// Reads and parses a file; a missing or unreadable file is an error on line 0.
bool loadScript(const std::string& path, Script* script, std::string* error);
