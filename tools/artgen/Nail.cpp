// SPDX-License-Identifier: MIT
// The nail station: the hand whose fingertips carry the five nails where the layout puts them, the
// close-up finger, the eight nail shapes, polish colours, patterns, stickers and decorations,
// rings and bracelets that fit the hand, the hint marks, the two view buttons, the strip icons
// and the eleven tool buttons.
#include "Catalogue.h"
#include "Icons.h"

#include <cmath>

using namespace palette;

namespace {

// Shared by all eleven strip icon families registered at the end; look::onTile is given this
// canvas size together with the item's own box.
constexpr Size2 kIcon{170, 140};
// The hand and the close-up finger both take their skin and crease colours from here, so they stay
// the same tone.
const Colour kSkin = skinLight;
// The nail picture, drawn around (400, 628) at full size; a pane shows it at 0.25 on the hand.
constexpr int kNailW = 240, kNailH = 320;

// Polish colours of the brush, item 1 to 11 (the pane tints its white brush with these).
const Colour kPolish[] = {Colour::hex(0xA8E441), Colour::hex(0x169D82), Colour::hex(0x237464),
                          Colour::hex(0x206053), Colour::hex(0x94C0B8), Colour::hex(0x54C1C4),
                          Colour::hex(0xF7C039), Colour::hex(0xF66030), Colour::hex(0xF33A34),
                          Colour::hex(0xFA00FA), Colour::hex(0xCFCFCF)};

// Where each finger's nail sits on the hand (design space): the pane's point turned by its angle
// and scaled by 0.25 from the nail's place (400, 628).
struct Finger {
    // The nail's place is in design space with y up. The angle is in degrees from straight up,
    // positive leaning right. Length runs from the nail back to the finger's base, and width is
    // the thickness of the line that draws the finger.
    double nailX, nailY, angle, length, width;
};
// Length must carry each base inside the palm, or a gap opens between them. The first finger leans
// 30 degrees left: dir gives (-0.5, 0.87), so its base is (202 + 100, 504 - 173), about (302,
// 331), well below the palm's upper edge near 520.
const Finger kFingers[] = {{202, 504, -30, 200, 100},
                           {313, 769, -10, 280, 90},
                           {433, 841, 0, 350, 92},
                           {551, 779, 10, 290, 88},
                           {618, 658, 6, 230, 76}};

// Sine gives x and cosine gives y because angle 0 points up, not right. Callers flip the result
// with 1280 - y before drawing, since the canvas has y down.
Point dir(double angle) {
    return {std::sin(angle * M_PI / 180), std::cos(angle * M_PI / 180)};
} // design, y up

void nailsBack(Canvas& c, const Picture&) {
    c.newPath();
    // Reaches 4 points past 800 x 1280 on every side, so no edge of the fill shows.
    c.roundRect(-4, -4, 808, 1288, 0);
    c.fillVertical(candyPink.lighter(0.5), peach.lighter(0.45), 0, 1280);
    // Odd rows shift by 50, half the spacing. Columns run from 0 to 800 and rows from 0 to 1300,
    // so hearts are cut by the edges instead of stopping short of them.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 9; ++x) {
            c.newPath();
            c.heart(x * 100 + (y % 2) * 50, y * 100, 22);
            c.fill(white.withAlpha(0.3));
        }
    // a towel on the manicure table under the hand
    c.newPath();
    // The towel ends at y 1320, below the 1280 where the background gradient stops, so it runs off
    // the bottom. The lilac line that follows is the same box inset by 20 on each side.
    c.roundRect(90, 420, 620, 900, 60);
    c.fill(white.withAlpha(0.85));
    c.newPath();
    c.roundRect(110, 440, 580, 860, 48);
    c.stroke(lilac.lighter(0.2), 8);
}

