// SPDX-License-Identifier: MIT
// The four salon halls, the hall-selection screen and the hall screen's own controls: station
// buttons, level badges, hint bubbles, the bottom pad and the round buttons.
#include "Halls.h"

#include "Catalogue.h"
#include "Icons.h"
#include "PictureWords.h"

#include <cmath>
#include <string>

using namespace palette;

HallTheme hallTheme(int hall) {
    switch (hall) {
    case 2:
        return {mint.lighter(0.45), mint.lighter(0.15), cream, mint.lighter(0.3), lilac, leaf.darker(0.1)};
    case 3:
        return {lilac.lighter(0.5), lilac.lighter(0.2), cream, lilac.lighter(0.35), butter,
                lilac.darker(0.2)};
    case 4:
        return {peach.lighter(0.5), butter.lighter(0.2), cream, peach.lighter(0.3), mint, peach.darker(0.25)};
    default:
        return {candyPink.lighter(0.55),
                candyPink.lighter(0.25),
                cream,
                candyPink.lighter(0.35),
                mint,
                raspberry};
    }
}

Icon stationIcon(int station) {
    static const Icon icons[] = {Icon::LIPSTICK, Icon::WAX,        Icon::NAIL_POLISH, Icon::DRESS,
                                 Icon::EYELASH,  Icon::HAIR_DRYER, Icon::SPA};
    return icons[(station - 1 + 7) % 7];
}

Colour stationColour(int station) {
    static const Colour colours[] = {candyPink, butter, lilac, mint, sky, peach, leaf.lighter(0.2)};
    return colours[(station - 1 + 7) % 7];
}

namespace {

constexpr double kFloorTop = 560; // wall meets floor (picture y; design y 720)

void wallpaper(Canvas& c, int hall, const HallTheme& t) {
    c.newPath();
    c.roundRect(-10, -10, 820, kFloorTop + 10, 0);
    c.fillVertical(t.wall.lighter(0.2), t.wall, 0, kFloorTop);
    c.save();
    c.newPath();
    c.roundRect(0, 0, 800, kFloorTop, 0);
    c.clip();
    switch (hall) {
    case 2: // polka dots
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                c.newPath();
                c.circle(x * 72 + (y % 2) * 36, y * 56, 9);
                c.fill(t.pattern);
            }
        break;
    case 3: // little stars
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                c.newPath();
                c.star(x * 90 + (y % 2) * 45, 20 + y * 62, 13, 6);
                c.fill(t.pattern);
            }
        break;
    case 4: // diamonds
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                double cx = x * 80 + (y % 2) * 40, cy = y * 50;
                c.newPath();
                c.polygon({{cx, cy - 16}, {cx + 12, cy}, {cx, cy + 16}, {cx - 12, cy}});
                c.fill(t.pattern);
            }
        break;
    default: // candy stripes
        for (int x = 0; x < 20; ++x) {
            c.newPath();
            c.roundRect(x * 60, -10, 26, kFloorTop + 20, 0);
            c.fill(t.pattern.withAlpha(0.7));
        }
    }
    c.restore();
    // a wainscot and a skirting board along the bottom of the wall
    c.newPath();
    c.roundRect(-10, kFloorTop - 150, 820, 150, 0);
    c.fill(white.withAlpha(0.55));
    c.newPath();
    c.roundRect(-10, kFloorTop - 156, 820, 10, 0);
    c.fill(t.trim.withAlpha(0.6));
    c.newPath();
    c.roundRect(-10, kFloorTop - 18, 820, 22, 0);
    c.fill(t.trim.darker(0.1));
}

