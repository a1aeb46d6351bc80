// SPDX-License-Identifier: MIT
// The controls shared by many screens: the item strip and its dots, the lock and coin of an
// item button, the coin and level bars, the stations' back and next buttons and the hint arrow.
#include "Catalogue.h"
#include "Icons.h"

using namespace palette;

namespace {

// The strip centres the lock 20 points above its bottom edge, which is the screen's: the lock is
// drawn in the picture's upper part, so that all of it shows, 8 points clear of the edge.
void lockPicture(Canvas& c, const Picture&) {
    drawIcon(c, Icon::LOCK, c.width() / 2.0, 34, 60);
}

void coinPicture(Canvas& c, const Picture&) {
    drawIcon(c, Icon::COIN, c.width() / 2.0, c.height() / 2.0, 40);
}

void dot(Canvas& c, const Picture& p) {
    bool current = p.name == "dotwhite.png";
    c.shape([](Canvas& k) { k.circle(14, 14, 10); }, current ? white : silver.darker(0.25),
            Look{3, !current, false});
}

// The strip's background: a soft cream shelf with a scalloped top edge, 800 x 200. Items stand
// at y 80 from its bottom, the page dots at 160.
void stripBack(Canvas& c, const Picture&) {
    double top = 26;
    auto body = [&](Canvas& k) {
        k.moveTo(0, top + 12);
        for (int i = 0; i < 20; ++i) {
            double x0 = i * 40.0;
            k.curveTo(x0 + 8, top - 4, x0 + 32, top - 4, x0 + 40, top + 12);
        }
        k.lineTo(800, 200);
        k.lineTo(0, 200);
        k.close();
    };
    c.newPath();
    body(c);
    c.fillVertical(candyPink.lighter(0.45), candyPink.lighter(0.1), top, 200);
    c.newPath();
    body(c);
    c.stroke(raspberry.darker(0.15), 4);
    // a cream shelf band where the icons stand
    c.newPath();
    c.roundRect(10, 52, 780, 138, 30);
    c.fill(cream.withAlpha(0.75));
    for (int i = 0; i < 40; ++i) {
        c.newPath();
        c.circle(10 + i * 20.0, 196, 3);
        c.fill(white.withAlpha(0.7));
    }
}

// Coin bar: the coin at the left, the balance on a dark pill centred at (123, 58), a plus
// badge at the right that says "tap for more coins".
void coinBar(Canvas& c, const Picture&) {
    c.shadow([](Canvas& k) { k.pill(34, 28, 186, 62); }, 5, 0.2);
    c.shape([](Canvas& k) { k.pill(34, 28, 186, 62); }, plum.lighter(0.2), Look{4, false, false});
    c.newPath();
    c.pill(40, 34, 174, 26);
    c.fill(white.withAlpha(0.12));
    drawIcon(c, Icon::COIN, 42, 58, 78);
    c.shape([](Canvas& k) { k.circle(206, 58, 20); }, leaf);
    c.text("+", 206, 57, 34, Canvas::Lettering{white, plum, 3, 0, false});
}

// Level bar: a star with the level number at (48, 57); the track from x 95, 130 wide, at y 55
// (the bar's own coordinates run up from its bottom edge, the picture's rows down from its top).
constexpr double kBarH = 116, kTrackX = 95, kTrackW = 130, kTrackH = 34, kTrackY = kBarH - 55;

void levelBar(Canvas& c, const Picture&) {
    c.shadow([](Canvas& k) { k.pill(60, kTrackY - 24, 180, 48); }, 5, 0.2);
    c.shape([](Canvas& k) { k.pill(60, kTrackY - 24, 180, 48); }, plum.lighter(0.2), Look{4, false, false});
    c.newPath();
    c.pill(kTrackX - 2, kTrackY - kTrackH / 2 - 2, kTrackW + 4, kTrackH + 4);
    c.fill(plum.darker(0.3));
    // the star's middle under the level label at (48, 57) from the bottom
    c.shape([](Canvas& k) { k.star(48, kBarH - 57 + 3, 46, 27, 5); }, butter);
    c.newPath();
    c.star(48, kBarH - 57 + 3, 36, 21, 5);
    c.fill(white.withAlpha(0.35));
}

// The fill, exactly as wide and high as the level bar's track.
void levelFill(Canvas& c, const Picture&) {
    c.newPath();
    c.pill(0, 0, kTrackW, kTrackH);
    c.fillVertical(mint.lighter(0.4), leaf, 0, kTrackH);
    c.newPath();
    c.pill(8, 5, kTrackW - 16, 9);
    c.fill(white.withAlpha(0.5));
}

void stationButton(Canvas& c, const Picture& p, bool next) {
    bool pressed = p.name.find("pressed") != std::string::npos;
    look::Box face =
        look::pillButton(c, 4, 6, c.width() - 8, c.height() - 12, next ? leaf : raspberry, pressed);
    drawIcon(c, next ? Icon::ARROW_RIGHT : Icon::ARROW_LEFT, face.cx(), face.cy(), face.h * 0.7);
}

// The hint arrow points left, at the first tool.
void hintArrow(Canvas& c, const Picture&) {
    c.save();
    c.translate(c.width(), 0);
    c.scale(-1, 1);
    c.shape(
        [](Canvas& k) {
            k.polygon({{10, 38}, {80, 38}, {80, 12}, {132, 60}, {80, 108}, {80, 82}, {10, 82}});
        },
        butter);
    c.restore();
}

} // namespace

void addControlPictures(Catalogue& c) {
    c.single("lock.png", {64, 104}, lockPicture);
    c.single("coin_coin.png", {44, 44}, coinPicture);
    c.single("dotwhite.png", {28, 28}, dot);
    c.single("dotgray.png", {28, 28}, dot);
    c.single("itemsmenuback.png", {800, 200}, stripBack);
    c.single("coinbar.png", {232, 116}, coinBar);
    c.single("levelbar.png", {244, int(kBarH)}, levelBar);
    c.single("levelbar_green.png", {int(kTrackW), int(kTrackH)}, levelFill);
    c.named("btn_back%s.png", {"", "_pressed"}, {130, 100},
            [](Canvas& k, const Picture& p) { stationButton(k, p, false); });
    c.named("btn_next%s.png", {"", "_pressed"}, {130, 100},
            [](Canvas& k, const Picture& p) { stationButton(k, p, true); });
    c.single("arrow.png", {142, 120}, hintArrow);
}