// The hand, 800 x 1280 at (400, 640): wrist at the bottom, fingertips under the five nails.
void hand(Canvas& c, const Picture&) {
    // Draws each finger as one thick line from its base to 28 points beyond the nail's place, so
    // there is skin under the nail. The extra width lets the same code lay down the outline first
    // and the skin afterwards.
    auto fingers = [](Canvas& k, double extra, const Colour& colour) {
        for (const Finger& f : kFingers) {
            Point d = dir(f.angle);
            double tipX = f.nailX + d.x * 28, tipY = f.nailY + d.y * 28;
            double baseX = f.nailX - d.x * f.length, baseY = f.nailY - d.y * f.length;
            k.moveTo(baseX, 1280 - baseY);
            k.lineTo(tipX, 1280 - tipY);
            k.stroke(colour, f.width + extra);
        }
    };
    // Only adds the palm's curve to the current path; the caller starts the path and then strokes
    // or fills it. The points are written as 1280 minus the design height, so they can be compared
    // directly with kFingers.
    auto palm = [](Canvas& k) {
        k.smooth({{300, 1280 - 520},
                  {460, 1280 - 540},
                  {640, 1280 - 470},
                  {660, 1280 - 300},
                  {560, 1280 - 160},
                  {540, 1280 - 0},
                  {340, 1280 - 0},
                  {330, 1280 - 160},
                  {260, 1280 - 300}});
    };
    // All the plum goes down before any skin. Fingers 8 wider show 4 on each side, and the palm's
    // 8 wide stroke keeps its outer 4 once the fill covers the inner half, so the rim is even.
    // Outlining and filling part by part would leave dark lines where the fingers join the palm.
    fingers(c, 8, plum);
    c.newPath();
    palm(c);
    c.stroke(plum, 8);
    c.newPath();
    palm(c);
    c.fill(kSkin);
    fingers(c, 0, kSkin);
    // knuckle creases; the fingertips stay bare skin, for the pane draws the whole nail there
    for (const Finger& f : kFingers) {
        Point d = dir(f.angle);
        // The fractions are measured from the nail towards the base. For the middle finger, 0.45
        // of 350 is 157.5, so the crease sits at design y 683.5, which is canvas y 596.5.
        for (double t : {0.45, 0.7}) {
            double x = f.nailX - d.x * f.length * t, y = 1280 - (f.nailY - d.y * f.length * t);
            // In canvas space the finger runs along (d.x, -d.y), so (d.y, d.x) is square to it.
            // Each crease spans 0.44 of the finger's width, which keeps its ends inside the skin.
            c.moveTo(x - d.y * f.width * 0.22, y - d.x * f.width * 0.22);
            c.lineTo(x + d.y * f.width * 0.22, y + d.x * f.width * 0.22);
            c.stroke(kSkin.darker(0.2), 3);
        }
    }
    c.newPath();
    c.ellipse(470, 1280 - 330, 110, 80);
    c.fill(white.withAlpha(0.18));
}

// The finger close up, 600 x 1280 at (370, 640): bare skin round design (400, 628), where the pane
// lays the whole nail of the chosen shape.
void finger(Canvas& c, const Picture&) {
    // Turns design (400, 628) into this picture's own coordinates. The 600 wide picture is centred
    // on 370, so its left edge is at 70 and x becomes 330. It is full height, so y needs only the
    // flip, giving 652.
    double x = 400 - 370 + 300, nailY = 1280 - 628;
    c.shape(
        [&](Canvas& k) {
            // The sides run to 1300, below the 1280 picture, so the closing edge stays out of
            // sight. The curve peaks near y 390, about 100 above the top of a 320 high nail
            // centred on 652.
            k.moveTo(x - 190, 1300);
            k.lineTo(x - 190, nailY - 60);
            k.curveTo(x - 190, nailY - 330, x + 190, nailY - 330, x + 190, nailY - 60);
            k.lineTo(x + 190, 1300);
            k.close();
        },
        kSkin, Look{4, true, false});
    // These creases fall at 982 and 1212, clear of the nail, whose lower edge is at 652 + 160 =
    // 812.
    for (double y : {nailY + 330, nailY + 560}) {
        c.moveTo(x - 80, y);
        c.curveTo(x - 30, y + 18, x + 30, y + 18, x + 80, y);
        c.stroke(kSkin.darker(0.22), 5);
    }
}