void floorTiles(Canvas& c, const HallTheme& t) {
    c.newPath();
    c.roundRect(-10, kFloorTop, 820, 1290 - kFloorTop, 0);
    c.fillVertical(t.floorB, t.floorA, kFloorTop, 1280);
    // diamond tiles: a checkerboard turned 45 degrees and flattened, as a floor seen from above
    c.save();
    c.newPath();
    c.roundRect(-4, kFloorTop, 808, 1284 - kFloorTop, 0);
    c.clip();
    c.translate(400, kFloorTop);
    c.scale(1, 0.55);
    c.rotate(45);
    c.newPath();
    for (int i = -30; i < 30; ++i)
        for (int j = -30; j < 30; ++j)
            if ((i + j) % 2 == 0) c.roundRect(i * 64.0, j * 64.0, 64, 64, 0);
    c.fill(t.floorB.darker(0.03));
    c.restore();
    // a round rug in the middle of the room
    c.newPath();
    c.ellipse(400, 660, 330, 80);
    c.fill(t.accent.lighter(0.45));
    c.newPath();
    c.ellipse(400, 660, 300, 66);
    c.stroke(white.withAlpha(0.7), 6);
}

void windowArch(Canvas& c, double cx, double top, double w, double h, const HallTheme& t) {
    auto arch = [=](Canvas& k, double inset) {
        double x = cx - w / 2 + inset, ww = w - 2 * inset, r = ww / 2;
        k.moveTo(x, top + h - inset);
        k.lineTo(x, top + r + inset);
        cairo_arc(k.cr(), cx, top + r + inset, r, M_PI, 2 * M_PI);
        k.lineTo(x + ww, top + h - inset);
        k.close();
    };
    c.shape([&](Canvas& k) { arch(k, 0); }, white, Look{0, false, false});
    c.newPath();
    arch(c, 14);
    c.fillVertical(sky.lighter(0.3), sky.lighter(0.6), top, top + h);
    // a cloud and the window cross
    c.newPath();
    c.ellipse(cx - w * 0.18, top + h * 0.42, w * 0.16, h * 0.06);
    c.ellipse(cx - w * 0.08, top + h * 0.38, w * 0.12, h * 0.07);
    c.fill(white);
    c.newPath();
    c.roundRect(cx - 5, top + 14, 10, h - 28, 3);
    c.roundRect(cx - w / 2 + 14, top + h * 0.55, w - 28, 10, 3);
    c.fill(white);
    c.newPath();
    c.roundRect(cx - w / 2 - 14, top + h - 10, w + 28, 20, 8);
    c.fill(t.trim);
}

// An oval mirror with a gold frame and bulbs, 174 x 218 at scale 1.
void mirror(Canvas& c, double cx, double cy, const HallTheme& t, double scale = 1.0) {
    c.save();
    c.translate(cx, cy);
    c.scale(scale);
    c.newPath();
    c.ellipse(0, 0, 78, 100);
    c.fill(gold);
    c.newPath();
    c.ellipse(0, 0, 64, 86);
    c.fillVertical(sky.lighter(0.7), sky.lighter(0.35), -86, 86);
    c.newPath();
    c.moveTo(-30, -50);
    c.lineTo(-4, -76);
    c.moveTo(-40, -20);
    c.lineTo(6, -66);
    c.stroke(white.withAlpha(0.8), 7);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        c.newPath();
        c.circle(80 * std::cos(a), 102 * std::sin(a), 7);
        c.fill(t.accent);
    }
    c.restore();
}

void shelf(Canvas& c, double x, double y, const HallTheme& t, int hall) {
    c.newPath();
    c.roundRect(x, y, 170, 14, 6);
    c.fill(wood);
    for (int i = 0; i < 4; ++i) {
        Colour bottle = byNumber(hall + i);
        double bx = x + 22 + i * 40, h = 34 + ((i + hall) % 3) * 10;
        c.newPath();
        c.roundRect(bx - 11, y - h, 22, h, 7);
        c.fill(bottle);
        c.newPath();
        c.roundRect(bx - 5, y - h - 10, 10, 12, 3);
        c.fill(t.trim);
        c.newPath();
        c.roundRect(bx - 7, y - h + 6, 4, h - 14, 2);
        c.fill(white.withAlpha(0.5));
    }
}

