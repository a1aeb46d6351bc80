// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool parseWhole(const std::string& text, long long min, long long max, long long* out) {
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    *out = v;
    return true;
}

} // namespace

bool parseFrameSize(const std::string& text, int* width, int* height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!parseWhole(text.substr(0, x), 1, 16384, &w) || !parseWhole(text.substr(x + 1), 1, 16384, &h))
        return false;
    *width = int(w);
    *height = int(h);
    return true;
}

std::string usageText() {
    return "usage: salon [options]\n"
           "  --headless          no window: an off-screen frame, virtual time, 1/60 s frames\n"
           "  --frame WxH         frame size in pixels (window 450x720, headless 800x1280)\n"
           "  --data-dir DIR      where progress and saved pictures are kept\n"
           "                      (default $XDG_DATA_HOME/salon, else ~/.local/share/salon)\n"
           "  --resources DIR     the game's pictures and font (default $SALON_RESOURCES, else the\n"
           "                      build tree's when run from it, else ../share/salon beside the program)\n"
           "  --seed N            seed of the game's random numbers (0 to 4294967295)\n"
           "  --script FILE       drive the game with a script, one command a line\n"
           "  --script -          read the commands from standard input as they arrive; each\n"
           "                      state line is written and flushed at once, so a program can play\n"
           "                      by reading state and sending the next command\n"
           "  --out DIR           where the script's shot command writes (default: .)\n"
           "  --mute              no sound or music this run (the stored choice is kept;\n"
           "                      the title's speaker or M in the window switches it)\n"
           "  --export-progress FILE   write a copy of the progress to FILE and exit\n"
           "  --import-progress FILE   replace the progress with FILE's, once it is checked whole;\n"
           "                      the previous progress is kept as settings.sqlite.before-import\n"
           "  --export-album DIR  copy every look of the album into DIR and exit\n"
           "  --help              this text\n"
           "  --version           the program's version\n"
           "files:\n"
           "  progress (coins, experience, open halls and items, high scores) is kept in the\n"
           "  settings store settings.sqlite in the data directory; each finished makeover is saved\n"
           "  there as screenshot0.png, screenshot1.png or screenshot2.png, the oldest overwritten first,\n"
           "  and kept for good in the album (album/ in the data directory).\n"
           "  Removing the program leaves the data directory alone.\n"
           "script commands (design coordinates, 800 x 1280, origin bottom left):\n"
           "  wait S | frames N | tap X Y | press X Y | move X Y | release X Y |\n"
           "  drag X1 Y1 X2 Y2 S | back | background | foreground | tilt X | shot FILE | state | # comment\n"
           "exit status: 0 done, 1 a script step failed, 2 bad options, script, resources or data "
           "directory\n";
}

bool parseCommandLine(int argc, char** argv, ProgramOptions* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            if (auto eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        auto takesValue = [&](const char* name) -> bool {
            if (hasInlineValue) return true;
            if (i + 1 >= argc) {
                *error = std::string("option ") + name + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        auto noValue = [&](const char* name) -> bool {
            if (!hasInlineValue) return true;
            *error = std::string("option ") + name + " takes no value";
            return false;
        };

        if (arg == "--headless") {
            if (!noValue("--headless")) return false;
            o->headless = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!noValue("--help")) return false;
            o->help = true;
        } else if (arg == "--mute") {
            if (!noValue("--mute")) return false;
            o->mute = true;
        } else if (arg == "--version") {
            if (!noValue("--version")) return false;
            o->version = true;
        } else if (arg == "--frame") {
            if (!takesValue("--frame")) return false;
            if (!parseFrameSize(value, &o->frameWidth, &o->frameHeight)) {
                *error = "--frame: \"" + value + "\" is not WxH (two whole numbers from 1 to 16384)";
                return false;
            }
        } else if (arg == "--export-progress" || arg == "--import-progress" || arg == "--export-album") {
            if (!takesValue(arg.c_str())) return false;
            if (value.empty()) {
                *error = arg + " needs a non-empty value";
                return false;
            }
            if (!o->exportProgressFile.empty() || !o->importProgressFile.empty() ||
                !o->exportAlbumDir.empty()) {
                *error =
                    arg + ": only one of --export-progress, --import-progress and --export-album at a time";
                return false;
            }
            (arg == "--export-progress"   ? o->exportProgressFile
             : arg == "--import-progress" ? o->importProgressFile
                                          : o->exportAlbumDir) = value;
        } else if (arg == "--data-dir" || arg == "--resources" || arg == "--script" || arg == "--out") {
            if (!takesValue(arg.c_str())) return false;
            if (value.empty()) {
                *error = arg + " needs a non-empty value";
                return false;
            }
            if (arg == "--data-dir")
                o->dataDir = value;
            else if (arg == "--resources")
                o->resourcesDir = value;
            else if (arg == "--script")
                o->scriptFile = value;
            else
                o->outDir = value;
        } else if (arg == "--seed") {
            if (!takesValue("--seed")) return false;
            long long seed = 0;
            if (!parseWhole(value, 0, 4294967295LL, &seed)) {
                *error = "--seed: \"" + value + "\" is not a whole number from 0 to 4294967295";
                return false;
            }
            o->seed = uint32_t(seed);
        } else {
            *error = "unknown option \"" + std::string(argv[i]) + "\" (see --help)";
            return false;
        }
    }
    return true;
}
