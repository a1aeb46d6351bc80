// SPDX-License-Identifier: MIT
// The games' own things: sorting objects and boxes, the tap game's tubes and
// things, the jump game's blocks and character, the flappy bird and its items, the fishing line,
// fish and clams, the brick breaker's bricks, ball and paddle, and the hills' grain.
#include "Catalogue.h"
#include "Characters.h"
#include "Icons.h"
#include "MiniGameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

using namespace palette;

namespace {

constexpr Icon kSortObjects[] = {Icon::LIPSTICK, Icon::NAIL_POLISH, Icon::BOW,   Icon::FLOWER,
                                 Icon::PERFUME,  Icon::SHOE,        Icon::CROWN, Icon::HANDBAG};

void centredIcon(Canvas& c, Icon icon, double fraction = 0.86) {
    drawIcon(c, icon, c.width() / 2.0, c.height() / 2.0, std::min(c.width(), c.height()) * fraction);
}

// --- sorting ---
void sortObject(Canvas& c, const Picture& p) {
    centredIcon(c, kSortObjects[(p.n - 1) % 8]);
}

} // namespace

void drawSortCrate(Canvas& c, double x, double y, double w, double h) {
    // proportions of the 250 x 190 box picture
    double f = w / 250.0;
    c.save();
    c.translate(x, y);
    c.shape(
        [&](Canvas& k) {
            k.polygon({{10 * f, 40 * f}, {w - 10 * f, 40 * f}, {w - 26 * f, h - 6 * f}, {26 * f, h - 6 * f}});
        },
        wood.lighter(0.2), Look{std::max(2.0, 4 * f), true, true});
    c.shape([&](Canvas& k) { k.roundRect(2 * f, 24 * f, w - 4 * f, 38 * f, 12 * f); }, wood,
            Look{std::max(2.0, 4 * f), true, true});
    for (int i = 0; i < 3; ++i) {
        c.newPath();
        c.roundRect(40 * f, (80 + i * 34.0) * f, w - 80 * f, 8 * f, 4 * f);
        c.fill(wood.darker(0.15).withAlpha(0.6));
    }
    c.restore();
}

