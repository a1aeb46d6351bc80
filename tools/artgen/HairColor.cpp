// SPDX-License-Identifier: MIT
// The hair colour and style station: the customer from the front in a salon cape, her nine
// expressions, seven hair styles in four colours (all the body's size and place), the towel, the
// hood dryer that restyles her, the dye brushes, strip icons and tool buttons.
#include "Catalogue.h"
#include "CloseUp.h"
#include "Icons.h"

#include <cmath>

using namespace palette;

namespace {

constexpr Size2 kIcon{170, 140};
// The head, in the 800 x 1280 body picture (y down), in the middle of the screen. The face sprite
// is centred on (500, 501), right of the head, so its picture is wide enough to reach from there
// over the whole face and draws the features left of its own centre.
const CloseFace kHead{skinFair, hairBrown, sea, 400, 730, 190, 230, 740,
                      150,      92,        -1,  400, 800, 400, 855, 100};
constexpr double kFaceSpriteX = 500, kFaceCy = 1280 - 501;
constexpr int kFaceW = 540, kFaceH = 300;
constexpr double kFaceLeft = kFaceSpriteX - kFaceW / 2.0; // the face picture's left edge
// The towel sprite is centred on (492, 743); its picture reaches over the head's middle.
constexpr int kTowelW = 640, kTowelH = 300;
constexpr double kTowelLeft = 492 - kTowelW / 2.0;

Colour hairColour(int colour) {
    static const Colour colours[] = {hairBrown, raspberry.lighter(0.1), lilac, sky.darker(0.05)};
    return colours[(colour - 1) % 4];
}

void body(Canvas& c, const Picture&) {
    drawNeckAndShoulders(c, kHead, lilac.lighter(0.1));
    // the salon cape's collar
    c.shape([](Canvas& k) { k.roundRect(kHead.cx - 120, 990, 240, 40, 20); }, white);
    drawFaceSkin(c, kHead);
}

// Expressions 1 to 9: eyes open, half shut or shut, with four mouths.
void face(Canvas& c, const Picture& p) {
    static const int eyes[] = {0, 0, 2, 0, 2, 1, 0, 2, 1};
    static const int mouths[] = {0, 1, 0, 2, 1, 3, 3, 3, 2};
    CloseFace f = kHead;
    f.cx -= kFaceLeft;
    double dy = kFaceCy - kFaceH / 2.0; // the picture's top in body coordinates
    f.cy -= dy;
    f.eyeY -= dy;
    f.noseX -= kFaceLeft;
    f.noseY -= dy;
    f.mouthX -= kFaceLeft;
    f.mouthY -= dy;
    drawCloseBrows(c, f);
    drawCloseEyes(c, f, eyes[(p.n - 1) % 9]);
    drawCloseNose(c, f);
    drawCloseMouth(c, f, mouths[(p.n - 1) % 9], raspberry.lighter(0.25));
    drawCloseCheeks(c, f);
}

// The face oval the hair must leave free, a little smaller than the skin.
void faceHole(Canvas& k) {
    const CloseFace& f = kHead;
    k.smooth({{f.cx, f.cy - f.ry * 0.62},
              {f.cx + f.rx * 0.8, f.cy - f.ry * 0.5},
              {f.cx + f.rx * 0.92, f.cy},
              {f.cx + f.rx * 0.8, f.cy + f.ry * 0.6},
              {f.cx, f.cy + f.ry * 1.05},
              {f.cx - f.rx * 0.8, f.cy + f.ry * 0.6},
              {f.cx - f.rx * 0.92, f.cy},
              {f.cx - f.rx * 0.8, f.cy - f.ry * 0.5}});
}

// Style s: the hair around the face (never over it) and a fringe on the forehead.
void drawHair(Canvas& c, int style, const Colour& col) {
    const CloseFace& f = kHead;
    double cx = f.cx, cy = f.cy, rx = f.rx, ry = f.ry;
    auto mass = [&](Canvas& k) {
        switch (style) {
        case 2: // bob (its sides keep right of the tool buttons, which end at x 170)
            k.roundRect(cx - rx * 1.17, cy - ry * 1.2, rx * 2.34, ry * 1.75, rx * 0.7);
            break;
        case 3: // big curls
            for (int i = 0; i < 12; ++i) {
                double a = M_PI * (0.85 + i * 1.3 / 11);
                k.circle(cx + rx * 1.1 * std::cos(a), cy - ry * 0.1 + ry * 1.1 * std::sin(a), rx * 0.45);
            }
            for (int i = 0; i < 4; ++i)
                k.circle(cx + (i < 2 ? -1 : 1) * rx * 1.15, cy + ry * (0.3 + 0.35 * (i % 2)), rx * 0.38);
            break;
        case 4: // high ponytail
            k.ellipse(cx, cy - ry * 0.35, rx * 1.12, ry * 0.9);
            k.smooth({{cx + rx * 0.5, cy - ry * 1.1},
                      {cx + rx * 1.5, cy - ry * 1.3},
                      {cx + rx * 1.7, cy - ry * 0.2},
                      {cx + rx * 1.4, cy + ry * 0.9},
                      {cx + rx * 1.15, cy - ry * 0.2},
                      {cx + rx * 0.9, cy - ry * 0.8}});
            break;
        case 5: // space buns
            k.ellipse(cx, cy - ry * 0.35, rx * 1.1, ry * 0.85);
            k.circle(cx - rx * 0.8, cy - ry * 1.1, rx * 0.42);
            k.circle(cx + rx * 0.8, cy - ry * 1.1, rx * 0.42);
            break;
        case 6: // pixie
            k.ellipse(cx, cy - ry * 0.4, rx * 1.08, ry * 0.78);
            break;
        case 7: // long waves
            k.smooth({{cx, cy - ry * 1.25},
                      {cx + rx * 1.2, cy - ry * 0.9},
                      {cx + rx * 1.35, cy + ry * 0.4},
                      {cx + rx * 1.55, cy + ry * 1.3},
                      {cx + rx * 1.1, cy + ry * 1.55},
                      {cx + rx * 0.7, cy + ry * 0.8},
                      {cx - rx * 0.7, cy + ry * 0.8},
                      {cx - rx * 1.1, cy + ry * 1.55},
                      {cx - rx * 1.55, cy + ry * 1.3},
                      {cx - rx * 1.35, cy + ry * 0.4},
                      {cx - rx * 1.2, cy - ry * 0.9}});
            break;
        default: // long and straight: a round crown, the hair falling past the shoulders in a
                 // gentle curve and ending in soft points, the neck free between the two sides
            k.smooth({{cx, cy - ry * 1.22},
                      {cx + rx * 0.9, cy - ry * 1.0},
                      {cx + rx * 1.2, cy - ry * 0.3},
                      {cx + rx * 1.22, cy + ry * 0.6},
                      {cx + rx * 1.3, cy + ry * 1.3},
                      {cx + rx * 1.05, cy + ry * 1.42},
                      {cx + rx * 0.72, cy + ry * 1.25},
                      {cx + rx * 0.55, cy + ry * 0.7},
                      {cx - rx * 0.55, cy + ry * 0.7},
                      {cx - rx * 0.72, cy + ry * 1.25},
                      {cx - rx * 1.05, cy + ry * 1.42},
                      {cx - rx * 1.3, cy + ry * 1.3},
                      {cx - rx * 1.22, cy + ry * 0.6},
                      {cx - rx * 1.2, cy - ry * 0.3},
                      {cx - rx * 0.9, cy - ry * 1.0}});
            break;
        }
    };
    c.save();
    c.newPath();
    c.roundRect(-10, -10, 820, 1300, 0);
    faceHole(c);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.clip();
    // the hole rule is for the clip only: where curls or buns overlap, the hair stays solid
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    c.blob(mass, col);
    c.restore();
    // the hair's edge along the face
    c.newPath();
    faceHole(c);
    c.stroke(plum, 3);
    // the fringe over the forehead (above the brows)
    c.shape(
        [&](Canvas& k) {
            double top = cy - ry * 0.98, line = cy - ry * (style == 6 ? 0.55 : 0.42);
            k.moveTo(cx - rx * 0.95, cy - ry * 0.2);
            k.curveTo(cx - rx * 1.0, top, cx + rx * 1.0, top, cx + rx * 0.95, cy - ry * 0.2);
            if (style % 2) { // a swept fringe
                k.curveTo(cx + rx * 0.5, line - 10, cx, line - 40, cx - rx * 0.5, line + 10);
                k.curveTo(cx - rx * 0.7, line + 20, cx - rx * 0.85, line + 10, cx - rx * 0.95, cy - ry * 0.2);
            } else { // straight bangs in scallops
                for (int i = 0; i < 4; ++i) {
                    double x1 = cx + rx * 0.95 - (i + 1) * rx * 0.475;
                    k.curveTo(x1 + rx * 0.3, line + 20, x1 + rx * 0.15, line + 24, x1, line);
                }
            }
            k.close();
        },
        col);
    if (style == 4 || style == 5)
        c.shape([&](Canvas& k) { k.roundRect(cx + rx * 0.4, cy - ry * 1.15, 40, 26, 10); }, candyPink, kThin);
}

void hair(Canvas& c, const Picture& p) {
    drawHair(c, p.n, hairColour(p.m));
}

void towel(Canvas& c, const Picture&) {
    drawTurban(c, kHead.cx - kTowelLeft, 6, 430, c.height() - 20, mint.lighter(0.35));
}

// The hood dryer; its anchor (0.75, 0.8) is the middle of the hood's rim, which comes down over
// the head; the stand leans away to the lower left, clear of the face. The anchor comes down at
// x 500, right of the head's middle, so the hood is drawn that much left of it.
void stand(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height(), ay = h * 0.2;
    double ax = w * 0.75 - (500 - kHead.cx);
    double left = ax - 230;
    c.shape(
        [&](Canvas& k) {
            k.moveTo(left + 10, ay + 30);
            k.lineTo(110, h - 70);
            k.lineTo(140, h - 70);
            k.lineTo(left + 40, ay + 40);
            k.close();
        },
        silver);
    c.shape([&](Canvas& k) { k.ellipse(125, h - 45, 115, 28); }, lilac);
    c.shape(
        [&](Canvas& k) {
            k.moveTo(ax - 230, ay + 40);
            k.curveTo(ax - 230, ay - 150, ax + 230, ay - 150, ax + 230, ay + 40);
            k.curveTo(ax + 150, ay + 70, ax - 150, ay + 70, ax - 230, ay + 40);
            k.close();
        },
        candyPink);
    c.shape([&](Canvas& k) { k.ellipse(ax, ay + 46, 226, 30); }, lilac.darker(0.1));
    for (int i = 0; i < 5; ++i) {
        c.newPath();
        c.circle(ax - 140 + i * 70.0, ay - 50, 10);
        c.fill(white.withAlpha(0.7));
    }
}

// Dye brush n: the bristles, dipped in the colour, at the top.
void drawDyeBrush(Canvas& c, int n) {
    Colour col = hairColour(n);
    c.shape([](Canvas& k) { k.roundRect(26, 76, 18, 118, 9); }, plum.lighter(0.35));
    c.shape([](Canvas& k) { k.roundRect(14, 52, 42, 28, 6); }, silver);
    c.shape([&](Canvas& k) { k.roundRect(14, 8, 42, 48, 10); }, col);
    c.newPath();
    c.circle(46, 20, 6);
    c.fill(white.withAlpha(0.6));
}

void dyeBrush(Canvas& c, const Picture& p) {
    drawDyeBrush(c, p.n);
}

// A head with hair style n, for the strip and the tool button.
void drawHeadWithStyle(Canvas& c, int style) {
    c.save();
    c.translate(280 - kHead.cx, -380);
    drawFaceSkin(c, kHead);
    CloseFace f = kHead;
    drawCloseEyes(c, f, 0);
    drawCloseMouth(c, f, 0, raspberry.lighter(0.25));
    drawHair(c, style, hairColour(1));
    c.restore();
}

void styleIcon(Canvas& c, const Picture& p) {
    look::onTile(c, c.width(), c.height(), byNumber(p.n), 560, 560,
                 [&](Canvas& k) { drawHeadWithStyle(k, p.n); });
}

void dyeIcon(Canvas& c, const Picture& p) {
    look::onTile(c, c.width(), c.height(), hairColour(p.n), 70, 200,
                 [&](Canvas& k) { drawDyeBrush(k, p.n); });
}

void toolButton(Canvas& c, const Picture& p) {
    bool selected = p.name.find("selected") != std::string::npos;
    if (p.n == 1)
        look::toolButton(c, selected, peach.lighter(0.2), 560, 560,
                         [](Canvas& k) { drawHeadWithStyle(k, 3); });
    else
        look::toolButton(c, selected, peach.lighter(0.2), 70, 200, [](Canvas& k) { drawDyeBrush(k, 2); });
}

} // namespace

void addHairColorPictures(Catalogue& c) {
    c.single("haircolor_body.png", {800, 1280}, body);
    c.numbered("haircolor_face%d.png", 1, 9, {kFaceW, kFaceH}, face);
    c.numbered2("haircolor_hair%d_%d.png", 1, 7, 1, 4, {800, 1280}, hair);
    c.single("haircolor_towel.png", {kTowelW, kTowelH}, towel);
    c.single("haircolor_stand.png", {900, 800}, stand);
    c.numbered("haircolor_tool%d.png", 1, 4, {70, 200}, dyeBrush);
    c.numbered("haircolor_style_icon%d.png", 1, 7, kIcon, styleIcon);
    c.numbered("haircolor_tool_icon%d.png", 1, 4, kIcon, dyeIcon);
    c.numbered("haircolor_toolmenu%d.png", 1, 2, {140, 140}, toolButton);
    c.numbered("haircolor_toolmenuselected%d.png", 1, 2, {140, 140}, toolButton);
}
