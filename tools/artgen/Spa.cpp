// SPDX-License-Identifier: MIT
// The spa station: the customer's face close up in a towel turban, her blinking eyes, spots and
// blackheads, the four face packs, towels, spot removers and nose strips.
#include "Catalogue.h"
#include "CloseUp.h"
#include "FaceStyle.h"
#include "Icons.h"

#include <cmath>

using namespace palette;

namespace {

constexpr Size2 kIcon{170, 140};
// Design positions of the layout, in picture pixels of the 800 x 1280 body (y down). The brows
// are drawn from the hair colour, so the hair is her brows' colour.
const CloseFace kFace{face::skin, face::brow, face::iris, 402, 760,        250, 300,        1280 - 574,
                      190,        120,        -1,         410, 1280 - 475, 402, 1280 - 388, 120};
constexpr double kPackCx = 401, kPackCy = 1280 - 496;
constexpr int kPackW = 440, kPackH = 540;
// The towel round her head, in the body picture.
const double kTurbanTop = kFace.cy - kFace.ry - 150, kTurbanW = kFace.rx * 2.3, kTurbanH = 330;

Colour packColour(int n) {
    static const Colour colours[] = {mint, candyPink, butter, lilac};
    return colours[(n - 1) % 4];
}

void body(Canvas& c, const Picture&) {
    drawNeckAndShoulders(c, kFace, white);
    drawFaceSkin(c, kFace);
    drawCloseBrows(c, kFace);
    drawCloseNose(c, kFace);
    drawCloseMouth(c, kFace, 0, face::lips);
    drawCloseCheeks(c, kFace);
    drawTurban(c, kFace.cx, kTurbanTop, kTurbanW, kTurbanH, white);
}

// Both eyes, centred on the picture: open, half shut, shut.
void eyes(Canvas& c, const Picture& p) {
    CloseFace f = kFace;
    f.cx = c.width() / 2.0;
    f.eyeCx = -1;
    f.eyeY = c.height() / 2.0;
    drawCloseEyes(c, f, p.n - 1);
}

void pack(Canvas& c, const Picture& p) {
    Colour col = packColour(p.n);
    double cx = kPackW / 2.0, cy = kPackH / 2.0;
    auto mask = [&](Canvas& k) {
        k.smooth({{cx, 6},
                  {cx + 170, 50},
                  {cx + 214, 230},
                  {cx + 180, 420},
                  {cx + 90, 520},
                  {cx, 534},
                  {cx - 90, 520},
                  {cx - 180, 420},
                  {cx - 214, 230},
                  {cx - 170, 50}});
    };
    c.save();
    c.newPath();
    mask(c);
    // a hole for the mouth (design y 388, the pack's centre at 496)
    c.ellipse(cx + 1, cy + 108, 72, 36);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.clip();
    c.paint(col.lighter(0.15).withAlpha(0.92));
    for (int i = 0; i < 60; ++i) {
        double x = std::fmod(i * 97.0, kPackW), y = std::fmod(i * 61.0, kPackH);
        c.newPath();
        c.circle(x, y, 6 + i % 3 * 3);
        c.fill(col.lighter(0.45).withAlpha(0.7));
    }
    c.restore();
    // The pack lies on the skin only: the towel and the brows stay free of it (the pack layer is
    // drawn over the body). Both are in body coordinates, the pack's corner at the origin here.
    cairo_t* cr = c.cr();
    c.save();
    c.translate(-(kPackCx - kPackW / 2.0), -(kPackCy - kPackH / 2.0));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    c.newPath();
    turbanPath(c, kFace.cx, kTurbanTop, kTurbanW, kTurbanH);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // the pack keeps a band along each brow's arc clear and still covers the lid under it
    for (double side : {-1.0, 1.0}) {
        closeBrowPath(c, kFace, side);
        cairo_set_line_width(cr, kFace.eyeW * 0.08 + 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    c.restore();
}

void spot(Canvas& c, const Picture&) {
    drawPimple(c);
}

void blackheads(Canvas& c, const Picture&) {
    for (int i = 0; i < 14; ++i) {
        double x = 14 + std::fmod(i * 37.0, c.width() - 28), y = 12 + std::fmod(i * 23.0, c.height() - 24);
        c.newPath();
        c.circle(x, y, 2.5 + i % 2);
        c.fill(plum.withAlpha(0.7));
    }
}

void drawNoseStrip(Canvas& c, int n) {
    Colour col = byNumber(n);
    c.shape(
        [](Canvas& k) {
            k.moveTo(10, 20);
            k.curveTo(50, 36, 100, 36, 140, 20);
            k.curveTo(150, 50, 150, 70, 140, 100);
            k.curveTo(100, 84, 50, 84, 10, 100);
            k.curveTo(0, 70, 0, 50, 10, 20);
            k.close();
        },
        col.lighter(0.3));
    for (int i = 0; i < 3; ++i) {
        c.newPath();
        if (n % 2)
            c.heart(45 + i * 30.0, 60, 16);
        else
            c.star(45 + i * 30.0, 60, 9, 4);
        c.fill(white.withAlpha(0.8));
    }
}

void noseStrip(Canvas& c, const Picture& p) {
    drawNoseStrip(c, p.n);
}

// The pack brush: the bristles at the top, under the finger.
void drawBrush(Canvas& c) {
    c.shape([](Canvas& k) { k.roundRect(28, 70, 24, 124, 12); }, wood);
    c.shape([](Canvas& k) { k.roundRect(22, 56, 36, 22, 6); }, silver, kThin);
    c.shape(
        [](Canvas& k) {
            k.moveTo(22, 58);
            k.curveTo(14, 20, 30, 4, 40, 4);
            k.curveTo(50, 4, 66, 20, 58, 58);
            k.close();
        },
        mint.lighter(0.3));
}

void brush(Canvas& c, const Picture&) {
    drawBrush(c);
}

void drawTowel(Canvas& c, int n) {
    Colour col = byNumber(n + 1).lighter(0.2);
    c.shape([](Canvas& k) { k.roundRect(10, 20, 140, 90, 22); }, col);
    c.shape([](Canvas& k) { k.roundRect(10, 20, 140, 34, 17); }, col.lighter(0.25), kThin);
    for (int i = 0; i < 6; ++i) {
        c.newPath();
        c.circle(24 + i * 22.0, 96, 4);
        c.fill(white.withAlpha(0.7));
    }
}

void towel(Canvas& c, const Picture& p) {
    drawTowel(c, p.n);
}

void remover(Canvas& c, const Picture& p) {
    drawRemover(c, p.n);
}

void drawBowl(Canvas& c, int n) {
    c.shape([](Canvas& k) { k.polygon({{96, 10}, {108, 16}, {80, 70}, {70, 66}}); }, wood);
    c.shape(
        [](Canvas& k) {
            k.moveTo(10, 50);
            k.lineTo(140, 50);
            k.curveTo(140, 100, 110, 116, 75, 116);
            k.curveTo(40, 116, 10, 100, 10, 50);
            k.close();
        },
        white);
    c.shape([&](Canvas& k) { k.ellipse(75, 50, 65, 14); }, packColour(n).lighter(0.1));
}

void icon(Canvas& c, const Picture& p, int tool) {
    const double sizes[][2] = {{150, 120}, {160, 120}, {70, 180}, {150, 120}};
    look::onTile(c, c.width(), c.height(), byNumber(p.n), sizes[tool][0], sizes[tool][1], [&](Canvas& k) {
        switch (tool) {
        case 0:
            drawBowl(k, p.n);
            break;
        case 1:
            drawTowel(k, p.n);
            break;
        case 2:
            drawRemover(k, p.n);
            break;
        default:
            drawNoseStrip(k, p.n);
            break;
        }
    });
}

void toolButton(Canvas& c, const Picture& p) {
    bool selected = p.name.find("selected") != std::string::npos;
    const double sizes[][2] = {{150, 120}, {160, 120}, {70, 180}, {150, 120}};
    int tool = p.n - 1;
    look::toolButton(c, selected, mint.lighter(0.2), sizes[tool][0], sizes[tool][1], [&](Canvas& k) {
        switch (tool) {
        case 0:
            drawBowl(k, 1);
            break;
        case 1:
            drawTowel(k, 1);
            break;
        case 2:
            drawRemover(k, 1);
            break;
        default:
            drawNoseStrip(k, 1);
            break;
        }
    });
}

} // namespace

void addSpaPictures(Catalogue& c) {
    c.single("spa_body.png", {800, 1280}, body);
    c.numbered("spa_eye%d.png", 1, 3, {340, 130}, eyes);
    c.numbered("spa_bowlpack%d.png", 1, 4, {kPackW, kPackH}, pack);
    c.single("spa_spot.png", {44, 44}, spot);
    c.single("spa_blacknose.png", {90, 60}, blackheads);
    c.numbered("spa_nose%d.png", 1, 4, {150, 120}, noseStrip);
    c.single("spa_brush.png", {80, 200}, brush);
    c.numbered("spa_towel%d.png", 1, 4, {160, 120}, towel);
    c.numbered("spa_spotremover%d.png", 1, 4, {70, 180}, remover);
    const char* prefixes[] = {"spa_bowl", "spa_towel", "spa_spotremover", "spa_nose"};
    for (int tool = 0; tool < 4; ++tool)
        c.numbered(std::string(prefixes[tool]) + "_icon%d.png", 1, 4, kIcon,
                   [tool](Canvas& k, const Picture& p) { icon(k, p, tool); });
    c.numbered("spa_toolmenu%d.png", 1, 4, {140, 140}, toolButton);
    c.numbered("spa_toolmenuselected%d.png", 1, 4, {140, 140}, toolButton);
}
