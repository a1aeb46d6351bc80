// SPDX-License-Identifier: MIT
#include "Characters.h"

#include <cmath>

using namespace palette;

// Draws cartoon women and their dress-up pieces with fixed coordinates in a small frame, which
// drawPerson and drawPiece map onto the canvas with the same translate and scale. person(n) picks
// the colours and hair style for 1 to 5, and any other number gets the default look. drawPerson
// paints from back to front, so later layers hide the joins of earlier ones. A model is left in a
// slip with bare feet for drawPiece to dress afterwards; the pieces fit when both calls get the
// same cx, top and h, because necklines, wrists and ears are shared coordinates.
Person person(int n) {
    switch (n) {
    case 1:
        return {skinLight, hairBrown, raspberry, butter, leaf, plum.lighter(0.2), HairStyle::LONG_BANGS};
    case 2:
        return {skinDeep, hairBlack, butter, raspberry, hairBrown, raspberry, HairStyle::CURLY_PUFFS};
    case 3:
        return {skinFair, hairBlonde, mint, candyPink, sea, lilac.darker(0.2), HairStyle::PONYTAIL};
    case 4:
        return {skinTan, hairBlack, lilac, mint, hairBrown, raspberry.darker(0.1), HairStyle::BOB};
    case 5:
        return {skinBrown,        hairAuburn,           peach, lilac, leaf.darker(0.2),
                mint.darker(0.2), HairStyle::SPACE_BUNS};
    default:
        return {skinLight, candyPink.darker(0.1), raspberry, cream, lilac.darker(0.3),
                plum,      HairStyle::WAVY_LONG,  true};
    }
}

