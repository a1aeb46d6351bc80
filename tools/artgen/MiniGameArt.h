// SPDX-License-Identifier: MIT
// The eight mini-games as small pictures, names and instructions: shared by the picker's game
// buttons, the tip screens and the coin-earning buttons. Index k is the mini-game index 0 to 7.
#pragma once

#include "Canvas.h"
#include "PictureWords.h"

#include <string>

inline constexpr int kMiniGameCount = int(picturewords::kGames.size());
const std::string& miniGameName(int k);
const std::string& miniGameTip(int k);
Colour miniGameColour(int k);
// A little scene of game k in a w x h box at (x, y).
void drawMiniGameArt(Canvas& c, int k, double x, double y, double w, double h);
// The sorting game's box (a wooden crate) in a w x h box at (x, y): the box picture and the tip
// screen's scene draw the same crate.
void drawSortCrate(Canvas& c, double x, double y, double w, double h);
// Odd-one-out object `kind` (1 to 9), ordinary or its odd near-twin, size x size centred at (cx, cy).
void drawOddOneOutObject(Canvas& c, int kind, bool odd, double cx, double cy, double size);