// Nail shape n in its 240 x 320 picture.
void nailPath(Canvas& k, int n) {
    double w = kNailW, h = kNailH, cx = w / 2;
    // Case labels are one less than the shape number: shape 2 takes case 1, and shape 1 falls to
    // the default oval. Numbers past 8 wrap round. The function only traces the outline with the
    // fingertip at small y, so callers can fill, stroke or clip with it and must start a new path
    // themselves when they call it directly.
    switch ((n - 1) % 8) {
    case 1:
        k.roundRect(20, 20, w - 40, h - 40, 26);
        break; // square
    case 2:
        k.roundRect(20, 20, w - 40, h - 40, 70);
        break; // squoval
    case 3:    // almond
        k.moveTo(cx, 6);
        k.curveTo(w - 14, 90, w - 20, h - 40, cx, h - 14);
        k.curveTo(20, h - 40, 14, 90, cx, 6);
        k.close();
        break;
    case 4: // stiletto
        k.moveTo(cx, 2);
        k.curveTo(cx + 40, 60, w - 18, h - 70, cx, h - 14);
        k.curveTo(18, h - 70, cx - 40, 60, cx, 2);
        k.close();
        break;
    case 5:
        k.polygon({{60, 8}, {w - 60, 8}, {w - 18, h - 30}, {cx, h - 12}, {18, h - 30}});
        break; // coffin
    case 6:
        k.roundRect(22, 60, w - 44, h - 80, 90);
        break; // short and round
    case 7:    // a heart tip
        k.moveTo(cx, 40);
        k.curveTo(cx - 30, 0, 20, 10, 20, 70);
        k.lineTo(20, h - 40);
        k.curveTo(20, h - 10, w - 20, h - 10, w - 20, h - 40);
        k.lineTo(w - 20, 70);
        k.curveTo(w - 20, 10, cx + 30, 0, cx, 40);
        k.close();
        break;
    default:
        k.ellipse(cx, h / 2, w / 2 - 14, h / 2 - 14);
        break; // oval
    }
}

void nailShape(Canvas& c, const Picture& p) {
    auto path = [&](Canvas& k) { nailPath(k, p.n); };
    c.shape(path, candyPink.lighter(0.55), Look{4, true, true});
    // the white free edge at the top
    c.save();
    // The outline becomes a clip so that the plain 60 deep band takes the shape of the tip: wide
    // on the square nail, narrow on the stiletto. The save and restore round it keep the clip from
    // cutting later drawing.
    c.newPath();
    nailPath(c, p.n);
    c.clip();
    c.newPath();
    c.roundRect(0, 0, kNailW, 60, 0);
    c.fill(white.withAlpha(0.6));
    c.restore();
}

// Patterns cover the whole nail picture; the pane cuts them to the nail.
void texture(Canvas& c, const Picture& p) {
    Colour a = byNumber(p.n), b = byNumber(p.n + 3);
    c.paint(a.lighter(0.2));
    // Every case only adds its shapes to this one path, and the single fill after the switch
    // paints them. A new pattern must do the same and leave the filling to that line.
    c.newPath();
    switch ((p.n - 1) % 8) {
    case 0:
        // Each stripe is 20 wide and leans 160 to the right over the height. Starting at -4 puts
        // the first one at x -160 on top and 0 at the bottom, so the lower left corner is striped
        // too.
        for (int i = -4; i < 10; ++i)
            c.polygon({{i * 40.0, 0}, {i * 40.0 + 20, 0}, {i * 40.0 + 180, 320}, {i * 40.0 + 160, 320}});
        break;
    case 1:
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 7; ++x)
                c.circle(x * 40 + (y % 2) * 20, y * 40, 9);
        break;
    case 2:
        // Forty point cells, six by eight, fill the 240 x 320 picture exactly; those with an odd x
        // + y get the second colour.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x)
                if ((x + y) % 2) c.roundRect(x * 40, y * 40, 40, 40, 0);
        break;
    case 3:
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                c.heart(30 + x * 60 + (y % 2) * 30, 30 + y * 56, 30);
        break;
    case 4:
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                c.star(30 + x * 60 + (y % 2) * 30, 30 + y * 56, 18, 8);
        break;
    case 5:
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x)
                c.polygon({{x * 40.0, y * 40.0 + 20},
                           {x * 40.0 + 20, y * 40.0},
                           {x * 40.0 + 40, y * 40.0 + 20},
                           {x * 40.0 + 20, y * 40.0 + 40}});
        break;
    case 6:
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                c.ellipse(24 + x * 50 + (y % 2) * 25, 24 + y * 48, 14, 10);
        break;
    default:
        for (int i = 0; i < 8; ++i)
            c.roundRect(0, i * 40, 240, 18, 0);
        break;
    }
    c.fill(b.withAlpha(0.85));
}

