// SPDX-License-Identifier: MIT
// The salon halls' rooms, shared by the hall backgrounds and the hall-selection buttons.
#pragma once

#include "Canvas.h"

struct HallTheme {
    Colour wall, pattern, floorA, floorB, accent, trim;
};
HallTheme hallTheme(int hall);
// Paints the room of hall n over the whole 800 x 1280 design space (y down).
void drawHallRoom(Canvas& c, int hall);
// Station numbers 1 to 7 of the salon hall, in the hall's order.
enum class Icon;
Icon stationIcon(int station);
Colour stationColour(int station);