namespace {

void sortBox(Canvas& c, const Picture&) {
    drawSortCrate(c, 0, 0, c.width(), c.height());
}

void sortSelection(Canvas& c, const Picture&) {
    double w = c.width();
    c.newPath();
    c.circle(w / 2, w / 2, w / 2 - 10);
    c.stroke(butter, 14);
    c.newPath();
    c.circle(w / 2, w / 2, w / 2 - 10);
    c.stroke(plum, 3);
    for (int i = 0; i < 4; ++i)
        look::sparkle(c, w / 2 + (w / 2 - 12) * std::cos(i * M_PI / 2 + 0.8),
                      w / 2 + (w / 2 - 12) * std::sin(i * M_PI / 2 + 0.8), 14, butter);
}

// --- tap game: a tube seen from a little above. A thing starts 10 above the tube's centre and
// rises 100, so the opening stands 84 above the centre and the bottom 68 below it: a thing that
// is down stays inside, one that is up shows its top two thirds. The front (the rim's near half and the wall
// below it) is drawn again over the things, so that they come up out of the opening.
struct TubeShape {
    double w, h;
    double rimY() const { return h / 2 - 84; } // picture rows, from the top
    double rimRx() const { return w / 2 - 6; }
    static constexpr double kRimRy = 24, kLip = 13;
    double bottomY() const { return h / 2 + 52; }
};

void tubeBody(Canvas& c, bool frontOnly) {
    TubeShape t{double(c.width()), double(c.height())};
    const double cx = t.w / 2, rim = t.rimY(), rx = t.rimRx(), ry = TubeShape::kRimRy;
    const double left = cx - rx + 6, right = cx + rx - 6;
    const Colour body = leaf.lighter(0.15);
    auto wall = [&](Canvas& k) {
        k.moveTo(left, rim);
        k.lineTo(left + 6, t.bottomY());
        k.curveTo(left + 6, t.bottomY() + 22, right - 6, t.bottomY() + 22, right - 6, t.bottomY());
        k.lineTo(right, rim);
        k.close();
    };
    c.shape(wall, body, Look{4, true, false});
    // a soft shine and a band of dots round the wall
    c.newPath();
    c.roundRect(left + 16, rim + 34, 14, t.bottomY() - rim - 44, 7);
    c.fill(white.withAlpha(0.45));
    for (int i = 0; i < 5; ++i) {
        c.newPath();
        c.circle(cx - 64 + i * 32.0, rim + 66 + (i % 2) * 4.0, 6);
        c.fill(mint.lighter(0.55).withAlpha(0.9));
    }
    // the rim: a thick ring round the dark opening
    c.shape([&](Canvas& k) { k.ellipse(cx, rim, rx, ry); }, mint.lighter(0.25), Look{4, false, false});
    c.newPath();
    c.ellipse(cx, rim + 2, rx - TubeShape::kLip, ry - 9);
    c.fillVertical(plum.darker(0.25), plum.lighter(0.15), rim - ry + 9, rim + ry - 7);
    c.newPath();
    c.ellipse(cx, rim + 2, rx - TubeShape::kLip, ry - 9);
    c.stroke(plum, 3);
    if (frontOnly) {
        // keep only what lies in front of a thing in the opening: clear the far half of the rim
        // and the opening itself
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
        c.newPath();
        c.roundRect(-1, -1, t.w + 2, rim + 1, 0);
        c.fill(white);
        c.newPath();
        c.ellipse(cx, rim + 2, rx - TubeShape::kLip - 1.5, ry - 10.5);
        c.fill(white);
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    }
}

void tapThing(Canvas& c, const Picture& p) {
    const std::string& k = p.key;
    double w = c.width();
    if (k == "bomb") {
        c.moveTo(w / 2 + 20, 40);
        c.curveTo(w / 2 + 30, 20, w / 2 + 50, 20, w / 2 + 52, 10);
        c.stroke(wood.darker(0.2), 6);
        look::sparkle(c, w / 2 + 54, 10, 14, butter);
        c.shape([&](Canvas& kk) { kk.circle(w / 2, w / 2 + 8, w * 0.36); }, plum.lighter(0.1));
        c.shape([&](Canvas& kk) { kk.roundRect(w / 2 + 6, 30, 26, 20, 4); }, silver, kThin);
    } else if (k == "locked_object") {
        c.shape([&](Canvas& kk) { kk.roundRect(22, 46, w - 44, w - 62, 16); }, lilac);
        c.shape([&](Canvas& kk) { kk.roundRect(w / 2 - 10, 46, 20, w - 62, 4); }, raspberry, kThin);
        drawIcon(c, Icon::BOW, w / 2, 44, 60);
        drawIcon(c, Icon::LOCK, w - 40, w - 40, 54);
    } else if (k == "object") {
        drawIcon(c, Icon::STAR, w / 2, w / 2, w * 0.86);
    } else if (k == "coin") {
        drawIcon(c, Icon::COIN, w / 2, w / 2, w * 0.82);
    } else { // clock
        c.shape([&](Canvas& kk) { kk.circle(w / 2, w / 2 + 6, w * 0.38); }, sky);
        c.shape([&](Canvas& kk) { kk.circle(w / 2, w / 2 + 6, w * 0.29); }, white, Look{3, false, false});
        c.moveTo(w / 2, w / 2 + 6);
        c.lineTo(w / 2, w / 2 - 26);
        c.moveTo(w / 2, w / 2 + 6);
        c.lineTo(w / 2 + 22, w / 2 + 14);
        c.stroke(raspberry, 6);
        c.text("+5", w / 2, 22, 30, Canvas::Lettering{butter, plum, 4, 0});
    }
}

// --- jump: blocks of fifteen looks, the jumper and the hint hand ---
void jumpBlock(Canvas& c, const Picture& p) {
    double w = c.width(), h = c.height();
    Colour col = byNumber(p.n);
    int shape = (p.n - 1) / 5; // pills, clouds, candy bars
    if (shape == 1) {
        c.shape(
            [&](Canvas& k) {
                k.smooth({{6, h - 6},
                          {4, h / 2},
                          {18, 6},
                          {w / 2, 4},
                          {w - 18, 6},
                          {w - 4, h / 2},
                          {w - 6, h - 6}});
            },
            col.lighter(0.2), Look{3, true, true});
    } else {
        c.shape([&](Canvas& k) { k.roundRect(3, 3, w - 6, h - 6, shape == 0 ? h / 2 - 3 : 8); }, col,
                Look{3, true, true});
        if (shape == 2)
            for (int i = 1; i < 4; ++i) {
                c.moveTo(w * i / 4.0, 8);
                c.lineTo(w * i / 4.0, h - 8);
                c.stroke(col.darker(0.2), 2);
            }
    }
}

void jumpCharacter(Canvas& c, const Picture&) {
    drawPerson(c, person(3), c.width() / 2.0, 2, c.height() - 4);
}

// The jump game's sky, laid over the sorting game's background that the round loads (its middle
// lane and ground mean nothing here): soft clouds to climb through and a bank of cloud along the
// bottom edge, which throws the jumper up in the climbing phase.
void jumpSky(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    c.newPath();
    c.roundRect(-4, -4, w + 8, h + 8, 0);
    c.fillVertical(lilac.lighter(0.55), sky.lighter(0.45), 0, h);
    for (int i = 0; i < 40; ++i)
        look::sparkle(c, std::fmod(i * 233.0 + 31, w), std::fmod(i * 157.0 + (i % 3) * 90, h - 160),
                      6 + (i % 4) * 3, white.withAlpha(0.6));
    auto cloud = [&](double x, double y, double s, double alpha) {
        c.newPath();
        c.ellipse(x, y, 86 * s, 26 * s);
        c.ellipse(x - 40 * s, y - 10 * s, 44 * s, 30 * s);
        c.ellipse(x + 26 * s, y - 20 * s, 52 * s, 38 * s);
        c.fill(white.withAlpha(alpha));
    };
    for (auto [x, y, s] : {std::tuple{130.0, 260.0, 1.0},
                           {620.0, 430.0, 1.2},
                           {300.0, 650.0, 0.8},
                           {700.0, 820.0, 0.9},
                           {160.0, 960.0, 1.1}})
        cloud(x, y, s, 0.55);
    // the bank of cloud at the bottom: three rows of puffs, the nearest the brightest
    for (int row = 0; row < 3; ++row) {
        c.newPath();
        double y = h - 70 + row * 28.0;
        for (int i = -1; i < 10; ++i)
            c.circle(i * 90.0 + (row % 2) * 45, y, 62 - row * 8.0);
        c.roundRect(-4, y, w + 8, h - y + 4, 0);
        c.fill(row == 2 ? white : row == 1 ? white.mix(sky, 0.15) : white.mix(lilac, 0.25));
    }
}

void hand(Canvas& c, const Picture&) {
    double w = c.width();
    auto glove = [&](Canvas& k) {
        k.roundRect(w / 2 - 14, 14, 28, 84, 14); // the pointing finger
        k.roundRect(w / 2 - 40, 70, 80, 72, 28); // the palm
        k.roundRect(w / 2 - 58, 84, 36, 22, 11); // the thumb
    };
    c.shape(glove, white, Look{5, false, false});
    c.newPath();
    c.roundRect(w / 2 - 10, 18, 20, 80, 10);
    c.roundRect(w / 2 - 36, 74, 72, 64, 24);
    c.roundRect(w / 2 - 54, 88, 32, 14, 7);
    c.fill(white);
    for (int i = 0; i < 3; ++i) {
        c.moveTo(w / 2 - 12 + i * 12.0, 112);
        c.lineTo(w / 2 - 12 + i * 12.0, 130);
        c.stroke(silver.darker(0.2), 3);
    }
    for (int i = 0; i < 2; ++i) {
        c.newPath();
        cairo_arc(c.cr(), w / 2, 22, 28 + i * 14.0, M_PI * 1.15, M_PI * 1.85);
        c.stroke(butter.withAlpha(0.9 - i * 0.3), 5);
    }
}

// --- flappy: the bird with its wing up, level and down, dazed; the items ---
void bird(Canvas& c, int wing, bool dead) {
    double w = c.width(), h = c.height();
    c.shape([&](Canvas& k) { k.ellipse(w * 0.46, h * 0.55, w * 0.36, h * 0.34); }, dead ? silver : butter);
    c.shape(
        [&](Canvas& k) {
            k.polygon({{w * 0.78, h * 0.5}, {w - 4, h * 0.58}, {w * 0.78, h * 0.68}});
        },
        peach.darker(0.1), kThin);
    double wy = h * 0.55 + (wing - 2) * h * 0.16;
    c.shape([&](Canvas& k) { k.ellipse(w * 0.34, wy, w * 0.2, h * 0.12); },
            (dead ? silver : butter).darker(0.12), kThin);
    if (dead) {
        for (int s : {-1, 1}) {
            c.moveTo(w * 0.6 - 8, h * 0.42 - 8 * s);
            c.lineTo(w * 0.6 + 8, h * 0.42 + 8 * s);
        }
        c.stroke(plum, 4);
        look::sparkle(c, w * 0.3, h * 0.12, 10, butter);
        look::sparkle(c, w * 0.6, h * 0.08, 8, butter);
    } else {
        c.newPath();
        c.circle(w * 0.6, h * 0.42, 10);
        c.fill(white);
        c.newPath();
        c.circle(w * 0.62, h * 0.42, 5);
        c.fill(plum);
        c.newPath();
        c.ellipse(w * 0.56, h * 0.62, 7, 4);
        c.fill(raspberry.withAlpha(0.4));
    }
}

void flappyItem(Canvas& c, const Picture& p) {
    double w = c.width();
    if (p.key == "black") {
        c.shape(
            [&](Canvas& k) {
                k.circle(w * 0.35, w * 0.55, w * 0.22);
                k.circle(w * 0.6, w * 0.45, w * 0.26);
                k.circle(w * 0.72, w * 0.62, w * 0.18);
            },
            plum.lighter(0.1), Look{3, false, false});
        c.newPath();
        c.circle(w * 0.5, w * 0.55, w * 0.3);
        c.fill(plum.lighter(0.1));
    } else if (p.key == "lighting") {
        c.shape(
            [&](Canvas& k) {
                k.polygon({{w * 0.55, 4},
                           {w * 0.2, w * 0.55},
                           {w * 0.46, w * 0.55},
                           {w * 0.36, w - 4},
                           {w * 0.82, w * 0.4},
                           {w * 0.55, w * 0.4},
                           {w * 0.72, 4}});
            },
            gold);
    } else if (p.key == "yellow") {
        drawIcon(c, Icon::STAR, w / 2, w / 2, w * 0.9);
    } else {
        drawIcon(c, Icon::HEART, w / 2, w / 2, w * 0.9);
    }
}

void explode(Canvas& c, const Picture& p) {
    double w = c.width();
    c.shape(
        [&](Canvas& k) {
            k.star(w / 2, w / 2, w * 0.46, w * (p.n == 1 ? 0.3 : 0.36), p.n == 1 ? 10 : 12, p.n * 9.0);
        },
        p.n == 1 ? butter : peach);
    c.shape([&](Canvas& k) { k.star(w / 2, w / 2, w * 0.26, w * 0.16, 8); }, white, kThin);
}

// --- fishing ---
void tackleBar(Canvas& c, const Picture&) {
    c.newPath();
    c.roundRect(c.width() / 2.0 - 2, 0, 4, c.height(), 2);
    c.fill(plum.lighter(0.2));
}

void tackle(Canvas& c, const Picture&) {
    double w = c.width();
    c.newPath();
    c.moveTo(w / 2, 0);
    c.lineTo(w / 2, 30);
    cairo_arc(c.cr(), w / 2 - 10, 44, 10, 0, M_PI * 0.9);
    c.stroke(plum, 8);
    c.newPath();
    c.moveTo(w / 2, 0);
    c.lineTo(w / 2, 30);
    cairo_arc(c.cr(), w / 2 - 10, 44, 10, 0, M_PI * 0.9);
    c.stroke(silver, 4);
    c.shape([&](Canvas& k) { k.circle(w / 2, 12, 9); }, raspberry, kThin);
}

// Fish n, facing left: body colour, fins and pattern vary with n.
void fish(Canvas& c, const Picture& p) {
    double w = c.width(), h = c.height();
    Colour col = byNumber(p.n + (p.n - 1) / 8);
    double bodyH = h * (0.3 + 0.05 * (p.n % 3));
    c.shape(
        [&](Canvas& k) {
            k.polygon({{w * 0.72, h / 2},
                       {w - 4, h / 2 - bodyH * 0.9},
                       {w - 14, h / 2},
                       {w - 4, h / 2 + bodyH * 0.9}});
        },
        col.darker(0.1));
    c.shape([&](Canvas& k) { k.ellipse(w * 0.42, h / 2, w * 0.36, bodyH); }, col);
    if (p.n % 3 == 0)
        for (int i = 0; i < 3; ++i) {
            c.newPath();
            c.roundRect(w * (0.36 + i * 0.12), h / 2 - bodyH + 6, 8, bodyH * 2 - 12, 4);
            c.fill(white.withAlpha(0.45));
        }
    else if (p.n % 3 == 1)
        for (int i = 0; i < 4; ++i) {
            c.newPath();
            c.circle(w * (0.38 + (i % 2) * 0.14), h / 2 + (i < 2 ? -6 : 8), 5);
            c.fill(white.withAlpha(0.5));
        }
    c.newPath();
    c.circle(w * 0.22, h / 2 - bodyH * 0.25, 7);
    c.fill(white);
    c.newPath();
    c.circle(w * 0.21, h / 2 - bodyH * 0.25, 3.5);
    c.fill(plum);
    c.moveTo(w * 0.1, h / 2 + 6);
    c.curveTo(w * 0.14, h / 2 + 10, w * 0.18, h / 2 + 10, w * 0.2, h / 2 + 6);
    c.stroke(plum, 2.5);
}

void clam(Canvas& c, const Picture& p) {
    double w = c.width(), h = c.height();
    double open = (p.n - 1) * 0.5; // 0 shut, 0.5 ajar, 1 open
    c.shape(
        [&](Canvas& k) {
            k.moveTo(8, h * 0.65);
            k.curveTo(8, h - 4, w - 8, h - 4, w - 8, h * 0.65);
            k.close();
        },
        peach);
    if (open > 0) {
        c.shape([&](Canvas& k) { k.circle(w / 2, h * 0.6, 14 * open + 4); }, white);
    }
    c.save();
    c.translate(w / 2, h * 0.65);
    c.scale(1, 1 - open * 0.2);
    c.translate(0, -open * h * 0.35);
    c.shape(
        [&](Canvas& k) {
            k.moveTo(-w / 2 + 8, 0);
            k.curveTo(-w / 2 + 8, -h * 0.55, w / 2 - 8, -h * 0.55, w / 2 - 8, 0);
            k.close();
        },
        peach.lighter(0.1));
    for (int i = -2; i <= 2; ++i) {
        c.moveTo(0, -4);
        c.lineTo(i * w * 0.16, -h * 0.32);
        c.stroke(peach.darker(0.2), 3);
    }
    c.restore();
}

void bubble(Canvas& c, const Picture&) {
    double r = c.width() / 2.0;
    c.newPath();
    c.circle(r, r, r - 3);
    c.fillKeep(white.withAlpha(0.25));
    c.stroke(white.withAlpha(0.9), 3);
    c.newPath();
    c.circle(r * 0.7, r * 0.7, r * 0.22);
    c.fill(white);
}

// --- brick breaker ---
void brick(Canvas& c, const Picture& p) {
    static const Colour colours[] = {candyPink, mint, lilac, butter};
    c.shape([&](Canvas& k) { k.roundRect(2, 2, c.width() - 4, c.height() - 4, 10); }, colours[(p.n - 1) % 4],
            Look{3, true, true});
}

void ball(Canvas& c, const Picture&) {
    double r = c.width() / 2.0;
    c.shape([&](Canvas& k) { k.circle(r, r, r - 3); }, white, Look{3, true, true});
    c.newPath();
    c.circle(r, r, r * 0.4);
    c.fill(candyPink.withAlpha(0.6));
}

// The paddle's centre runs along design y 80, and a ball turns when its centre comes down into
// y 135 to 145: with the ball's 14.5-point radius its lowest point is then at about y 131. The
// bat is drawn at the top of a taller canvas, so its top edge is there and the ball touches it
// as it turns; below the bat the canvas is clear but for a soft shadow.
void pad(Canvas& c, const Picture&) {
    double w = c.width();
    auto bat = [&](Canvas& k) { k.pill(3, 3, w - 6, 40); };
    c.newPath();
    c.ellipse(w / 2, 54, w * 0.4, 7);
    c.fill(plum.withAlpha(0.18));
    c.shape(bat, raspberry.lighter(0.25));
    c.newPath();
    c.pill(22, 9, w - 44, 7);
    c.fill(white.withAlpha(0.55));
    // a sleepy smile in the middle of the bat
    for (double dx : {-16.0, 16.0}) {
        c.newPath();
        c.circle(w / 2 + dx, 24, 3.2);
        c.fill(plum);
    }
    c.newPath();
    c.moveTo(w / 2 - 7, 30);
    c.curveTo(w / 2 - 3, 35, w / 2 + 3, 35, w / 2 + 7, 30);
    c.stroke(plum, 2.5);
    for (double dx : {-30.0, 30.0}) {
        c.newPath();
        c.ellipse(w / 2 + dx, 30, 6, 3.5);
        c.fill(candyPink.lighter(0.3).withAlpha(0.8));
    }
}

// The board's frame stands where the ball turns: its centre turns at x 90 and 710 and y 930, so
// with its 14.5-point radius it meets rails whose inner edges are at design x 75 and 725 and
// y 945. The picture is centred at design (400, 485); the bottom is open, where balls are lost.
constexpr double kBoardRail = 18;

void board(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    double rail = kBoardRail;
    // the field: a soft glow inside the rails, fading out towards the open bottom
    c.newPath();
    c.roundRect(rail, rail, w - 2 * rail, h - rail + 20, 28);
    c.fillVertical(white.withAlpha(0.16), white.withAlpha(0.04), rail, h);
    auto frame = [&](Canvas& k) {
        k.moveTo(0, h);
        k.lineTo(0, 40);
        k.curveTo(0, 14, 14, 0, 40, 0);
        k.lineTo(w - 40, 0);
        k.curveTo(w - 14, 0, w, 14, w, 40);
        k.lineTo(w, h);
        k.lineTo(w - rail, h);
        k.lineTo(w - rail, rail + 22);
        k.curveTo(w - rail, rail + 6, w - rail - 6, rail, w - rail - 22, rail);
        k.lineTo(rail + 22, rail);
        k.curveTo(rail + 6, rail, rail, rail + 6, rail, rail + 22);
        k.lineTo(rail, h);
        k.close();
    };
    c.save();
    c.newPath();
    c.roundRect(-10, -10, w + 20, h - 20, 0); // the rails end a little above the bottom, rounded off below
    c.clip();
    c.shape(frame, lilac.lighter(0.15), Look{3, true, false});
    c.restore();
    // rounded feet where the rails end
    for (double x : {rail / 2, w - rail / 2}) {
        c.shape([&](Canvas& k) { k.circle(x, h - 20, rail / 2 + 1); }, lilac.lighter(0.15),
                Look{3, false, false});
    }
    // pearls along the top rail
    for (double x = 60; x < w - 50; x += 48) {
        c.newPath();
        c.circle(x, rail / 2, 3);
        c.fill(white.withAlpha(0.85));
    }
}

void powerUp(Canvas& c, const Picture& p) {
    double w = c.width();
    bool extraBall = p.key == "duplicate";
    c.shape([&](Canvas& k) { k.circle(w / 2, w / 2, w / 2 - 4); }, extraBall ? sky : butter);
    if (extraBall) {
        for (double dx : {-12.0, 12.0})
            c.shape([&](Canvas& k) { k.circle(w / 2 + dx, w / 2, 10); }, white, kThin);
    } else {
        c.shape(
            [&](Canvas& k) {
                k.polygon({{w * 0.55, 10},
                           {w * 0.28, w * 0.55},
                           {w * 0.48, w * 0.55},
                           {w * 0.4, w - 10},
                           {w * 0.74, w * 0.42},
                           {w * 0.54, w * 0.42},
                           {w * 0.66, 10}});
            },
            gold, kThin);
    }
}

void rocket(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    c.shape(
        [&](Canvas& k) {
            k.polygon({{w / 2, h - 6}, {w / 2 - 14, h - 30}, {w / 2 + 14, h - 30}});
        },
        butter, kThin);
    c.shape(
        [&](Canvas& k) {
            k.polygon({{6, h - 34}, {w / 2, h - 60}, {w - 6, h - 34}, {w - 6, h - 24}, {6, h - 24}});
        },
        raspberry);
    c.shape(
        [&](Canvas& k) {
            k.moveTo(w / 2, 4);
            k.curveTo(w - 4, 30, w - 8, h - 40, w - 12, h - 30);
            k.lineTo(12, h - 30);
            k.curveTo(8, h - 40, 4, 30, w / 2, 4);
            k.close();
        },
        white);
    c.shape([&](Canvas& k) { k.circle(w / 2, h * 0.38, 8); }, sky, kThin);
}

// The hills' grain: drawn multiplied over the terrain, so mostly white with a soft speckle.
void noise(Canvas& c, const Picture&) {
    c.paint(white);
    uint32_t s = 12345;
    for (int i = 0; i < 9000; ++i) {
        s = s * 1664525u + 1013904223u;
        double x = (s >> 8) % 512;
        s = s * 1664525u + 1013904223u;
        double y = (s >> 8) % 512;
        c.newPath();
        c.circle(x, y, 1.5 + (s >> 28) % 3);
        c.fill(Colour{0.85, 0.85, 0.9, 0.35});
    }
}

} // namespace

