#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct CommandShape {
    ScriptCommandKind kind;
    int numbers; // how many numbers follow
    const char* usage;
};

const std::map<std::string, CommandShape>& shapes() {
    static const std::map<std::string, CommandShape> table = {
        {"wait", {ScriptCommandKind::WAIT, 1, "wait S"}},
        {"frames", {ScriptCommandKind::FRAMES, 1, "frames N"}},
        {"tap", {ScriptCommandKind::TAP, 2, "tap X Y"}},
        {"press", {ScriptCommandKind::PRESS, 2, "press X Y"}},
        {"move", {ScriptCommandKind::MOVE, 2, "move X Y"}},
        {"release", {ScriptCommandKind::RELEASE, 2, "release X Y"}},
        {"drag", {ScriptCommandKind::DRAG, 5, "drag X1 Y1 X2 Y2 S"}},
        {"back", {ScriptCommandKind::BACK, 0, "back"}},
        {"background", {ScriptCommandKind::BACKGROUND, 0, "background"}},
        {"foreground", {ScriptCommandKind::FOREGROUND, 0, "foreground"}},
        {"tilt", {ScriptCommandKind::TILT, 1, "tilt X"}},
        {"shot", {ScriptCommandKind::SHOT, 0, "shot FILE"}},
        {"state", {ScriptCommandKind::STATE, 0, "state"}},
    };
    return table;
}

bool parseNumber(const std::string& text, double* out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// A shot is written below the output directory: a plain relative name, no way out of it.
bool isSafeShotName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

} // namespace

bool parseScript(const std::string& text, Script* script, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& message) {
        *error = "script:" + std::to_string(number) + ": " + message;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;)
            tokens.push_back(w);
        if (tokens.empty() || tokens[0][0] == '#') continue;

        auto found = shapes().find(tokens[0]);
        if (found == shapes().end()) return fail("unknown command \"" + tokens[0] + "\"");
        const CommandShape& shape = found->second;
        ScriptCommand command{shape.kind, number, {}, {}};

        if (shape.kind == ScriptCommandKind::SHOT) {
            if (tokens.size() != 2) return fail("expected \"shot FILE\"");
            if (!isSafeShotName(tokens[1]))
                return fail("shot FILE must be a relative name inside the output directory: \"" + tokens[1] +
                            "\"");
            command.file = tokens[1];
        } else {
            if (int(tokens.size()) - 1 != shape.numbers)
                return fail(std::string("expected \"") + shape.usage + "\"");
            for (size_t i = 1; i < tokens.size(); ++i) {
                double v = 0;
                if (!parseNumber(tokens[i], &v)) return fail("malformed number \"" + tokens[i] + "\"");
                command.numbers.push_back(v);
            }
            if (shape.kind == ScriptCommandKind::WAIT && command.numbers[0] < 0)
                return fail("wait needs a duration of 0 or more seconds");
            if (shape.kind == ScriptCommandKind::DRAG && command.numbers[4] < 0)
                return fail("drag needs a duration of 0 or more seconds");
            if (shape.kind == ScriptCommandKind::FRAMES) {
                double n = command.numbers[0];
                if (n < 0 || n != std::floor(n) || n > 1e7)
                    return fail("frames needs a whole number of frames from 0 to 10000000");
            }
        }
        script->commands.push_back(std::move(command));
    }
    return true;
}

bool loadScript(const std::string& path, Script* script, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "script:0: cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        *error = "script:0: cannot read \"" + path + "\"";
        return false;
    }
    return parseScript(text.str(), script, error);
}
