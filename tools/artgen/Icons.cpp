// SPDX-License-Identifier: MIT
#include "Icons.h"

#include <cmath>
#include <tuple>

using namespace palette;

namespace {

// Like the other symbols here, this is drawn in a 100 by 100 box with y down, which drawIcon moves
// and scales into place. Later pieces paint over earlier ones: the stick ends at y 46, just over
// the collar's top edge at 44.
void lipstick(Canvas& c) {
    c.shape([](Canvas& k) { k.roundRect(30, 58, 40, 36, 6); }, gold);
    c.shape([](Canvas& k) { k.roundRect(34, 44, 32, 18, 4); }, silver);
    c.shape([](Canvas& k) { k.polygon({{38, 46}, {38, 22}, {62, 8}, {62, 46}}); }, raspberry);
}

// The spatula goes first so that the pot and the wax surface hide its lower end. The surface spans
// x 14 to 86 (50 plus or minus 36), exactly the width of the pot's rim; change the two together.
void wax(Canvas& c) {
    // A pot of warm wax with a spatula in it.
    c.shape([](Canvas& k) { k.polygon({{52, 6}, {64, 10}, {50, 60}, {42, 58}}); }, wood);
    c.shape(
        [](Canvas& k) {
            k.moveTo(14, 44);
            k.lineTo(86, 44);
            k.curveTo(86, 80, 72, 94, 50, 94);
            k.curveTo(28, 94, 14, 80, 14, 44);
            k.close();
        },
        candyPink);
    c.shape([](Canvas& k) { k.ellipse(50, 44, 36, 10); }, butter);
    c.newPath();
    c.circle(40, 42, 4);
    c.fill(white.withAlpha(0.8));
}

// The bottle starts at y 40 and the cap ends at 42, so the bottle, painted second, covers the
// seam.
void nailPolish(Canvas& c) {
    c.shape([](Canvas& k) { k.roundRect(38, 6, 24, 36, 6); }, plum.lighter(0.25));
    c.shape([](Canvas& k) { k.roundRect(22, 40, 56, 54, 18); }, raspberry);
    c.newPath();
    c.roundRect(30, 52, 12, 26, 6);
    c.fill(white.withAlpha(0.5));
}

void dress(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            // The outline runs from the left strap across the neckline, down the right side, along
            // the hem and back up. Each point has a twin mirrored about x 50, such as 34 and 66 at
            // the waist, so move them in pairs.
            k.moveTo(36, 8);
            k.lineTo(42, 26);
            k.lineTo(58, 26);
            k.lineTo(64, 8);
            k.lineTo(72, 12);
            k.lineTo(66, 40);
            k.lineTo(90, 92);
            k.curveTo(64, 98, 36, 98, 10, 92);
            k.lineTo(34, 40);
            k.lineTo(28, 12);
            k.close();
        },
        lilac);
    // The sash is 2 units wider than the waist on both sides (32 to 68 against 34 to 66).
    c.shape([](Canvas& k) { k.roundRect(32, 38, 36, 8, 4); }, raspberry, kThin);
    c.newPath();
    c.heart(50, 66, 16);
    c.fill(white.withAlpha(0.8));
}

void eyelash(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            k.moveTo(8, 56);
            k.curveTo(30, 26, 70, 26, 92, 56);
            k.curveTo(70, 80, 30, 80, 8, 56);
            k.close();
        },
        white, Look{4, false, false});
    c.shape([](Canvas& k) { k.circle(50, 55, 18); }, lilac.darker(0.2), Look{3, true, false});
    c.newPath();
    c.circle(50, 55, 8);
    c.fill(plum);
    c.newPath();
    c.circle(56, 49, 5);
    c.fill(white);
    for (int i = 0; i < 5; ++i) {
        // The lashes fan evenly from 1.15 pi to 1.85 pi, where the sine is negative and so points
        // up. The middle one (i = 2, 1.5 pi) runs straight up from (50, 28) to (50, 12).
        double a = M_PI * (1.15 + 0.175 * i);
        double x0 = 50 + 44 * std::cos(a), y0 = 62 + 34 * std::sin(a);
        // With a radius of 56 the outermost tips land at about x 0.1 and 99.9, so longer lashes
        // would leave the icon's box.
        double x1 = 50 + 56 * std::cos(a), y1 = 60 + 48 * std::sin(a);
        c.moveTo(x0, y0);
        c.lineTo(x1, y1);
        c.stroke(plum, 5);
    }
}

