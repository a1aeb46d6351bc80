// SPDX-License-Identifier: MIT
#include "ScriptStream.h"

#include "Script.h"
#include "ScriptRunner.h"
#include "engine/Base.h"

namespace {

// One line without its end; false at the end of the input. Reading stops as soon as a line passes
// the limit (*tooLong says so): an input without line ends, such as /dev/zero, is refused at once
// instead of being read for ever.
bool readLine(std::istream& in, std::string* line, bool* tooLong) {
    line->clear();
    *tooLong = false;
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        if (line->size() == kMaxScriptLine) {
            *tooLong = true;
            return true;
        }
        line->push_back(char(c));
    }
    return any;
}

} // namespace

int runScriptStream(std::istream& in, GameDriver& driver, const std::string& outDir, std::ostream& stateOut,
                    std::ostream& errors) {
    std::string line;
    bool tooLong = false;
    for (int number = 1; readLine(in, &line, &tooLong); ++number) {
        if (driver.finished()) {
            engine::log("script: the game ended before line %d; the rest of the input is ignored", number);
            return 0;
        }
        const std::string where = "script:" + std::to_string(number) + ": ";
        if (tooLong) {
            errors << where << "line longer than " << kMaxScriptLine << " characters" << std::endl;
            return 2;
        }
        Script one;
        std::string error;
        if (!parseScript(line, &one, &error)) {
            // The parser counts from the line it was given; the stream's count is ours.
            const std::string prefix = "script:1: ";
            errors << where << (error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error)
                   << std::endl;
            return 2;
        }
        for (ScriptCommand& c : one.commands)
            c.line = number;
        if (int status = runScript(one, driver, outDir, stateOut, errors); status != 0) return status;
        stateOut.flush();
    }
    return 0;
}