namespace {

// Everything below is drawn in a 100 x 200 frame (head centre (50, 46), radius 30).
void hairBack(Canvas& c, const Person& p) {
    // This layer goes down before the body and face, so what shows is the part that sticks out
    // round them. The long-haired block spans x 16 to 84 and the face circle 21 to 79, which
    // leaves about 5 units of hair at each side.
    Colour h = p.hair;
    switch (p.style) {
    case HairStyle::LONG_BANGS:
        c.shape([](Canvas& k) { k.roundRect(16, 24, 68, 92, 24); }, h);
        break;
    case HairStyle::WAVY_LONG:
        c.shape(
            [](Canvas& k) {
                // The points mirror each other about x = 50, for example (88, 60) and (12, 60);
                // move them in pairs to keep the hair even.
                k.smooth({{50, 10},
                          {84, 24},
                          {88, 60},
                          {94, 96},
                          {84, 124},
                          {64, 118},
                          {50, 100},
                          {36, 118},
                          {16, 124},
                          {6, 96},
                          {12, 60},
                          {16, 24}});
            },
            h);
        break;
    case HairStyle::CURLY_PUFFS:
        for (double x : {14.0, 86.0})
            c.shape([x](Canvas& k) { k.circle(x, 26, 18); }, h);
        // Painted after the puffs so that it hides their inner halves; its radius of 38 against
        // the face's 29 leaves a broad rim of hair.
        c.shape([](Canvas& k) { k.circle(50, 42, 38); }, h);
        break;
    case HairStyle::PONYTAIL:
        c.shape(
            [](Canvas& k) {
                // The tail's root, from (70, 22) to (66, 36), lies inside the head circle painted
                // next, so the tail seems to grow from behind the head.
                k.moveTo(70, 22);
                k.curveTo(100, 14, 104, 60, 90, 100);
                k.curveTo(82, 80, 80, 50, 66, 36);
                k.close();
            },
            h);
        c.shape([](Canvas& k) { k.circle(50, 42, 33); }, h);
        break;
    case HairStyle::BOB:
        c.shape([](Canvas& k) { k.roundRect(14, 14, 72, 68, 30); }, h);
        break;
    case HairStyle::SPACE_BUNS:
        for (double x : {22.0, 78.0})
            c.shape([x](Canvas& k) { k.circle(x, 12, 15); }, h);
        // The bun centres are about 41 units from this circle's centre and the two radii add up to
        // 48, so the buns overlap it by some 7 units and never float free.
        c.shape([](Canvas& k) { k.circle(50, 42, 33); }, h);
        break;
    }
}

void hairFront(Canvas& c, const Person& p) {
    // The fringe is painted over the finished face. The one-piece fringes run over the crown from
    // one temple to the other and come back along a lower edge that leaves the eyes, centred at y
    // = 52, uncovered. Bands, ties and the star go on last, on top of the hair.
    Colour h = p.hair;
    switch (p.style) {
    case HairStyle::LONG_BANGS:
        c.shape(
            [](Canvas& k) {
                k.moveTo(20, 44);
                k.curveTo(16, 12, 84, 12, 80, 44);
                k.curveTo(70, 34, 60, 30, 50, 34);
                k.curveTo(40, 30, 30, 34, 20, 44);
                k.close();
            },
            h);
        break;
    case HairStyle::WAVY_LONG:
        c.shape(
            [](Canvas& k) {
                k.moveTo(18, 50);
                k.curveTo(14, 10, 86, 10, 82, 50);
                k.curveTo(76, 30, 56, 24, 40, 30);
                k.curveTo(30, 34, 24, 40, 18, 50);
                k.close();
            },
            h);
        c.shape([](Canvas& k) { k.star(72, 22, 10, 4.5); }, butter, kThin);
        break;
    case HairStyle::CURLY_PUFFS:
        // The curls are 10.4 apart with a radius of 9, so neighbours overlap; blob outlines their
        // union, where shape would draw a line through each overlap.
        c.blob(
            [](Canvas& k) {
                for (int i = 0; i < 6; ++i)
                    k.circle(24 + i * 10.4, 22 + (i % 2) * 4, 9);
            },
            h, Look{3, false, false});
        c.shape([](Canvas& k) { k.roundRect(20, 24, 60, 8, 4); }, p.dressTrim, kThin);
        break;
    case HairStyle::PONYTAIL:
        c.shape(
            [](Canvas& k) {
                k.moveTo(20, 46);
                k.curveTo(18, 14, 70, 8, 82, 40);
                k.curveTo(60, 26, 36, 30, 20, 46);
                k.close();
            },
            h);
        c.shape([](Canvas& k) { k.circle(76, 24, 6); }, p.dressTrim, kThin);
        break;
    case HairStyle::BOB:
        c.shape(
            [](Canvas& k) {
                k.moveTo(18, 60);
                k.curveTo(10, 14, 90, 14, 82, 60);
                k.curveTo(80, 40, 70, 30, 58, 30);
                k.curveTo(46, 40, 30, 40, 24, 44);
                k.curveTo(22, 50, 20, 56, 18, 60);
                k.close();
            },
            h);
        break;
    case HairStyle::SPACE_BUNS:
        c.shape(
            [](Canvas& k) {
                k.moveTo(20, 42);
                k.curveTo(18, 14, 82, 14, 80, 42);
                k.curveTo(66, 28, 34, 28, 20, 42);
                k.close();
            },
            h);
        for (double x : {22.0, 78.0})
            c.shape([x](Canvas& k) { k.roundRect(x - 8, 22, 16, 6, 3); }, p.dressTrim, kThin);
        break;
    }
}

void face(Canvas& c, const Person& p) {
    // The radius of 29 puts the circle's edges at x = 21 and 79, which are the centres of the
    // ears; the earrings use the same two values, so change them together.
    c.shape([](Canvas& k) { k.circle(50, 48, 29); }, p.skin, Look{4, true, false});
    // ears
    for (double x : {21.0, 79.0})
        c.shape([x](Canvas& k) { k.circle(x, 52, 6); }, p.skin, Look{3, false, false});
    // eyes: big, with a catchlight
    for (double x : {39.0, 61.0}) {
        // Each eye is built up from the white to the catchlight. The iris sits one unit lower than
        // the white, so about 2.8 units of white show above it and 0.8 below. newPath drops any
        // leftover current point, which an arc would otherwise join with a line.
        c.newPath();
        c.ellipse(x, 52, 6.2, 7.6);
        c.fill(white);
        c.newPath();
        c.ellipse(x, 53, 4.6, 5.8);
        c.fill(p.eyes);
        c.newPath();
        c.circle(x, 53.5, 2.4);
        c.fill(plum);
        c.newPath();
        // The offset is not mirrored: both catchlights sit right of the pupil, as if from one
        // light.
        c.circle(x + 1.8, 51, 1.6);
        c.fill(white);
        // upper lid and a flick of lashes
        c.newPath();
        // With y pointing down, angles grow clockwise, so 1.1 pi to 1.9 pi passes through 1.5 pi,
        // the top of the circle. The brows use the same rule with a shorter arc.
        cairo_arc(c.cr(), x, 52, 7, M_PI * 1.1, M_PI * 1.9);
        c.stroke(plum, 1.8);
        // Turns the lashes outwards: for the eye at 39 the flick runs from x = 32.6 to 30.2, for
        // the one at 61 from 67.4 to 69.8.
        double side = x < 50 ? -1 : 1;
        c.moveTo(x + side * 6.4, 48.5);
        c.lineTo(x + side * 8.8, 46.5);
        c.stroke(plum, 1.5);
    }
    // brows
    for (double x : {39.0, 61.0}) {
        c.newPath();
        cairo_arc(c.cr(), x, 46, 6, M_PI * 1.25, M_PI * 1.75);
        c.stroke(p.hair.darker(0.3), 1.6);
    }
    // cheeks
    for (double x : {32.0, 68.0}) {
        c.newPath();
        c.ellipse(x, 61, 5, 3.2);
        c.fill(raspberry.withAlpha(0.35));
    }
    // nose and smile
    c.moveTo(49, 58);
    c.curveTo(50, 59.5, 51.5, 59.5, 52, 58.5);
    c.stroke(p.skin.darker(0.35), 1.4);
    c.newPath();
    c.moveTo(42, 64);
    // The lower lip curves down to about y = 69 and the return curve only to 65.5, which makes an
    // open smile instead of a single line.
    c.curveTo(45, 71, 55, 71, 58, 64);
    c.curveTo(54, 66, 46, 66, 42, 64);
    c.close();
    // Keeps the path, so the same mouth can be outlined by the stroke that follows.
    c.fillKeep(raspberry.darker(0.1));
    c.stroke(plum, 1.4);
}

// A small cartoon hand at (x, y): the palm with its fingers together and the thumb turned to the
// front (side -1 for her right hand, on the picture's left).
void drawHand(Canvas& c, double x, double y, double side, const Colour& skin) {
    // Coordinates are offsets from (x, y), which is near the top of the palm, so the hand reaches
    // about 4 units up to the wrist and 8 down to the fingertips.
    c.shape(
        [=](Canvas& k) {
            k.smooth({{x - 4.2, y - 4},
                      {x + 4.2, y - 4},
                      {x + 4.8, y + 2},
                      {x + 3, y + 7},
                      {x, y + 8.2},
                      {x - 3, y + 7},
                      {x - 4.8, y + 2}});
        },
        skin, Look{2.5, false, false});
    // Subtracting side puts the thumb towards the middle of the picture: a hand at x = 8.5 with
    // side -1 has it at 13.1.
    c.shape([=](Canvas& k) { k.ellipse(x - side * 4.6, y - 0.5, 2.2, 3.4); }, skin, Look{2.2, false, false});
    for (double dx : {-1.4, 1.4}) {
        c.moveTo(x + dx, y + 4);
        c.lineTo(x + dx, y + 7.2);
        c.stroke(skin.darker(0.25), 0.9);
    }
}

void neck(Canvas& c, const Colour& skin) {
    // Reaches from y = 72 to 90 so that both ends are hidden: the face, painted later, covers the
    // top down to 77, and the clothes cover the bottom.
    c.shape([](Canvas& k) { k.roundRect(44, 72, 12, 18, 4); }, skin, Look{3, false, false});
}

// The skirt's right half from the waist (64, 114) to the hem's corner; the left half mirrors it
// about x = 50, and the hem dips to dipY between the corners.
struct Skirt {
    // The first two pairs are Bezier control points for the side seam, and dipY is the height of
    // the hem's control points, not of the curve itself. With hemY 148 and dipY 156 the hem's
    // middle comes to 0.25 * 148 + 0.75 * 156 = 154.
    double x1, y1, x2, y2, hemX, hemY, dipY;
};

// Her dress, a bodice and a skirt, with the trim at the waist.
void dressWithTrim(Canvas& c, const Person& p, const Skirt& s) {
    c.shape(
        [&s](Canvas& k) {
            k.moveTo(36, 88);
            k.curveTo(42, 84, 58, 84, 64, 88);
            k.curveTo(68, 96, 66, 106, 64, 114);
            // The right side is given and the left is computed as 100 - x in reverse order, so a
            // hemX of 84 returns to a corner at 16.
            k.curveTo(s.x1, s.y1, s.x2, s.y2, s.hemX, s.hemY);
            k.curveTo(62, s.dipY, 38, s.dipY, 100 - s.hemX, s.hemY);
            k.curveTo(100 - s.x2, s.y2, 100 - s.x1, s.y1, 36, 114);
            k.curveTo(34, 106, 32, 96, 36, 88);
            k.close();
        },
        p.dress);
    // Covers y 110 to 117, across the waist at 114 where bodice and skirt meet.
    c.shape([](Canvas& k) { k.roundRect(35, 110, 30, 7, 3.5); }, p.dressTrim, kThin);
}

// A sitting woman from the front: the shins below the lap, the skirt over the lap and the hands
// resting on it.
void sittingBody(Canvas& c, const Person& p) {
    // The order carries the pose: shins first so that the hem hides their tops, then the dress,
    // the arms across it, the sleeves over the shoulders, and the hands last on the ends of the
    // forearms.
    Colour skin = p.skin;
    for (double x : {43.0, 57.0}) {
        c.shape([x](Canvas& k) { k.roundRect(x - 5, 132, 10, 34, 5); }, skin, Look{3, false, false});
        // The shift of 2 outwards makes the shoes meet at x = 50 (32 to 50 and 50 to 68); without
        // it they would overlap by 4.
        c.shape([x](Canvas& k) { k.roundRect(x - 9 + (x < 50 ? -2 : 2), 161, 18, 10, 5); }, p.shoes);
    }
    neck(c, skin);
    dressWithTrim(c, p, {72, 118, 78, 128, 78, 139, 145});
    for (auto [x, y] : {std::pair{32.0, 130.0}, {45.0, 136.0}, {58.0, 130.0}, {69.0, 135.0}}) {
        c.newPath();
        c.circle(x, y, 2.6);
        c.fill(white.withAlpha(0.7));
    }
    // the arms: down along her sides to the elbows, the forearms across the lap
    for (double side : {-1.0, 1.0}) {
        // Mirrors an offset from the centre line: x(22) is 28 for side -1 and 72 for side 1.
        auto x = [side](double dx) { return 50 + side * dx; };
        // A bent line has no fill to outline, so it is stroked twice: plum at 9.5, then skin at
        // 6.5, which leaves a plum rim of 1.5 on each side.
        for (int pass = 0; pass < 2; ++pass) {
            c.moveTo(x(18), 94);
            c.lineTo(x(22), 112);
            c.lineTo(x(8), 124);
            c.stroke(pass ? skin : plum, pass ? 6.5 : 9.5);
        }
    }
    for (double x : {33.0, 67.0})
        c.shape([x](Canvas& k) { k.ellipse(x, 92, 8, 7); }, p.dress, kThin);
    // the hands in her lap, one over the other
    c.shape([](Canvas& k) { k.ellipse(44, 125, 6.5, 5); }, skin, Look{3, false, false});
    // Starts at x = 48.5 while the other hand ends at 50.5, so this one lies slightly on top.
    c.shape([](Canvas& k) { k.ellipse(55, 127, 6.5, 5); }, skin, Look{3, false, false});
}

void body(Canvas& c, const Person& p) {
    // Sitting is decided first, so the model and apron flags have no effect on a sitting person.
    if (p.pose == Pose::SITTING) return sittingBody(c, p);
    Colour skin = p.skin;
    // legs and shoes
    for (double x : {42.0, 58.0}) {
        // The legs start at y = 140, above the standing dress's hem, so their upper ends stay
        // hidden under the skirt.
        c.shape([x](Canvas& k) { k.roundRect(x - 5, 140, 10, 46, 5); }, skin, Look{3, false, false});
        // A model gets bare feet in skin colour instead of p.shoes. They span x 32 to 48 and y 183
        // to 193 on the left, inside the low shoes that shoes() draws over them.
        if (p.model)
            c.shape([x](Canvas& k) { k.ellipse(x + (x < 50 ? -2 : 2), 188, 8, 5); }, skin,
                    Look{3, false, false});
        else
            c.shape([x](Canvas& k) { k.roundRect(x - 9 + (x < 50 ? -2 : 2), 182, 18, 10, 5); }, p.shoes);
    }
    if (p.model) {
        // arms held a little out from the sides, so that the hands stay clear of every skirt
        for (double side : {-1.0, 1.0}) {
            auto x = [side](double dx) { return 50 + side * dx; };
            c.shape(
                [&](Canvas& k) {
                    // The arm ends at a wrist between x(38) and x(44). The hand at x(41.5) and the
                    // bracelets at x = 9 and 91 are placed to match, so they must move with it.
                    k.moveTo(x(18), 90);
                    k.curveTo(x(26), 98, x(33), 108, x(38), 118);
                    k.lineTo(x(44), 116);
                    k.curveTo(x(39), 104, x(30), 94, x(12), 88);
                    k.close();
                },
                skin, Look{3, false, false});
            drawHand(c, x(41.5), 121, side, skin);
        }
        // neck, and the skin above the neckline where a necklace lies
        neck(c, skin);
        // Has no outline, so no line crosses the skin where it joins the neck. It reaches y = 104,
        // below the slip's neckline at 100, which leaves no gap between skin and cloth.
        c.shape([](Canvas& k) { k.roundRect(36, 84, 28, 20, 8); }, skin, Look{0, false, false});
        // a plain cream slip under the dresses, cut as low at the neck as the lowest dress
        c.shape(
            [](Canvas& k) {
                // The neckline bottoms out at y = 100, one unit lower than the 99 of the dresses
                // in dress(), so the slip does not peep out above them.
                k.moveTo(36, 88);
                k.curveTo(40, 87, 42, 100, 50, 100);
                k.curveTo(58, 100, 60, 87, 64, 88);
                k.curveTo(66, 104, 64, 116, 66, 132);
                k.curveTo(56, 136, 44, 136, 34, 132);
                k.curveTo(36, 116, 34, 104, 36, 88);
                k.close();
            },
            cream);
        // Ends here for a model: p.dress, the apron and the waving arm belong to the dressed
        // figure below.
        return;
    }
    // arms (behind the dress's shoulders)
    c.shape(
        [](Canvas& k) {
            k.moveTo(30, 92);
            k.curveTo(22, 104, 18, 118, 20, 128);
            k.lineTo(28, 128);
            k.curveTo(28, 118, 32, 106, 36, 98);
            k.close();
        },
        skin, Look{3, false, false});
    // An apron raises this arm whatever the standing pose; without an apron it takes the waving
    // pose. Otherwise the arm hangs down as a mirror image of the first.
    if (p.apron || p.pose == Pose::WAVING) {
        // a raised arm: the hostess waves with her brush, a customer with her hand
        c.shape(
            [](Canvas& k) {
                k.moveTo(64, 92);
                k.curveTo(76, 88, 84, 78, 88, 64);
                k.lineTo(95, 67);
                k.curveTo(92, 84, 82, 98, 68, 102);
                k.close();
            },
            skin, Look{3, false, false});
        if (p.apron) {
            c.shape([](Canvas& k) { k.circle(92, 62, 5.5); }, skin, Look{3, false, false});
            c.shape([](Canvas& k) { k.roundRect(89, 34, 7, 26, 3); }, raspberry, kThin);
            // The disc covers the top of the handle, and the smaller pale disc on it, 7.5 against
            // 11, leaves a gold ring 3.5 wide.
            c.shape([](Canvas& k) { k.circle(92.5, 26, 11); }, gold, kThin);
            c.shape([](Canvas& k) { k.circle(92.5, 26, 7.5); }, sky.lighter(0.4), Look{0, false, true});
            look::sparkle(c, 95, 23, 3);
        } else {
            drawHand(c, 91.5, 58, 1, skin);
        }
    } else {
        c.shape(
            [](Canvas& k) {
                k.moveTo(70, 92);
                k.curveTo(78, 104, 82, 118, 80, 128);
                k.lineTo(72, 128);
                k.curveTo(72, 118, 68, 106, 64, 98);
                k.close();
            },
            skin, Look{3, false, false});
        c.shape([](Canvas& k) { k.circle(76, 130, 5.5); }, skin, Look{3, false, false});
    }
    // The lowered hand is common to both branches; it comes before the dress, so the skirt would
    // cover it where they meet.
    c.shape([](Canvas& k) { k.circle(24, 130, 5.5); }, skin, Look{3, false, false});
    neck(c, skin);
    dressWithTrim(c, p, {74, 126, 80, 136, 84, 148, 156});
    // sleeves
    for (double x : {33.0, 67.0})
        c.shape([x](Canvas& k) { k.ellipse(x, 92, 8, 7); }, p.dress, kThin);
    if (p.apron) {
        // The apron's lower edge reaches about y = 149 at the middle and the skirt's hem 154, so a
        // strip of the dress stays visible beneath it.
        c.shape(
            [](Canvas& k) {
                k.moveTo(38, 116);
                k.lineTo(62, 116);
                k.curveTo(66, 130, 68, 140, 68, 146);
                k.curveTo(56, 150, 44, 150, 32, 146);
                k.curveTo(32, 140, 34, 130, 38, 116);
                k.close();
            },
            p.dressTrim, kThin);
        c.newPath();
        c.heart(50, 132, 10);
        c.fill(raspberry);
    } else {
        // polka dots on the skirt
        for (auto [x, y] :
             {std::pair{30.0, 140.0}, {44.0, 132.0}, {58.0, 142.0}, {70.0, 134.0}, {50.0, 146.0}}) {
            c.newPath();
            c.circle(x, y, 2.6);
            c.fill(white.withAlpha(0.7));
        }
    }
}

void dress(Canvas& c, int n) {
    // Numbers start at 1: the index is (n - 1) % 7, so 1 gives raspberry, 7 peach and 8 raspberry
    // again, while 0 would index before the array. Odd numbers get white trim, even ones butter.
    static const Colour colours[] = {raspberry, mint, lilac, butter, candyPink, sky, peach};
    Colour col = colours[(n - 1) % 7], trim = n % 2 ? white : butter;
    // the bodice, with straps or puffed sleeves
    // a scoop neckline, low enough that every necklace's pendant shows whole above it
    auto bodice = [](Canvas& k) {
        k.moveTo(36, 88);
        k.curveTo(40, 87, 42, 99, 50, 99);
        k.curveTo(58, 99, 60, 87, 64, 88);
        k.curveTo(68, 96, 66, 106, 64, 114);
        k.lineTo(36, 114);
        k.curveTo(34, 106, 32, 96, 36, 88);
        k.close();
    };
    // Most of the skirts begin at y = 112, two units above the bodice's lower edge, so no gap
    // opens at the waist. Numbers without a case of their own, such as 1 and 7, share the A-line
    // cut.
    auto skirt = [n](Canvas& k) {
        switch (n) {
        case 2: // a ball gown to the ankles
            k.moveTo(36, 112);
            k.lineTo(64, 112);
            k.curveTo(80, 140, 92, 170, 94, 184);
            k.curveTo(66, 192, 34, 192, 6, 184);
            k.curveTo(8, 170, 20, 140, 36, 112);
            break;
        case 3: // a mini dress
            k.moveTo(36, 112);
            k.lineTo(64, 112);
            k.lineTo(72, 140);
            k.curveTo(58, 144, 42, 144, 28, 140);
            k.close();
            break;
        case 4: // a tutu
            // Seven ellipses from x = 22 to 77.8, alternately 3 units lower. They go through shape
            // and not blob, so the lines between them stay and read as ruffles.
            for (int i = 0; i < 7; ++i)
                k.ellipse(22 + i * 9.3, 124 + (i % 2) * 3, 10, 8);
            k.roundRect(34, 110, 32, 14, 4);
            return;
        case 5: // a mermaid gown
            k.moveTo(36, 112);
            k.lineTo(64, 112);
            // Narrows to x 38 to 62 at y = 170 before flaring to 18 to 82 at the hem.
            k.curveTo(66, 140, 60, 160, 62, 170);
            k.curveTo(74, 180, 80, 186, 82, 190);
            k.curveTo(60, 194, 40, 194, 18, 190);
            k.curveTo(20, 186, 26, 180, 38, 170);
            k.curveTo(40, 160, 34, 140, 36, 112);
            break;
        case 6: // a sundress with a scalloped hem
            k.moveTo(36, 112);
            k.lineTo(64, 112);
            k.lineTo(80, 152);
            // Four scallops, each 15 wide, go from right to left: i = 4 ends at x = 65, then 50,
            // 35 and 20. Their control points at y = 160 pull each one down to about 158.
            for (int i = 4; i > 0; --i)
                k.curveTo(80 - (5 - i) * 15 + 10, 160, 80 - (5 - i) * 15 + 5, 160, 80 - (5 - i) * 15, 152);
            k.lineTo(36, 112);
            break;
        default: // an A-line party dress
            k.moveTo(36, 112);
            k.lineTo(64, 112);
            k.curveTo(74, 126, 80, 136, 84, 150);
            k.curveTo(62, 158, 38, 158, 16, 150);
            k.curveTo(20, 136, 26, 126, 36, 112);
            break;
        }
        k.close();
    };
    c.shape(skirt, col);
    // Painted after the skirt to cover its top edge; the belt, from y 108 to 115, then hides the
    // bodice's own lower edge.
    c.shape(bodice, col);
    // Dresses 3 and 6 get sleeves, and 1, 2, 4, 5 and 7 get straps.
    if (n % 3 == 0) { // puffed sleeves
        for (double x : {33.0, 67.0})
            c.shape([x](Canvas& k) { k.ellipse(x, 92, 8, 7); }, col, kThin);
    } else { // thin straps
        for (double x : {40.0, 60.0}) {
            c.moveTo(x, 88);
            c.lineTo(x + (x < 50 ? -2 : 2), 80);
            c.stroke(col.darker(0.2), 2.5);
        }
    }
    c.shape([](Canvas& k) { k.roundRect(35, 108, 30, 7, 3.5); }, trim, kThin);
    if (n == 1 || n == 5) {
        c.newPath();
        // Sits between the neckline at y = 99 and the belt at 108.
        c.heart(50, 103.5, 6);
        c.fill(trim);
    }
    if (n == 7)
        for (int i = 0; i < 6; ++i)
            look::sparkle(c, 26 + i * 9.0, 130 + (i % 2) * 12.0, 3.5, white);
}

void shoes(Canvas& c, int n) {
    // The offsets differ between pieces so that equal numbers ask for different colours: for n = 1
    // the necklace asks for 1, the earrings 2, the shoes 3 and the bracelet 4.
    Colour col = byNumber(n + 2);
    for (double x : {40.0, 60.0}) {
        c.shape(
            [=](Canvas& k) {
                // The remainder picks the style: 0 is a boot that starts 7 units higher, 1 a low
                // shoe with a white button, 2 a low shoe with a strap across its top.
                if (n % 3 == 0)
                    k.roundRect(x - 10, 176, 20, 16, 6); // boots
                else
                    k.roundRect(x - 10, 183, 20, 10, 5);
            },
            col);
        if (n % 3 == 1) c.shape([=](Canvas& k) { k.circle(x, 184, 3); }, white, kThin);
        if (n % 3 == 2) {
            c.newPath();
            c.roundRect(x - 6, 180, 12, 4, 2);
            c.fill(col.darker(0.2));
        }
    }
}

void necklace(Canvas& c, int n) {
    // The chain lies round the neck under the chin and the pendant hangs on the skin above the
    // neckline (the dresses are cut so that it shows whole under each of them).
    Colour col = n % 2 ? gold : silver;
    // The plum pass is 3.4 wide and the metal 1.8, which leaves a rim of 0.8 on each side. The arc
    // passes through 0.5 pi, the lowest point with y down, at y = 86.5.
    for (int pass = 0; pass < 2; ++pass) {
        c.newPath();
        cairo_arc(c.cr(), 50, 77, 9.5, M_PI * 0.1, M_PI * 0.9);
        c.stroke(pass ? col : plum, pass ? 1.8 : 3.4);
    }
    Colour gem = byNumber(n);
    // The pendants are placed to meet the chain at y = 86.5: the round one, centred at 89.5 with
    // radius 3, just touches it, and the star overlaps it by about a unit.
    switch (n % 3) {
    case 0:
        c.shape([&](Canvas& k) { k.heart(50, 90, 5.5); }, gem, kThin);
        break;
    case 1:
        c.shape([&](Canvas& k) { k.star(50, 90, 4.6, 2.2); }, gem, kThin);
        break;
    default:
        c.shape([&](Canvas& k) { k.circle(50, 89.5, 3); }, gem, kThin);
        break;
    }
}

void earrings(Canvas& c, int n) {
    Colour gem = byNumber(n + 1);
    for (double x : {21.0, 79.0}) {
        // The hook starts at y = 57, inside the ear, whose lower edge is at 58, so the gem hangs
        // from the lobe.
        c.moveTo(x, 57);
        c.lineTo(x, 61);
        c.stroke(gold, 1.5);
        c.shape(
            [=](Canvas& k) {
                if (n % 3 == 0)
                    k.heart(x, 64, 6);
                else if (n % 3 == 1)
                    k.circle(x, 64, 3);
                else
                    k.star(x, 64, 4, 2);
            },
            gem, kThin);
    }
}

void bracelet(Canvas& c, int n) {
    Colour col = byNumber(n + 3);
    // round the model's wrists, just above her hands
    for (double x : {9.0, 91.0}) {
        // Spans x 3.5 to 14.5 on the left, wider than the wrist's 6 to 12, so the band shows past
        // both edges of the arm.
        c.shape([=](Canvas& k) { k.roundRect(x - 5.5, 114.5, 11, 4, 2); }, col, kThin);
        if (n % 2) {
            c.newPath();
            c.circle(x, 116.5, 1.4);
            c.fill(white);
        }
    }
}

} // namespace