void lamp(Canvas& c, double cx, const HallTheme& t) {
    c.moveTo(cx, 0);
    c.lineTo(cx, 90);
    c.stroke(t.trim.darker(0.2), 4);
    c.newPath();
    c.moveTo(cx - 46, 140);
    c.curveTo(cx - 40, 96, cx + 40, 96, cx + 46, 140);
    c.close();
    c.fill(t.accent.lighter(0.1));
    c.newPath();
    c.ellipse(cx, 142, 20, 8);
    c.fill(butter.lighter(0.5));
}

void plant(Canvas& c, double cx, double base, const HallTheme& t) {
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + (i - 2) * 0.38;
        c.newPath();
        c.ellipse(cx + 40 * std::cos(a), base - 60 + 40 * std::sin(a), 14, 30);
        c.fill(leaf.darker(i % 2 ? 0.1 : 0));
    }
    c.newPath();
    c.moveTo(cx - 30, base - 60);
    c.lineTo(cx + 30, base - 60);
    c.lineTo(cx + 22, base);
    c.lineTo(cx - 22, base);
    c.close();
    c.fill(t.trim);
}

// A valance across the top of the wall: scallops in the accent colour.
void valance(Canvas& c, const HallTheme& t) {
    c.newPath();
    c.moveTo(0, 0);
    c.lineTo(800, 0);
    c.lineTo(800, 40);
    for (int i = 10; i > 0; --i) {
        double x1 = i * 80.0, x0 = x1 - 80;
        c.curveTo(x1 - 10, 78, x0 + 10, 78, x0, 40);
    }
    c.close();
    c.fill(t.trim.lighter(0.15));
    for (int i = 0; i < 10; ++i) {
        c.newPath();
        c.circle(40 + i * 80.0, 66, 6);
        c.fill(white.withAlpha(0.8));
    }
}

} // namespace

void drawHallRoom(Canvas& c, int hall) {
    HallTheme t = hallTheme(hall);
    wallpaper(c, hall, t);
    floorTiles(c, t);
    valance(c, t);
    // What hangs on the wall differs from hall to hall. The wall left of x 150 and below the top
    // bar stays bare: the furnishing screen's tool buttons stand there (x 52 to 148). So does the
    // wall up to x 345 in rows 270 to 390, where that screen's hint arrow blinks (142 x 120 at
    // design (270, 950)): the window stands right of it, the shelf and the mirror at the right,
    // under the hall's Next button.
    if (hall % 2 == 1) {
        windowArch(c, 470, 170, 230, 250, t);
        mirror(c, 712, 348, t, 0.6);
        shelf(c, 624, 268, t, hall);
    } else {
        windowArch(c, 475, 190, 220, 230, t);
        mirror(c, 712, 350, t, 0.6);
        shelf(c, 624, 270, t, hall);
    }
    lamp(c, hall % 2 ? 220 : 260, t);
    lamp(c, hall % 2 ? 590 : 540, t);
    plant(c, 740, kFloorTop + 10, t);
    plant(c, 50, kFloorTop + 40, t);
}