void hairDryer(Canvas& c) {
    // The handle comes before the body, which then covers its top end.
    c.shape([](Canvas& k) { k.roundRect(38, 50, 20, 44, 8); }, lilac);
    c.shape(
        [](Canvas& k) {
            k.moveTo(14, 30);
            k.curveTo(14, 10, 40, 6, 60, 12);
            k.lineTo(88, 14);
            k.lineTo(88, 46);
            k.lineTo(60, 48);
            k.curveTo(40, 54, 14, 50, 14, 30);
            k.close();
        },
        candyPink);
    c.shape([](Canvas& k) { k.circle(36, 30, 12); }, cream, kThin);
    for (int i = 0; i < 3; ++i) {
        // Three puffs of air that spread as they leave the nozzle: the start heights are 10 apart
        // (20, 30, 40) and the end heights 12 apart (18, 30, 42).
        c.moveTo(94, 20 + 10 * i);
        c.lineTo(99, 18 + 12 * i);
        c.stroke(sky.darker(0.2), 4);
    }
}

void spa(Canvas& c) {
    // A face mask with two cucumber slices.
    c.shape([](Canvas& k) { k.ellipse(50, 52, 38, 44); }, mint.lighter(0.3));
    for (double x : {34.0, 66.0}) {
        c.shape([x](Canvas& k) { k.circle(x, 44, 13); }, leaf, kThin);
        c.newPath();
        c.circle(x, 44, 7);
        c.fill(leaf.lighter(0.5));
    }
    c.moveTo(38, 72);
    // The control points lie below the ends (y 80 against 72), which makes the mouth smile.
    c.curveTo(44, 80, 56, 80, 62, 72);
    c.stroke(plum, 4);
    look::sparkle(c, 86, 14, 10, butter);
}

void home(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            k.polygon({{50, 10}, {92, 48}, {80, 48}, {80, 90}, {20, 90}, {20, 48}, {8, 48}});
        },
        white, Look{5, false, false});
    c.shape([](Canvas& k) { k.roundRect(40, 60, 20, 30, 5); }, raspberry, Look{4, false, false});
}

void arrow(Canvas& c, bool right) {
    c.save();
    // The left arrow is the right one mirrored, x becoming 100 - x, so the tip moves from 92 to 8.
    // The translation has to come before the flip; the other way round the arrow would land at
    // negative x, outside the box.
    if (!right) {
        c.translate(100, 0);
        c.scale(-1, 1);
    }
    c.shape(
        [](Canvas& k) {
            k.polygon({{12, 38}, {52, 38}, {52, 16}, {92, 50}, {52, 84}, {52, 62}, {12, 62}});
        },
        white, Look{5, false, false});
    c.restore();
}

void furnish(Canvas& c) {
    // A paint roller: furnishing and redecorating.
    c.shape([](Canvas& k) { k.roundRect(10, 14, 66, 26, 10); }, butter);
    // The wire leaves the roller's right end, bends back under it and stops at y 62. The grip
    // starts at y 60 and is painted last, hiding the wire's end.
    c.moveTo(76, 27);
    c.lineTo(88, 27);
    c.lineTo(88, 52);
    c.lineTo(50, 52);
    c.lineTo(50, 62);
    c.stroke(plum, 6);
    c.shape([](Canvas& k) { k.roundRect(42, 60, 16, 34, 6); }, raspberry);
}

void cross(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            k.save();
            // Cairo stores path points already transformed, so the bars stay turned after the
            // restore, and the caller's transform is left as it was.
            k.translate(50, 50);
            k.rotate(45);
            k.roundRect(-42, -11, 84, 22, 11);
            k.roundRect(-11, -42, 22, 84, 11);
            k.restore();
        },
        white, Look{5, false, false});
    // the two bars overlap: fill once more without the inner outline
    c.newPath();
    c.save();
    c.translate(50, 50);
    c.rotate(45);
    // These bars are the ones above drawn in by 2 units on each side (84 x 22 becomes 80 x 18), so
    // the repaint covers the crossing but leaves the outer edge showing.
    c.roundRect(-40, -9, 80, 18, 9);
    c.roundRect(-9, -40, 18, 80, 9);
    c.restore();
    c.fill(white);
}

void play(Canvas& c) {
    // The triangle's centre of gravity, about (48.7, 50), sits near the box's middle, not the
    // centre of its bounds at x 58, so it looks centred on a round button.
    c.shape([](Canvas& k) { k.polygon({{30, 14}, {86, 50}, {30, 86}}); }, white, Look{5, false, false});
}

void pause(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            k.roundRect(24, 16, 18, 68, 7);
            k.roundRect(58, 16, 18, 68, 7);
        },
        white, Look{5, false, false});
}