void transparentPattern(Canvas& c, const Picture& p) {
    Colour a = byNumber(p.n);
    c.newPath();
    c.roundRect(0, 0, kNailW, kNailH, 0);
    // There is no solid ground, so whatever lies beneath shows through, more at the top (0.15)
    // than at the bottom (0.6).
    c.fillVertical(a.withAlpha(0.15), a.withAlpha(0.6), 0, kNailH);
    // The steps of 67 and 43, wrapped by the picture's size, scatter the sparkles without a random
    // source, so each run gives the same picture. For n = 1 and i = 4, x is 279 wrapped to 39, y
    // is 179 and the size is 8.
    for (int i = 0; i < 30; ++i)
        look::sparkle(c, std::fmod(i * 67.0 + p.n * 11, kNailW), std::fmod(i * 43.0 + p.n * 7, kNailH),
                      5 + i % 3 * 3, white.withAlpha(0.85));
}

// A sheet of small decals. Each nail shape shifts its sticker by its own amount (up to 159
// points down), so the sheet is taller than the nail by twice the largest shift and covers
// every shape whatever the shift: a shifted pattern that left part of the nail uncovered would
// show the bare nail over the polish there. Scattered decals look right at any shift.
constexpr int kStickerH = kNailH + 2 * 160;
void stickerSheet(Canvas& c, int n, double height) {
    static const Icon stickers[] = {Icon::HEART, Icon::STAR,  Icon::FLOWER, Icon::BOW,
                                    Icon::CROWN, Icon::CANDY, Icon::RING,   Icon::PERFUME};
    // Rows continue until they pass the height by 40, so the bottom edge is covered: a height of
    // 320 gives five rows, 640 gives nine. Neighbours alternate between sticker n and the one four
    // places on in the table, so n = 1 mixes hearts and crowns. Odd rows shift by half a column.
    for (int row = 0; row * 78.0 < height + 40; ++row)
        for (int col = 0; col < 3; ++col)
            drawIcon(c, stickers[(n - 1 + (row + col) % 2 * 4) % 8], 40 + col * 80.0 + (row % 2) * 40 - 20,
                     30 + row * 78.0, 58);
}

void sticker(Canvas& c, const Picture& p) {
    // The shifted sheet needs the full extra height. The strip icon calls stickerSheet with the
    // plain nail height instead, because nothing moves there.
    stickerSheet(c, p.n, kStickerH);
}

// A butterfly for the hand.
void drawButterfly(Canvas& c, int n) {
    Colour a = byNumber(n), b = byNumber(n + 2);
    // Both halves come from the same numbers mirrored about x = 55, the middle of the 110 wide
    // picture.
    for (int side : {-1, 1}) {
        c.shape([&](Canvas& k) { k.ellipse(55 + side * 26, 32, 26, 24); }, a);
        c.shape([&](Canvas& k) { k.ellipse(55 + side * 20, 66, 18, 16); }, b);
        c.newPath();
        c.circle(55 + side * 28, 30, 7);
        c.fill(white.withAlpha(0.8));
    }
    // Drawn after the wings because it covers the seam at x 55 where the upper pair meets.
    c.shape([](Canvas& k) { k.roundRect(50, 20, 10, 60, 5); }, plum.lighter(0.2), Look{0, false, false});
    c.moveTo(52, 22);
    c.lineTo(44, 6);
    c.moveTo(58, 22);
    c.lineTo(66, 6);
    c.stroke(plum, 3);
}

void butterfly(Canvas& c, const Picture& p) {
    drawButterfly(c, p.n);
}

// A ring for a finger's base: the band across the finger and a gem on top.
void drawRing(Canvas& c, int n) {
    // The metal follows odd and even while the gem's shape follows n % 3, so the pairing repeats
    // after six: rings 1 and 7 share both and differ only in the colour number.
    Colour band = n % 2 ? gold : silver;
    c.shape([&](Canvas& k) { k.roundRect(6, 30, 88, 22, 11); }, band);
    Colour gem = byNumber(n);
    c.shape(
        [&](Canvas& k) {
            switch (n % 3) {
            case 0:
                k.heart(50, 24, 34);
                break;
            case 1:
                k.star(50, 24, 20, 9);
                break;
            default:
                k.polygon({{36, 24}, {44, 10}, {56, 10}, {64, 24}, {50, 40}});
                break;
            }
        },
        gem);
    look::sparkle(c, 62, 12, 6);
}

void ring(Canvas& c, const Picture& p) {
    drawRing(c, p.n);
}