void drawPiece(Canvas& c, Piece piece, int n, double cx, double top, double h) {
    // Maps x = 50 of the frame to cx and y = 0 to top. With h = 400 and cx = 300, s is 2 and the
    // origin moves to x = 200, so frame point (50, 88) lands at (300, top + 176). Call this after
    // drawPerson, which would otherwise paint the body over the piece.
    double s = h / 200.0;
    c.save();
    c.translate(cx - 50 * s, top);
    c.scale(s);
    switch (piece) {
    case Piece::DRESS:
        dress(c, n);
        break;
    case Piece::SHOES:
        shoes(c, n);
        break;
    case Piece::NECKLACE:
        necklace(c, n);
        break;
    case Piece::EARRINGS:
        earrings(c, n);
        break;
    case Piece::BRACELET:
        bracelet(c, n);
        break;
    }
    c.restore();
}

void drawPerson(Canvas& c, const Person& p, double cx, double top, double h) {
    double s = h / 200.0;
    c.save();
    // Translating before scaling keeps the offset in the caller's units; the other way round it
    // would be multiplied by s as well.
    c.translate(cx - 50 * s, top);
    c.scale(s);
    // a soft shadow on the floor under her feet (a sitting woman's falls on the seat)
    if (p.pose != Pose::SITTING) {
        c.newPath();
        c.ellipse(50, 192, 30, 5);
        c.fill(plum.withAlpha(0.15));
    }
    // Long hair falls behind the shoulders because it precedes the body, the chin covers the top
    // of the neck because the face follows the body, and the fringe must come last to lie on the
    // forehead.
    hairBack(c, p);
    body(c, p);
    face(c, p);
    hairFront(c, p);
    c.restore();
}
