// SPDX-License-Identifier: MIT
// The words in the names of the pictures that stand for each station and each mini-game outside
// its own screen: the hall's station buttons, the picker's game buttons and the tip screens, and
// the coins a coin button promises. The picture generator draws from these lists; the station
// registry's and the mini-game table's rows name the same pictures, and the picture catalogue
// test holds the two to each other. A new station or game adds its words here.
#pragma once

#include <array>

namespace picturewords {

// "hall_<word>_normal.png" and "hall_<word>_disabled.png", by station number 1, 2, ...
inline constexpr auto kStationButtons = std::to_array<const char*>(
    {"lipstick", "waxsalon", "nailsalon", "dressup", "eyelash", "hairstyle", "spa"});

struct Game {
    const char* button; // "minigame_btn_<button>.png"
    const char* tip;    // "<tip>_tip.png" and "<tip>_tip_title.png"
    int coinReward;     // what coin button n (which starts game n) shows a won round pays
};

// By game number 1, 2, ...
inline constexpr auto kGames = std::to_array<Game>({
    {"spot", "special", 4},
    {"card", "matchcard", 4},
    {"sort", "sort", 4},
    {"tap", "tap", 5},
    {"jump", "jump", 5},
    {"flappy", "flappy", 5},
    {"fishing", "fish", 6},
    {"dxball", "dxball", 6},
});

} // namespace picturewords
