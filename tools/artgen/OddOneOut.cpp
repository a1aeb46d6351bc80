// SPDX-License-Identifier: MIT
// The odd-one-out game's cells and marks. Each of the nine kinds comes as a pair: the ordinary
// picture and its near-twin, which differs in one small piece of shape (a bite, a point, a
// petal, a ribbon tail) and in nothing else: same colours, same size, same place, upright, no
// badge. The child finds the odd one by looking, not by a sign.
#include "Catalogue.h"
#include "Icons.h"
#include "MiniGameArt.h"

#include <cmath>
#include <vector>

using namespace palette;

namespace {

// The shape with a round bite taken out at (bx, by); the bite's edge is outlined like the rest.
void bitten(Canvas& c, const Path& path, const Colour& colour, double bx, double by, double br) {
    c.save();
    c.newPath();
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(c.cr(), -1000, -1000, 3000, 3000);
    c.circle(bx, by, br);
    c.clip();
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    c.shape(path, colour);
    c.restore();
    c.save();
    c.newPath();
    path(c);
    c.clip();
    c.newPath();
    c.circle(bx, by, br);
    c.stroke(plum, 4);
    c.restore();
}

// Each kind in a 100 x 100 box; `odd` changes one piece of its shape.
void heart(Canvas& c, bool odd) {
    auto shape = [](Canvas& k) { k.heart(50, 52, 86); };
    if (odd)
        bitten(c, shape, raspberry, 80, 22, 15); // a bite out of the right lobe
    else
        c.shape(shape, raspberry);
}

void star(Canvas& c, bool odd) {
    if (!odd) {
        c.shape([](Canvas& k) { k.star(50, 54, 46, 21); }, butter);
        return;
    }
    // the same star with its upper right point cut short
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 21 : i == 2 ? 30 : 46;
        corners.push_back({50 + r * std::cos(a), 54 + r * std::sin(a)});
    }
    c.shape([&](Canvas& k) { k.polygon(corners); }, butter);
}

void flower(Canvas& c, bool odd) {
    for (int i = 0; i < 5; ++i) {
        if (odd && i == 2) continue; // a petal gone at the lower right
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        c.shape([a](Canvas& k) { k.circle(50 + 26 * std::cos(a), 50 + 26 * std::sin(a), 20); }, candyPink);
    }
    c.shape([](Canvas& k) { k.circle(50, 50, 16); }, butter);
}

void bow(Canvas& c, bool odd) {
    // two ribbon tails hang from the knot; the odd bow has lost its right one
    for (int side : {-1, 1}) {
        if (odd && side == 1) continue;
        auto x = [side](double dx) { return 50 + side * dx; };
        c.shape(
            [&](Canvas& k) {
                k.polygon({{x(2), 56}, {x(22), 92}, {x(12), 88}, {x(6), 96}, {x(-6), 60}});
            },
            raspberry.lighter(0.15));
    }
    bowLoops(c, 46);
}

void crown(Canvas& c, bool odd) {
    if (odd) // four points instead of three
        c.shape(
            [](Canvas& k) {
                k.polygon({{10, 82},
                           {6, 28},
                           {24, 52},
                           {37, 20},
                           {50, 50},
                           {63, 20},
                           {76, 52},
                           {94, 28},
                           {90, 82}});
            },
            gold);
    else
        c.shape(
            [](Canvas& k) {
                k.polygon({{10, 82}, {6, 28}, {30, 52}, {50, 18}, {70, 52}, {94, 28}, {90, 82}});
            },
            gold);
    for (double x : {30.0, 50.0, 70.0})
        c.shape([x](Canvas& k) { k.circle(x, 70, 6); }, x == 50 ? raspberry : mint, kThin);
}

void ring(Canvas& c, bool odd) {
    c.newPath();
    c.circle(50, 64, 27);
    c.stroke(plum, 16);
    c.newPath();
    c.circle(50, 64, 27);
    c.stroke(gold, 8);
    if (odd) // a heart for a stone
        c.shape([](Canvas& k) { k.heart(50, 26, 36); }, sky.lighter(0.3));
    else
        c.shape(
            [](Canvas& k) {
                k.polygon({{34, 26}, {42, 12}, {58, 12}, {66, 26}, {50, 44}});
            },
            sky.lighter(0.3));
    look::sparkle(c, 76, 12, 8, white);
}

