// SPDX-License-Identifier: MIT
// Small drawings shared by many pictures: the station symbols (station buttons, hints, tool
// buttons), the control symbols (home, arrows, play, pause...) and the beauty things of the
// memory cards. Each is drawn in a 100 x 100 box centred on (cx, cy) and scaled to size.
#pragma once

#include "Canvas.h"

enum class Icon {
    // stations
    LIPSTICK,
    WAX,
    NAIL_POLISH,
    DRESS,
    EYELASH,
    HAIR_DRYER,
    SPA,
    // controls
    HOME,
    ARROW_RIGHT,
    ARROW_LEFT,
    FURNISH,
    CLOSE,
    PLAY,
    PAUSE,
    RESTART,
    CHECK,
    LOCK,
    COIN,
    STAR,
    HEART,
    // beauty things
    COMB,
    MIRROR,
    PERFUME,
    BOW,
    CROWN,
    FLOWER,
    SHOE,
    HANDBAG,
    RING,
    SUNGLASSES,
    SOAP,
    CANDY,
};

void drawIcon(Canvas& c, Icon icon, double cx, double cy, double size);
// The bow's two loops and its knot, in the icons' 100 x 100 box, the knot's centre at (50, knotY).
void bowLoops(Canvas& c, double knotY);
// Colour that goes with an icon (tiles and cards behind it use it).
Colour iconColour(Icon icon);