namespace {

void hallBackground(Canvas& c, const Picture& p) {
    drawHallRoom(c, p.n);
}

void hallSelectBack(Canvas& c, const Picture&) {
    look::sparkleBackground(c, lilac.lighter(0.25), candyPink.lighter(0.3));
    look::ribbon(c, "Pick a Salon", 400, 120, 420, raspberry);
    // a hedge of flowers along the bottom
    for (int i = 0; i < 11; ++i) {
        double x = i * 80.0;
        c.newPath();
        c.circle(x, 1250, 60);
        c.fill(leaf.lighter(0.1 * (i % 2)));
    }
    for (int i = 0; i < 10; ++i)
        drawIcon(c, Icon::FLOWER, 40 + i * 80.0, 1210 + (i % 2) * 30, 40);
}

// A hall button: a framed peek into the hall's room with its name on a ribbon.
void hallSelectButton(Canvas& c, const Picture& p) {
    HallTheme t = hallTheme(p.n);
    double w = c.width(), h = c.height();
    look::panel(c, 6, 6, w - 12, h - 20, 36, t.trim.lighter(0.2));
    c.save();
    c.newPath();
    c.roundRect(28, 28, w - 56, h - 120, 24);
    c.clip();
    c.translate(28, 28);
    c.scale((w - 56) / 560.0);
    c.translate(-120, -140);
    drawHallRoom(c, p.n);
    c.restore();
    c.newPath();
    c.roundRect(28, 28, w - 56, h - 120, 24);
    c.stroke(t.trim, 4);
    c.text("Salon " + std::to_string(p.n), w / 2, h - 60, 46, Canvas::Lettering{white, plum, 5, w - 60});
}

void hallSelectLock(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    c.newPath();
    c.roundRect(8, 8, w - 16, h - 16, 30);
    c.fill(plum.withAlpha(0.45));
    drawIcon(c, Icon::LOCK, w / 2, h / 2 - 10, 150);
}

void hallSelectCheck(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    c.newPath();
    c.roundRect(4, 4, w - 8, h - 8, 38);
    c.stroke(butter, 12);
    c.newPath();
    c.roundRect(4, 4, w - 8, h - 8, 38);
    c.stroke(plum, 3);
    c.shape([&](Canvas& k) { k.circle(w - 70, 70, 52); }, leaf);
    drawIcon(c, Icon::CHECK, w - 70, 72, 70);
}

void roundIconButton(Canvas& c, Icon icon, const Colour& colour, bool pressed) {
    double r = std::min(c.width(), c.height()) / 2.0 - 2;
    look::Box face = look::roundButton(c, c.width() / 2.0, c.height() / 2.0, r, colour, pressed);
    drawIcon(c, icon, face.cx(), face.cy(), face.w * 0.58);
}

// The pad behind the two rows of station buttons. The picture is centred on (400, 216), but the
// pad itself starts at design y 306, just above the upper row (its top at 295): the furnishing
// button at (90, 370) then stands on the hall's floor, wholly above the pad, and the customer
// nearest the front keeps her feet on the floor too.
constexpr double kPadTop = 432 - 306;

void bottomPad(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height(), top = kPadTop;
    c.shadow([&](Canvas& k) { k.roundRect(0, top, w, h + 40, 48); }, -6, 0.15);
    c.shape([&](Canvas& k) { k.roundRect(-4, top, w + 8, h + 40, 48); }, candyPink.lighter(0.35),
            Look{4, true, false});
    c.newPath();
    c.roundRect(10, top + 16, w - 20, h, 38);
    c.fill(cream.withAlpha(0.8));
    // little hearts along the rim
    for (int i = 0; i < 16; ++i) {
        c.newPath();
        c.heart(25 + i * 50.0, top + 9, 10);
        c.fill(raspberry.withAlpha(0.6));
    }
}

void stationButton(Canvas& c, const Picture& p) {
    bool disabled = p.name.find("disabled") != std::string::npos;
    Colour colour = stationColour(p.n);
    if (disabled) colour = colour.grey().lighter(0.2);
    look::Box face = look::tileButton(c, 2, 2, c.width() - 4, c.height() - 4, 34, colour, false);
    c.newPath();
    c.circle(face.cx(), face.cy(), face.w * 0.36);
    c.fill(white.withAlpha(0.55));
    drawIcon(c, stationIcon(p.n), face.cx(), face.cy(), face.w * 0.66);
    if (disabled) {
        c.newPath();
        c.roundRect(face.x, face.y, face.w, face.h, 34);
        c.fill(silver.withAlpha(0.45));
    }
}

// A level badge is centred 20 points below its station button's middle; the tag itself is drawn
// at the button's lower right corner, outside the circle of the station's symbol, so the symbol
// shows whole.
constexpr int kBadgeW = 150, kBadgeH = 120;

void levelBadge(Canvas& c, const Picture& p) {
    // the tag's middle, 42 right of and 40 below the button's middle (y down in the picture)
    const double tagW = 62, tagH = 30, cx = kBadgeW / 2.0 + 42, cy = kBadgeH / 2.0 + 40;
    c.shape([&](Canvas& k) { k.pill(cx - tagW / 2, cy - tagH / 2, tagW, tagH); }, butter, kThin);
    c.text("Lv " + std::to_string(p.n), cx, cy, 21, Canvas::Lettering{white, plum, 3.5, tagW - 10});
}

// A speech bubble over a customer that names a station by its symbol. The hall centres the
// picture on a point just under the level and coin bars; the bubble fills only the picture's
// lower part, from 4 points below that point down to its tail's tip just above the customer's
// head, so that over the first customer it covers neither the coin nor the level bar.
constexpr int kHintW = 130, kHintH = 180;

void hintBubble(Canvas& c, const Picture& p) {
    const double w = c.width(), top = c.height() / 2.0 + 4, bodyH = 60, tipY = c.height() - 8;
    const double tailL = w * 0.36, tailR = w * 0.62, tipX = w * 0.44;
    auto bubble = [&](Canvas& k) {
        k.roundRect(6, top, w - 12, bodyH, 30);
        k.polygon({{tailL, top + bodyH - 2}, {tipX, tipY}, {tailR, top + bodyH - 2}});
    };
    c.shadow(bubble, 6, 0.15);
    c.newPath();
    bubble(c);
    c.fill(white);
    c.newPath();
    bubble(c);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    c.stroke(plum, 4);
    c.newPath();
    c.roundRect(9, top + 3, w - 18, bodyH - 6, 27);
    c.polygon({{tailL + 3, top + bodyH - 5}, {tipX, tipY - 6}, {tailR - 3, top + bodyH - 5}});
    c.fill(white);
    const double cy = top + bodyH / 2;
    c.newPath();
    c.circle(w / 2, cy, bodyH * 0.4);
    c.fill(stationColour(p.n).lighter(0.3));
    drawIcon(c, stationIcon(p.n), w / 2, cy, bodyH * 0.72);
}

} // namespace

