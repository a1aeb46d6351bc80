// SPDX-License-Identifier: MIT
// The program's own icon, as the desktop shows it in the application menu and on the window: a
// candy-pink tile with a lipstick, a bottle of nail polish and a sparkle, drawn afresh at each
// size so that the outlines stay crisp at 48 pixels as at 512.
#pragma once

#include <string>
#include <vector>

// The sizes the desktop's hicolor theme gets, in pixels.
const std::vector<int>& appIconSizes();

// Writes DIR/<N>x<N>/apps/<name>.png for every size (the hicolor layout). False, with *error
// saying which file, when one cannot be written.
bool writeAppIcons(const std::string& dir, const std::string& name, std::string* error);