void addMiniGameObjectPictures(Catalogue& c) {
    c.numbered("sort_object%d.png", 1, 8, {150, 150}, sortObject);
    c.single("sort_box.png", {250, 190}, sortBox);
    c.single("sort_selection.png", {200, 200}, sortSelection);
    // tubes and fronts share one size, as both are centred on the tube's place
    c.single("tap_tube.png", {210, 240}, [](Canvas& k, const Picture&) { tubeBody(k, false); });
    c.single("tap_halftube.png", {210, 240}, [](Canvas& k, const Picture&) { tubeBody(k, true); });
    c.named("tap_%s.png", {"bomb", "locked_object", "object", "coin", "clock"}, {150, 150}, tapThing);
    // blocks stand 70 apart in a row, so each is as wide as that; the jumper is a child's size to them
    c.numbered("jump_tool%d.png", 1, 15, {70, 54}, jumpBlock);
    c.single("jump_character1.png", {104, 184}, jumpCharacter);
    c.background("jump_sky.png", jumpSky);
    c.single("jump_hand.png", {130, 150}, hand);
    c.numbered("flappy_bird%d.png", 1, 3, {120, 96},
               [](Canvas& k, const Picture& p) { bird(k, p.n, false); });
    c.single("flappy_bird_dead.png", {120, 96}, [](Canvas& k, const Picture&) { bird(k, 2, true); });
    c.numbered("flappy_explode%d.png", 1, 2, {150, 150}, explode);
    c.named("flappy_%s.png", {"black", "lighting", "yellow", "heart"}, {80, 80}, flappyItem);
    c.single("noise.png", {512, 512}, noise);
    c.single("fish_tackle_bar.png", {8, 752}, tackleBar);
    c.single("fish_tackle.png", {40, 64}, tackle);
    c.numbered("fish_fish%d.png", 1, 15, {130, 80}, fish);
    c.numbered("fish_clam%d.png", 1, 3, {130, 100}, clam);
    c.numbered("fish_bubble%d.png", 1, 4, {24, 24}, bubble);
    c.numbered("dxball_block%d.png", 1, 4, {84, 47}, brick);
    c.single("dxball_ball.png", {32, 32}, ball);
    c.single("dxball_pad.png", {170, 104}, pad);
    c.single("dxball_board.png", {686, 958}, board);
    c.named("dxball_%s.png", {"duplicate", "lighting"}, {70, 70}, powerUp);
    c.single("dxball_rocket.png", {50, 100}, rocket);
}