void addHallPictures(Catalogue& c) {
    c.backgrounds("hall%d.png", 1, 4, hallBackground);
    c.background("hallselect_back.png", hallSelectBack);
    c.numbered("hallselect_hall%d.png", 1, 4, {370, 390}, hallSelectButton);
    c.single("hallselect_lock.png", {356, 366}, hallSelectLock);
    c.single("hallselect_check.png", {370, 390}, hallSelectCheck);
    c.single("hallselect_btn_back.png", {96, 96},
             [](Canvas& k, const Picture&) { roundIconButton(k, Icon::ARROW_LEFT, raspberry, false); });
    c.single("hallselect_btn_next.png", {96, 96},
             [](Canvas& k, const Picture&) { roundIconButton(k, Icon::ARROW_RIGHT, leaf, false); });
    c.single("hall_btn_home.png", {110, 110},
             [](Canvas& k, const Picture&) { roundIconButton(k, Icon::HOME, lilac, false); });
    c.single("hall_btn_next.png", {110, 110},
             [](Canvas& k, const Picture&) { roundIconButton(k, Icon::ARROW_RIGHT, leaf, false); });
    c.single("hall_btn_update.png", {120, 120},
             [](Canvas& k, const Picture&) { roundIconButton(k, Icon::FURNISH, sky, false); });
    c.single("hall_bottom_pad.png", {800, 432}, bottomPad);
    // Station buttons, by the hall's station numbers 1 to 7 (the name's word is the station's).
    const std::vector<std::string> stations(picturewords::kStationButtons.begin(),
                                            picturewords::kStationButtons.end());
    // 130 wide: the buttons at x 90 to 720 keep a margin from the screen's edges and each other
    c.named("hall_%s_normal.png", stations, {130, 130}, stationButton);
    c.named("hall_%s_disabled.png", stations, {130, 130}, stationButton);
    // A level badge for each station from the third on ("level%d.png" with the station's number - 1)
    // and a hint bubble for each station.
    const int stationCount = int(stations.size());
    c.numbered("level%d.png", 2, stationCount - 1, {kBadgeW, kBadgeH}, levelBadge);
    c.numbered("hall_tip%d.png", 1, stationCount, {kHintW, kHintH}, hintBubble);
}