void restart(Canvas& c) {
    // cairo_arc draws a line from the current point to the arc's start if there is one, so each
    // arc needs a fresh path.
    c.newPath();
    // The arc covers 1.8 pi, or 324 degrees, and leaves a 36 degree gap near the top. The
    // arrowhead below sits on the arc's starting end, at about (64, 25).
    cairo_arc(c.cr(), 50, 52, 30, -M_PI * 0.35, M_PI * 1.45);
    c.stroke(plum, 24, false);
    c.newPath();
    cairo_arc(c.cr(), 50, 52, 30, -M_PI * 0.35, M_PI * 1.45);
    c.stroke(white, 14, false);
    c.shape([](Canvas& k) { k.polygon({{64, 4}, {90, 30}, {58, 38}}); }, white, Look{5, false, false});
}

void check(Canvas& c) {
    c.moveTo(16, 52);
    c.lineTo(40, 78);
    c.lineTo(86, 22);
    // The same tick is stroked twice, 26 wide and then 14, which leaves a plum rim of 6 on each
    // side.
    c.stroke(plum, 26);
    c.moveTo(16, 52);
    c.lineTo(40, 78);
    c.lineTo(86, 22);
    c.stroke(leaf.lighter(0.2), 14);
}

void lock(Canvas& c) {
    c.newPath();
    // The shackle is the upper half circle from (28, 42) to (72, 42) plus two short legs down to y
    // 50. The body, painted afterwards from y 44, hides the ends of the legs.
    cairo_arc(c.cr(), 50, 42, 22, M_PI, 2 * M_PI);
    c.lineTo(72, 50);
    c.moveTo(28, 50);
    c.lineTo(28, 42);
    c.stroke(plum, 18);
    c.newPath();
    cairo_arc(c.cr(), 50, 42, 22, M_PI, 2 * M_PI);
    c.lineTo(72, 50);
    c.moveTo(28, 50);
    c.lineTo(28, 42);
    // Stroking the identical path at 9 over 18 leaves a rim of 4.5 on each side, so any change to
    // the shape must be made in both copies.
    c.stroke(silver, 9);
    c.shape([](Canvas& k) { k.roundRect(16, 44, 68, 50, 12); }, gold);
    c.shape(
        [](Canvas& k) {
            k.circle(50, 64, 7);
            k.polygon({{46, 66}, {54, 66}, {56, 82}, {44, 82}});
        },
        plum, Look{0, false, false});
}

void coin(Canvas& c) {
    c.shape([](Canvas& k) { k.circle(50, 50, 44); }, gold);
    c.shape([](Canvas& k) { k.circle(50, 50, 32); }, butter, Look{3, false, false, gold.darker(0.35)});
    c.newPath();
    c.star(50, 52, 20, 9);
    c.fill(gold.darker(0.15));
}

void starIcon(Canvas& c) {
    c.shape([](Canvas& k) { k.star(50, 54, 46, 21); }, butter);
}

void heartIcon(Canvas& c) {
    c.shape([](Canvas& k) { k.heart(50, 52, 86); }, raspberry);
}

void comb(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            k.roundRect(8, 26, 84, 26, 10);
            // Eight teeth, 6 wide with gaps of 3.6, run from x 14 to 87.2 and stay inside the
            // back's 8 to 92. They start at y 44, within the back, so that they join it.
            for (int i = 0; i < 8; ++i)
                k.roundRect(14 + i * 9.6, 44, 6, 34, 3);
        },
        sky);
    c.newPath();
    // Repainting the inside of the back hides the tops of the teeth that run into it.
    c.roundRect(10, 28, 80, 22, 9);
    c.fill(sky.lighter(0.2));
}

void mirror(Canvas& c) {
    // The handle goes first: the frame reaches down to y 72 and covers its top 10 units.
    c.shape([](Canvas& k) { k.roundRect(42, 62, 16, 34, 6); }, raspberry);
    c.shape([](Canvas& k) { k.ellipse(50, 38, 34, 34); }, candyPink);
    c.shape([](Canvas& k) { k.ellipse(50, 38, 24, 24); }, sky.lighter(0.4), Look{3, false, true});
    look::sparkle(c, 58, 30, 8);
}

void perfume(Canvas& c) {
    // Cap, neck and bottle overlap by 2 units each, and every later piece covers the seam with the
    // one before.
    c.shape([](Canvas& k) { k.roundRect(40, 8, 20, 16, 4); }, gold);
    c.shape([](Canvas& k) { k.roundRect(44, 22, 12, 12, 2); }, silver, kThin);
    c.shape([](Canvas& k) { k.roundRect(16, 32, 68, 62, 22); }, lilac.lighter(0.2));
    c.newPath();
    c.heart(50, 64, 26);
    c.fill(raspberry.withAlpha(0.8));
}