// A bracelet round the wrist (190 wide at design (433, 89)).
void drawBracelet(Canvas& c, int n) {
    Colour col = byNumber(n + 1);
    c.shape([](Canvas& k) { k.roundRect(20, 30, 220, 50, 25); }, n % 2 ? gold : silver);
    // Six charms sit 35 apart from x 42 to 217, inside the band's 20 to 240. The colour alternates
    // with a lighter tone, and n % 3 picks one shape for the whole bracelet.
    for (int i = 0; i < 6; ++i)
        c.shape(
            [&](Canvas& k) {
                double x = 42 + i * 35.0;
                if (n % 3 == 0)
                    k.heart(x, 55, 26);
                else if (n % 3 == 1)
                    k.circle(x, 55, 13);
                else
                    k.star(x, 56, 15, 7);
            },
            i % 2 ? col : col.lighter(0.3), kThin);
}

void bracelet(Canvas& c, const Picture& p) {
    drawBracelet(c, p.n);
}

// A little bear head for the nail.
void drawBear(Canvas& c, int n) {
    Colour col = n % 2 ? wood.lighter(0.2) : byNumber(n);
    // The ears come first so that the head, drawn next, hides their inner edges.
    for (double x : {22.0, 68.0})
        c.shape([&](Canvas& k) { k.circle(x, 22, 14); }, col);
    c.shape([&](Canvas& k) { k.circle(45, 50, 34); }, col);
    c.shape([&](Canvas& k) { k.ellipse(45, 60, 14, 10); }, cream, kThin);
    for (double x : {33.0, 57.0}) {
        c.newPath();
        c.circle(x, 44, 4);
        c.fill(plum);
    }
    c.newPath();
    c.ellipse(45, 56, 5, 4);
    c.fill(plum);
    // Bears 5 to 8 also wear a star, placed over the right ear.
    if (n > 4) c.shape([&](Canvas& k) { k.star(70, 26, 10, 4); }, butter, kThin);
}

void bear(Canvas& c, const Picture& p) {
    drawBear(c, p.n);
}

// Fimo slices: fruit and flowers cut from clay.
void drawFimo(Canvas& c, int n) {
    static const Colour rinds[] = {leaf, peach, leaf.lighter(0.3), butter, raspberry, lilac, candyPink, mint};
    Colour rind = rinds[(n - 1) % 8];
    c.shape([&](Canvas& k) { k.circle(40, 40, 34); }, rind);
    c.shape([&](Canvas& k) { k.circle(40, 40, 26); }, rind.lighter(0.5), Look{0, false, false});
    // Six spokes, 60 degrees apart, stop at 24, just inside the flesh's radius of 26. Each seed is
    // turned a further 0.5 radians, about 29 degrees, which puts it near the middle of its
    // segment.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        c.moveTo(40, 40);
        c.lineTo(40 + 24 * std::cos(a), 40 + 24 * std::sin(a));
        c.stroke(white.withAlpha(0.8), 3);
        c.newPath();
        c.ellipse(40 + 14 * std::cos(a + 0.5), 40 + 14 * std::sin(a + 0.5), 2.5, 4);
        c.fill(plum);
    }
}

void fimo(Canvas& c, const Picture& p) {
    drawFimo(c, p.n);
}

void tipMark(Canvas& c, const Picture&) {
    double w = c.width();
    c.newPath();
    // The same circle is stroked twice, white 10 wide and then butter 5 wide, leaving 2.5 of white
    // on each side of the coloured line. In the 90 point picture the radius is 37, so the stroke
    // reaches 42 of the 45 available.
    c.circle(w / 2, w / 2, w / 2 - 8);
    c.stroke(white, 10);
    c.newPath();
    c.circle(w / 2, w / 2, w / 2 - 8);
    c.stroke(butter, 5);
    look::sparkle(c, w - 14, 14, 10, butter);
}

void paintNow(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    c.shape([&](Canvas& k) { k.pill(4, 4, w - 8, h - 8); }, butter);
    c.text("Paint now!", w / 2, h / 2, h * 0.52, Canvas::Lettering{white, plum, 5, w - 40});
}

// Drawn in units of a 100 point box; roundButton relies on that when it scales the icon to the
// button's face.
void drawHandIcon(Canvas& c) {
    c.blob(
        [](Canvas& k) {
            k.roundRect(26, 40, 48, 50, 18);
            for (int i = 0; i < 4; ++i)
                k.roundRect(28 + i * 12, 10 + (i == 0 || i == 3 ? 10 : 0), 10, 50, 5);
            k.roundRect(8, 50, 30, 12, 6);
        },
        white, Look{4, false, false});
}

