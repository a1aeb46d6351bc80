// SPDX-License-Identifier: MIT
#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// Text from the script as a message can show it: printable ASCII as it is, every other byte as
// \xNN, and long words cut short.
std::string printable(const std::string& text) {
    constexpr size_t kShown = 40;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (text.size() > kShown) out += "...";
    return out;
}

std::string shown(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// Game time a command takes, in frames of 1/60 s (a tap or a move takes a frame).
double framesOf(const ScriptCommand& c) {
    switch (c.kind) {
    case ScriptCommandKind::WAIT:
        return std::ceil(c.numbers[0] * 60.0);
    case ScriptCommandKind::FRAMES:
        return c.numbers[0];
    case ScriptCommandKind::DRAG:
        return std::ceil(c.numbers[4] * 60.0) + 2;
    case ScriptCommandKind::TAP:
        return 2;
    case ScriptCommandKind::STATE:
    case ScriptCommandKind::SHOT:
        return 0;
    default:
        return 1;
    }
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
    constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.compare(0, 3, kByteOrderMark) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    double totalFrames = 0;
    auto fail = [&](const std::string& message) {
        *error = "script:" + std::to_string(number) + ": " + message;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A NUL ends the text every C function sees: "tap 100 200\0junk" would run as a tap and a
        // name would be cut short after its check. No command holds one.
        if (const size_t nul = line.find('\0'); nul != std::string::npos)
            return fail("a NUL byte at column " + std::to_string(nul + 1));
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;)
            tokens.push_back(w);
        if (tokens.empty() || tokens[0][0] == '#') continue;

        auto found = shapes().find(tokens[0]);
        if (found == shapes().end()) return fail("unknown command \"" + printable(tokens[0]) + "\"");
        const CommandShape& shape = found->second;
        ScriptCommand command{shape.kind, number, {}, {}};

        if (shape.kind == ScriptCommandKind::SHOT) {
            if (tokens.size() != 2) return fail("expected \"shot FILE\"");
            if (!isSafeShotName(tokens[1]))
                return fail("shot FILE must be a relative name inside the output directory: \"" +
                            printable(tokens[1]) + "\"");
            command.file = tokens[1];
        } else {
            if (int(tokens.size()) - 1 != shape.numbers)
                return fail(std::string("expected \"") + shape.usage + "\"");
            for (size_t i = 1; i < tokens.size(); ++i) {
                double v = 0;
                if (!parseNumber(tokens[i], &v))
                    return fail("malformed number \"" + printable(tokens[i]) + "\"");
                command.numbers.push_back(v);
            }
            const auto& n = command.numbers;
            switch (shape.kind) {
            case ScriptCommandKind::WAIT:
            case ScriptCommandKind::DRAG: {
                const double s = shape.kind == ScriptCommandKind::WAIT ? n[0] : n[4];
                if (s < 0 || s > MAX_COMMAND_SECONDS)
                    return fail(std::string(shape.kind == ScriptCommandKind::WAIT ? "wait" : "drag") +
                                " needs a duration from 0 to " + shown(MAX_COMMAND_SECONDS) +
                                " seconds, not " + shown(s));
                break;
            }
            case ScriptCommandKind::FRAMES:
                if (n[0] < 0 || n[0] != std::floor(n[0]) || n[0] > MAX_COMMAND_FRAMES)
                    return fail("frames needs a whole number of frames from 0 to " +
                                std::to_string(MAX_COMMAND_FRAMES) + ", not " + shown(n[0]));
                break;
            case ScriptCommandKind::TILT:
                if (std::fabs(n[0]) > MAX_TILT)
                    return fail("tilt needs X from -100 to 100, not " + shown(n[0]));
                break;
            default:
                break;
            }
            if (shape.kind != ScriptCommandKind::TILT && shape.kind != ScriptCommandKind::FRAMES &&
                shape.kind != ScriptCommandKind::WAIT) {
                const size_t coordinates = shape.kind == ScriptCommandKind::DRAG ? 4 : n.size();
                for (size_t i = 0; i < coordinates; ++i)
                    if (std::fabs(n[i]) > MAX_COORDINATE)
                        return fail("coordinates must lie within " + shown(MAX_COORDINATE) +
                                    " points of the origin, not " + shown(n[i]));
            }
        }
        totalFrames += framesOf(command);
        if (totalFrames > MAX_SCRIPT_SECONDS * 60)
            return fail("the script would run for more than " + shown(MAX_SCRIPT_SECONDS) +
                        " seconds of game time");
        script->commands.push_back(std::move(command));
    }
    return true;
}

bool loadScript(const std::string& path, Script* script, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *error = "script:0: \"" + printable(path) + "\" is a directory, not a script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "script:0: cannot read \"" + printable(path) + "\": " + std::strerror(errno);
        return false;
    }
    // Read no more than the limit (and one byte to tell), so an endless file such as /dev/zero
    // is refused rather than read until memory runs out.
    std::string text(MAX_SCRIPT_BYTES + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) {
        *error = "script:0: cannot read \"" + printable(path) + "\"";
        return false;
    }
    text.resize(size_t(in.gcount()));
    if (text.size() > MAX_SCRIPT_BYTES) {
        *error = "script:0: \"" + printable(path) + "\" is larger than " + std::to_string(MAX_SCRIPT_BYTES) +
                 " bytes";
        return false;
    }
    return parseScript(text, script, error);
}