void bow(Canvas& c) {
    bowLoops(c, 50);
}

void crown(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            k.polygon({{10, 80}, {6, 28}, {30, 50}, {50, 18}, {70, 50}, {94, 28}, {90, 80}});
        },
        gold);
    for (double x : {30.0, 50.0, 70.0}) {
        // Comparing doubles with == is exact here, because x comes straight from the literal 50.0
        // in the list.
        c.shape([x](Canvas& k) { k.circle(x, 68, 6); }, x == 50 ? raspberry : mint, kThin);
    }
}

void flower(Canvas& c) {
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart, and the quarter turn back puts the first straight up,
        // centred at (50, 24). Their inner edges come within 6 units of the middle, where the
        // centre disc of radius 16 covers them.
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        c.shape([a](Canvas& k) { k.circle(50 + 26 * std::cos(a), 50 + 26 * std::sin(a), 20); }, candyPink);
    }
    c.shape([](Canvas& k) { k.circle(50, 50, 16); }, butter);
}

void shoe(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            k.moveTo(10, 70);
            k.curveTo(10, 40, 26, 30, 34, 30);
            k.curveTo(44, 48, 60, 56, 84, 60);
            k.curveTo(96, 62, 96, 80, 84, 80);
            // The sole runs at y 80 and only the heel, at the left, goes on down to y 94.
            k.lineTo(24, 80);
            k.lineTo(20, 94);
            k.lineTo(12, 94);
            k.close();
        },
        raspberry);
    c.newPath();
    c.circle(58, 62, 6);
    c.fill(white.withAlpha(0.85));
}

void handbag(Canvas& c) {
    c.newPath();
    // The handle's half circle ends at y 40, the bag's top edge; the bag is painted later and
    // covers the ends.
    cairo_arc(c.cr(), 50, 40, 22, M_PI, 2 * M_PI);
    c.stroke(plum, 12);
    c.newPath();
    cairo_arc(c.cr(), 50, 40, 22, M_PI, 2 * M_PI);
    c.stroke(peach.darker(0.2), 5);
    c.shape(
        [](Canvas& k) {
            k.moveTo(14, 40);
            k.lineTo(86, 40);
            k.lineTo(92, 92);
            k.lineTo(8, 92);
            k.close();
        },
        peach);
    c.shape([](Canvas& k) { k.roundRect(42, 50, 16, 12, 4); }, gold, kThin);
}

void ring(Canvas& c) {
    c.newPath();
    c.circle(50, 62, 28);
    c.stroke(plum, 16);
    c.newPath();
    c.circle(50, 62, 28);
    c.stroke(gold, 8);
    c.shape(
        [](Canvas& k) {
            // The stone is painted over the band. Its lower point at y 42 meets the inner edge of
            // the wide plum stroke (62 - 28 + 8).
            k.polygon({{36, 26}, {44, 14}, {56, 14}, {64, 26}, {50, 42}});
        },
        sky.lighter(0.3));
    look::sparkle(c, 72, 12, 8, white);
}

void sunglasses(Canvas& c) {
    c.moveTo(10, 40);
    c.curveTo(30, 30, 70, 30, 90, 40);
    c.stroke(plum, 8);
    // The lenses span x 6 to 50 and 50 to 94, so they touch in the middle and need no separate
    // bridge.
    for (double x : {28.0, 72.0})
        c.shape([x](Canvas& k) { k.roundRect(x - 22, 38, 44, 32, 14); }, raspberry.darker(0.1));
    look::sparkle(c, 22, 48, 6);
    look::sparkle(c, 66, 48, 6);
}

void soap(Canvas& c) {
    c.shape([](Canvas& k) { k.roundRect(14, 40, 72, 46, 18); }, mint);
    // Only the first entry names std::tuple: the list's element type is deduced from it, and the
    // bare braces after it give no type of their own.
    for (auto [x, y, r] : {std::tuple{30.0, 30.0, 12.0}, {52.0, 22.0, 15.0}, {74.0, 32.0, 10.0}})
        c.shape([=](Canvas& k) { k.circle(x, y, r); }, white.withAlpha(0.9), kThin);
}