void roundButton(Canvas& c, const Picture& p, bool handButton) {
    // The state comes from the file name, which the catalogue entries build from "normal" and
    // "pressed". Renaming those words would stop the pressed picture from being drawn.
    bool pressed = p.name.find("pressed") != std::string::npos;
    look::Box face = look::roundButton(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 2,
                                       handButton ? lilac : butter.darker(0.05), pressed);
    if (handButton) {
        c.save();
        // Moving back by 0.3 of the face's width and scaling the 100 point box to 0.6 of it
        // centres the hand on the face. Placement uses the box that look::roundButton returns, not
        // the canvas centre, so the icon stays with the face.
        c.translate(face.cx() - face.w * 0.3, face.cy() - face.w * 0.3);
        c.scale(face.w * 0.6 / 100);
        drawHandIcon(c);
        c.restore();
    } else {
        drawIcon(c, Icon::RESTART, face.cx(), face.cy(), face.w * 0.6);
    }
}

void brushDab(Canvas& c, const Picture&) {
    double r = c.width() / 2.0;
    c.newPath();
    c.circle(r, r, r);
    // Both ends of the gradient are white and only the alpha falls, so a tint gives one colour
    // that fades out at the rim.
    c.fillRadial(white, white.withAlpha(0), r, r, r);
}

void drawPolishBottle(Canvas& c, const Colour& col, bool line) {
    // The striper brush carries the polish colour on its tip, while the bottle carries it in its
    // body. Both are drawn for the same 90 x 190 box.
    if (line) { // a thin striper brush
        c.shape([](Canvas& k) { k.roundRect(34, 60, 22, 130, 10); }, plum.lighter(0.3));
        c.shape([&](Canvas& k) { k.polygon({{34, 62}, {56, 62}, {48, 12}, {42, 12}}); }, col);
        return;
    }
    c.shape([](Canvas& k) { k.roundRect(30, 6, 30, 60, 8); }, plum.lighter(0.25));
    c.shape([&](Canvas& k) { k.roundRect(8, 60, 74, 120, 24); }, col);
    c.newPath();
    c.roundRect(18, 76, 14, 70, 7);
    c.fill(white.withAlpha(0.5));
}

// The tool's picture for icons and buttons, in a box of its size.
struct ItemLook {
    double w, h;
};
// Categories 0 to 10 follow the order of the prefixes table in addNailPictures, and drawItem uses
// the same numbering. Each size must match the coordinates its drawing function uses, because the
// tile and tool button receive it as the item's box.
ItemLook itemLook(int category) {
    switch (category) {
    case 0:
    case 6:
    case 7:
    case 8:
        return {kNailW, kNailH};
    case 1:
        return {110, 90};
    case 2:
        return {100, 60};
    case 3:
        return {260, 110};
    case 4:
    case 5:
        return {90, 190};
    case 9:
        return {90, 90};
    default:
        return {80, 80};
    }
}

void drawItem(Canvas& c, int category, int n) {
    // Only the number is set, which is enough because the three functions that receive this
    // picture here read nothing else from it.
    Picture p;
    p.n = n;
    switch (category) {
    case 0:
        nailShape(c, p);
        break;
    case 1:
        drawButterfly(c, n);
        break;
    case 2:
        drawRing(c, n);
        break;
    case 3:
        drawBracelet(c, n);
        break;
    case 4:
        drawPolishBottle(c, kPolish[(n - 1) % 11], false);
        break;
    case 5:
        drawPolishBottle(c, kPolish[(n - 1) % 11], true);
        break;
    case 6:
    case 7:
    case 8: {
        // the pattern cut to an oval nail
        c.save();
        // The clip is always shape 1, the oval, whatever the item number. It is dropped before the
        // outline is stroked, as otherwise the outer half of the plum line would be cut away.
        c.newPath();
        nailPath(c, 1);
        c.clip();
        if (category == 6)
            texture(c, p);
        else if (category == 7) {
            // The transparent pattern and the stickers leave parts uncovered, so a nail colour
            // goes under them first. The textures paint their own ground.
            c.paint(candyPink.lighter(0.55));
            transparentPattern(c, p);
        } else {
            c.paint(candyPink.lighter(0.55));
            stickerSheet(c, n, kNailH);
        }
        c.restore();
        c.newPath();
        nailPath(c, 1);
        c.stroke(plum, 4);
        break;
    }
    case 9:
        drawBear(c, n);
        break;
    default:
        drawFimo(c, n);
        break;
    }
}