void mirror(Canvas& c, bool odd) {
    c.shape([](Canvas& k) { k.roundRect(42, 64, 16, 32, 6); }, raspberry);
    if (odd) { // a frame with a wavy edge
        c.blob(
            [](Canvas& k) {
                k.circle(50, 38, 30);
                for (int i = 0; i < 10; ++i) {
                    double a = i * M_PI / 5;
                    k.circle(50 + 30 * std::cos(a), 38 + 30 * std::sin(a), 8);
                }
            },
            candyPink);
    } else {
        c.shape([](Canvas& k) { k.ellipse(50, 38, 35, 35); }, candyPink);
    }
    c.shape([](Canvas& k) { k.ellipse(50, 38, 24, 24); }, sky.lighter(0.4), Look{3, false, true});
    look::sparkle(c, 58, 30, 8);
}

void candy(Canvas& c, bool odd) {
    c.shape(
        [odd](Canvas& k) {
            k.polygon({{30, 50}, {6, 30}, {6, 70}});
            if (!odd) k.polygon({{70, 50}, {94, 30}, {94, 70}}); // the odd sweet has one twist only
        },
        butter);
    c.shape([](Canvas& k) { k.circle(50, 50, 25); }, raspberry);
    c.moveTo(36, 40);
    c.curveTo(46, 56, 56, 40, 64, 58);
    c.stroke(white.withAlpha(0.8), 5);
}

void sunglasses(Canvas& c, bool odd) {
    c.moveTo(8, 40);
    c.curveTo(30, 30, 70, 30, 92, 40);
    c.stroke(plum, 8);
    for (double x : {28.0, 72.0}) {
        if (odd) // heart-shaped glasses
            c.shape([x](Canvas& k) { k.heart(x, 56, 44); }, raspberry.darker(0.1));
        else
            c.shape([x](Canvas& k) { k.roundRect(x - 22, 40, 44, 32, 14); }, raspberry.darker(0.1));
    }
    look::sparkle(c, 22, 50, 6);
    look::sparkle(c, 66, 50, 6);
}

void drawKind(Canvas& c, int kind, bool odd) {
    switch ((kind - 1) % 9 + 1) {
    case 1:
        heart(c, odd);
        break;
    case 2:
        star(c, odd);
        break;
    case 3:
        flower(c, odd);
        break;
    case 4:
        bow(c, odd);
        break;
    case 5:
        crown(c, odd);
        break;
    case 6:
        ring(c, odd);
        break;
    case 7:
        mirror(c, odd);
        break;
    case 8:
        candy(c, odd);
        break;
    default:
        sunglasses(c, odd);
        break;
    }
}

// A cell: kind n on its round tile, the same tile for the ordinary and the odd picture.
void cell(Canvas& c, const Picture& p, bool odd) {
    double w = c.width(), h = c.height();
    c.shape([&](Canvas& k) { k.roundRect(6, 6, w - 12, h - 12, 36); }, byNumber(p.n).lighter(0.55),
            Look{3, false, false});
    drawOddOneOutObject(c, p.n, odd, w / 2, h / 2, w * 0.72);
}

void mark(Canvas& c, bool right) {
    double w = c.width();
    c.shape([&](Canvas& k) { k.circle(w / 2, w / 2, w / 2 - 6); }, right ? leaf : raspberry);
    drawIcon(c, right ? Icon::CHECK : Icon::CLOSE, w / 2, w / 2, w * 0.62);
}

} // namespace

void drawOddOneOutObject(Canvas& c, int kind, bool odd, double cx, double cy, double size) {
    c.save();
    c.translate(cx - size / 2, cy - size / 2);
    c.scale(size / 100.0);
    drawKind(c, kind, odd);
    c.restore();
}

void addOddOneOutPictures(Catalogue& c) {
    c.numbered("special_object%d.png", 1, 9, {160, 160},
               [](Canvas& k, const Picture& p) { cell(k, p, false); });
    c.numbered("special_object%d_.png", 1, 9, {160, 160},
               [](Canvas& k, const Picture& p) { cell(k, p, true); });
    c.single("special_correct.png", {150, 150}, [](Canvas& k, const Picture&) { mark(k, true); });
    c.single("special_wrong.png", {150, 150}, [](Canvas& k, const Picture&) { mark(k, false); });
}