void candy(Canvas& c) {
    c.shape(
        [](Canvas& k) {
            k.polygon({{30, 50}, {8, 32}, {8, 68}});
            k.polygon({{70, 50}, {92, 32}, {92, 68}});
        },
        butter);
    // The sweet spans x 26 to 74 and is painted last, covering the wrapper points at 30 and 70.
    c.shape([](Canvas& k) { k.circle(50, 50, 24); }, raspberry);
    c.moveTo(36, 40);
    c.curveTo(46, 56, 56, 40, 64, 58);
    c.stroke(white.withAlpha(0.8), 5);
}

} // namespace

// Two mirrored loops meet at (50, y), and the knot painted last hides the joint. Only the height
// can be chosen: x is fixed to the 100 unit icon box, so a caller outside drawIcon has to set up
// that scale itself. The curves stay within 30 units above and below y.
void bowLoops(Canvas& c, double y) {
    c.shape(
        [y](Canvas& k) {
            k.moveTo(50, y);
            k.curveTo(30, y - 30, 6, y - 28, 8, y);
            k.curveTo(6, y + 28, 30, y + 30, 50, y);
            k.close();
            k.moveTo(50, y);
            k.curveTo(70, y - 30, 94, y - 28, 92, y);
            k.curveTo(94, y + 28, 70, y + 30, 50, y);
            k.close();
        },
        candyPink);
    c.shape([y](Canvas& k) { k.roundRect(40, y - 12, 20, 24, 8); }, raspberry);
}

// Paints an icon centred on (cx, cy) in a square of the given size, by mapping the 100 unit box
// onto it: at size 150 the scale is 1.5 and the box's middle (50, 50) lands on (cx, cy). The save
// and restore pair gives the caller its own transform back.
void drawIcon(Canvas& c, Icon icon, double cx, double cy, double size) {
    c.save();
    c.translate(cx - size / 2, cy - size / 2);
    c.scale(size / 100.0);
    // There is no default case, so an Icon value without a case here would draw nothing; a new
    // symbol needs its own entry.
    switch (icon) {
    case Icon::LIPSTICK:
        lipstick(c);
        break;
    case Icon::WAX:
        wax(c);
        break;
    case Icon::NAIL_POLISH:
        nailPolish(c);
        break;
    case Icon::DRESS:
        dress(c);
        break;
    case Icon::EYELASH:
        eyelash(c);
        break;
    case Icon::HAIR_DRYER:
        hairDryer(c);
        break;
    case Icon::SPA:
        spa(c);
        break;
    case Icon::HOME:
        home(c);
        break;
    case Icon::ARROW_RIGHT:
        arrow(c, true);
        break;
    case Icon::ARROW_LEFT:
        arrow(c, false);
        break;
    case Icon::FURNISH:
        furnish(c);
        break;
    case Icon::CLOSE:
        cross(c);
        break;
    case Icon::PLAY:
        play(c);
        break;
    case Icon::PAUSE:
        pause(c);
        break;
    case Icon::RESTART:
        restart(c);
        break;
    case Icon::CHECK:
        check(c);
        break;
    case Icon::LOCK:
        lock(c);
        break;
    case Icon::COIN:
        coin(c);
        break;
    case Icon::STAR:
        starIcon(c);
        break;
    case Icon::HEART:
        heartIcon(c);
        break;
    case Icon::COMB:
        comb(c);
        break;
    case Icon::MIRROR:
        mirror(c);
        break;
    case Icon::PERFUME:
        perfume(c);
        break;
    case Icon::BOW:
        bow(c);
        break;
    case Icon::CROWN:
        crown(c);
        break;
    case Icon::FLOWER:
        flower(c);
        break;
    case Icon::SHOE:
        shoe(c);
        break;
    case Icon::HANDBAG:
        handbag(c);
        break;
    case Icon::RING:
        ring(c);
        break;
    case Icon::SUNGLASSES:
        sunglasses(c);
        break;
    case Icon::SOAP:
        soap(c);
        break;
    case Icon::CANDY:
        candy(c);
        break;
    }
    c.restore();
}

// Only the seven station symbols have entries, and the rest share the lipstick's pink. DRESS and
// SPA are both mint, so a colour doesn't identify an icon. stationColour in Halls.cpp is a
// separate table that matches this one except for SPA.
Colour iconColour(Icon icon) {
    switch (icon) {
    case Icon::LIPSTICK:
        return candyPink;
    case Icon::WAX:
        return butter;
    case Icon::NAIL_POLISH:
        return lilac;
    case Icon::DRESS:
        return mint;
    case Icon::EYELASH:
        return sky;
    case Icon::HAIR_DRYER:
        return peach;
    case Icon::SPA:
        return mint;
    default:
        return candyPink;
    }
}