void icon(Canvas& c, const Picture& p, int category) {
    ItemLook l = itemLook(category);
    // Both polish categories take the rim from the polish itself, so the tile shows the same
    // colour as the bottle or brush on it.
    Colour rim = category == 4 || category == 5 ? kPolish[(p.n - 1) % 11] : byNumber(p.n);
    look::onTile(c, c.width(), c.height(), rim, l.w, l.h, [&](Canvas& k) { drawItem(k, category, p.n); });
}

void toolButton(Canvas& c, const Picture& p) {
    // One function serves both button families: only the "toolmenuselected" names contain this
    // word. The picture number runs from 1 to 11 and the categories from 0, hence the subtraction
    // that follows.
    bool selected = p.name.find("selected") != std::string::npos;
    int category = p.n - 1;
    ItemLook l = itemLook(category);
    look::toolButton(c, selected, lilac.lighter(0.3), l.w, l.h,
                     [&](Canvas& k) { drawItem(k, category, category == 4 ? 9 : 1); });
}

} // namespace

// The sizes given here must agree with the coordinates in the drawing functions, and where an item
// also appears on icons, with itemLook. The stickers are the one numbered nail layer registered
// taller than the nail.
void addNailPictures(Catalogue& c) {
    c.background("nailsalon_back.png", nailsBack);
    c.single("nailsalon_hand.png", {800, 1280}, hand);
    c.single("nailsalon_finger.png", {600, 1280}, finger);
    c.numbered("nailsalon_nailtype%d.png", 1, 8, {kNailW, kNailH}, nailShape);
    c.numbered("nailsalon_texture%d.png", 1, 8, {kNailW, kNailH}, texture);
    c.numbered("nailsalon_transparent%d.png", 1, 8, {kNailW, kNailH}, transparentPattern);
    c.numbered("nailsalon_sticker%d.png", 1, 8, {kNailW, kStickerH}, sticker);
    c.numbered("nailsalon_butterfly%d.png", 1, 8, {110, 90}, butterfly);
    c.numbered("nailsalon_ring%d.png", 1, 8, {100, 60}, ring);
    c.numbered("nailsalon_bracelet%d.png", 1, 8, {260, 110}, bracelet);
    c.numbered("nailsalon_bear%d.png", 1, 8, {90, 90}, bear);
    c.numbered("nailsalon_fimos%d.png", 1, 8, {80, 80}, fimo);
    c.single("nailsalon_tip.png", {90, 90}, tipMark);
    c.single("paintnow.png", {360, 90}, paintNow);
    c.named("nailsalon_btn_reset_%s.png", {"normal", "pressed"}, {100, 100},
            [](Canvas& k, const Picture& p) { roundButton(k, p, false); });
    c.named("nailsalon_btn_hand_%s.png", {"normal", "pressed"}, {110, 110},
            [](Canvas& k, const Picture& p) { roundButton(k, p, true); });
    c.single("brush.png", {64, 64}, brushDab);
    // The position in this table is the category number, so reordering it without changing
    // itemLook and drawItem would put the wrong pictures under these names.
    const char* prefixes[] = {
        "nailsalon_nailtype", "nailsalon_butterfly", "nailsalon_ring",    "nailsalon_bracelet",
        "nailpolish",         "nailpolishline",      "nailsalon_texture", "nailsalon_transparent",
        "nailsalon_sticker",  "nailsalon_bear",      "nailsalon_fimos"};
    // Polishes get 11 icons, one for each entry of kPolish, and the rest get 8. The lambda
    // captures the category by value, so each entry keeps its own number after the loop moves on.
    // Category 4 yields nailpolish_icon1.png to nailpolish_icon11.png.
    for (int category = 0; category < 11; ++category)
        c.numbered(std::string(prefixes[category]) + "_icon%d.png", 1,
                   category == 4 || category == 5 ? 11 : 8, kIcon,
                   [category](Canvas& k, const Picture& p) { icon(k, p, category); });
    c.numbered("nailsalon_toolmenu%d.png", 1, 11, {130, 130}, toolButton);
    c.numbered("nailsalon_toolmenuselected%d.png", 1, 11, {130, 130}, toolButton);
}
