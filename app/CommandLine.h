// SPDX-License-Identifier: MIT
// The options of the `salon` program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct ProgramOptions {
    bool headless = false;
    int frameWidth = 0; // 0: the backend's default (window 450 x 720, headless 800 x 1280)
    int frameHeight = 0;
    std::string dataDir;      // empty: $XDG_DATA_HOME/salon, else ~/.local/share/salon
    std::string resourcesDir; // empty: the build tree's Resources, then next to the executable
    std::optional<uint32_t> seed;
    std::string scriptFile;
    std::string outDir = ".";
    bool mute = false; // no sound or music this run; the stored choice stays
    // One of these runs instead of the game (the backup a player can carry).
    std::string exportProgressFile;
    std::string importProgressFile;
    std::string exportAlbumDir;
    bool help = false;
    bool version = false;
};

// Parses argv. On a bad option or value returns false and sets *error to one line saying which.
bool parseCommandLine(int argc, char** argv, ProgramOptions* options, std::string* error);

// "WxH" with two whole numbers from 1 to 16384.
bool parseFrameSize(const std::string& text, int* width, int* height);

std::string usageText();
