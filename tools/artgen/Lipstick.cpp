// SPDX-License-Identifier: MIT
// The lipstick station: the lower face close up, the bare lips and the seven lipsticks and seven
// glosses painted over them (all the lips' size and centred with them), the oily patches, spots
// and the hair over the lip, and the tools.
#include "Catalogue.h"
#include "CloseUp.h"
#include "FaceStyle.h"
#include "Icons.h"

#include <cmath>

using namespace palette;

namespace {

constexpr Size2 kIcon{170, 140};
constexpr int kLipsW = 360, kLipsH = 190;
const Colour kSkin = face::skin;

Colour lipstickColour(int n) {
    // Each clearly apart from her bare lips (face::lips), so that a stroke always shows.
    static const Colour colours[] = {Colour::hex(0xE8364A), candyPink,         raspberry.darker(0.3),
                                     peach.darker(0.1),     lilac.darker(0.1), plum.lighter(0.3),
                                     Colour::hex(0xFF7A6B)};
    return colours[(n - 1) % 7];
}

// The lips' outline in a 360 x 190 picture.
void lipsPath(Canvas& k) {
    k.moveTo(10, 92);
    k.curveTo(60, 40, 120, 10, 160, 34);
    k.curveTo(172, 40, 188, 40, 200, 34);
    k.curveTo(240, 10, 300, 40, 350, 92);
    k.curveTo(300, 170, 240, 184, 180, 184);
    k.curveTo(120, 184, 60, 170, 10, 92);
    k.close();
}

void lipLine(Canvas& c, double width, const Colour& colour) {
    c.moveTo(20, 94);
    c.curveTo(100, 110, 150, 96, 180, 104);
    c.curveTo(210, 96, 260, 110, 340, 94);
    c.stroke(colour, width);
}

void lipstickBack(Canvas& c, const Picture&) {
    c.newPath();
    c.roundRect(-4, -4, 808, 1288, 0);
    c.fillVertical(kSkin.lighter(0.15), kSkin, 0, 1280);
    // the nose at the top, the cheeks' blush, the chin and the neck below it
    c.newPath();
    c.ellipse(400, 250, 150, 130);
    c.fill(kSkin.lighter(0.25));
    for (double side : {-1.0, 1.0}) {
        c.newPath();
        c.ellipse(400 + side * 70, 330, 40, 26);
        c.fill(kSkin.darker(0.25));
    }
    c.newPath();
    c.moveTo(250, 300);
    c.curveTo(300, 380, 500, 380, 550, 300);
    c.stroke(kSkin.darker(0.15), 6);
    for (double side : {-1.0, 1.0}) {
        c.newPath();
        c.ellipse(400 + side * 300, 620, 120, 80);
        c.fill(raspberry.withAlpha(0.18));
    }
    c.newPath();
    c.moveTo(-4, 1010);
    c.curveTo(200, 1110, 600, 1110, 804, 1010);
    c.lineTo(804, 1284);
    c.lineTo(-4, 1284);
    c.close();
    c.fill(kSkin.darker(0.12));
    c.moveTo(-4, 1010);
    c.curveTo(200, 1110, 600, 1110, 804, 1010);
    c.stroke(kSkin.darker(0.3), 5);
}

void bareLips(Canvas& c, const Picture&) {
    c.shape(lipsPath, face::lips, Look{4, true, false});
    for (int i = 0; i < 7; ++i) {
        double x = 90 + i * 30.0;
        c.moveTo(x, 120 + (i % 2) * 10);
        c.lineTo(x + 6, 146);
        c.stroke(kSkin.darker(0.25), 2.5);
    }
    lipLine(c, 4, plum);
}

void lipColour(Canvas& c, const Picture& p) {
    Colour col = lipstickColour(p.n);
    c.newPath();
    lipsPath(c);
    c.fillVertical(col.lighter(0.2), col.darker(0.05), 10, 184);
    c.highlightOf(lipsPath, 0.5);
    lipLine(c, 4, col.darker(0.35));
}

void gloss(Canvas& c, const Picture& p) {
    Colour col = byNumber(p.n);
    c.save();
    c.newPath();
    lipsPath(c);
    c.clip();
    c.paint(col.lighter(0.3).withAlpha(0.55));
    for (int i = 0; i < 26; ++i)
        look::sparkle(c, 30 + std::fmod(i * 53.0, 300), 30 + std::fmod(i * 37.0, 140), 4 + i % 3 * 2,
                      white.withAlpha(0.9));
    c.newPath();
    c.ellipse(120, 60, 50, 14);
    c.ellipse(250, 140, 60, 16);
    c.fill(white.withAlpha(0.6));
    c.restore();
}

// A problem mark: a blotchy red patch of skin with a few small bumps, for the paper to wipe off.
// The marks are centred on their places, but mark 1 is drawn 32 points lower (the hint arrow
// over tool 1 reaches down to y 890) and mark 2 30 lower and 12 to the left (the light button
// reaches down to y 730), so that both show whole.
constexpr int kProblemW = 150, kProblemH = 150;

void problem(Canvas& c, const Picture& p) {
    static const Point shift[] = {{0, 32}, {-12, 30}, {0, 0}}; // in picture pixels, y down
    const Point& d = shift[(p.n - 1) % 3];
    double cx = kProblemW / 2.0 + d.x, cy = kProblemH / 2.0 + d.y;
    const Colour red = raspberry.mix(kSkin, 0.45);
    c.newPath();
    c.ellipse(cx, cy, 48, 34);
    c.fillRadial(red.withAlpha(0.75), red.withAlpha(0), cx, cy, 48);
    c.newPath();
    c.smooth({{cx - 30, cy - 6},
              {cx - 14, cy - 20},
              {cx + 8, cy - 16},
              {cx + 28, cy - 10},
              {cx + 24, cy + 10},
              {cx + 2, cy + 18},
              {cx - 22, cy + 14}});
    c.fill(red.withAlpha(0.55));
    static const double bumps[][3] = {{-14, -4, 6}, {6, -8, 5}, {18, 6, 4.5}, {-4, 9, 4}, {-24, 6, 3.5}};
    for (int i = 0; i < 2 + p.n; ++i) {
        double x = cx + bumps[i][0], y = cy + bumps[i][1], r = bumps[i][2];
        c.newPath();
        c.circle(x, y, r);
        c.fillRadial(raspberry.darker(0.05), raspberry.mix(kSkin, 0.3), x, y, r);
        c.newPath();
        c.circle(x - r * 0.3, y - r * 0.35, r * 0.3);
        c.fill(white.withAlpha(0.55));
    }
}

void spot(Canvas& c, const Picture&) {
    drawPimple(c);
}

// Three dark hairs growing out of the skin above the lip: each starts from a small dark pore at the
// bottom of the picture, thick at the root and thinning to a curled tip.
void lipHair(Canvas& c, const Picture&) {
    const double h = c.height();
    c.newPath();
    c.ellipse(38, h - 10, 30, 8);
    c.fill(kSkin.darker(0.12).withAlpha(0.6));
    static const double hairs[][4] = {
        {24, -14, 8, 1}, {38, -4, 2, -1}, {52, 12, 10, 1}}; // root x, lean, curl
    for (const auto& hair : hairs) {
        double x = hair[0], lean = hair[1], curl = hair[2] * hair[3];
        for (int pass = 0; pass < 2; ++pass) {
            c.moveTo(x, h - 10);
            c.curveTo(x + lean * 0.2, h - 28, x + lean, h - 40, x + lean + curl, 8 + pass * 4);
            c.stroke(hairBlack, pass ? 1.6 : 3.4);
        }
        c.newPath();
        c.circle(x, h - 10, 3);
        c.fill(hairBlack.withAlpha(0.7));
    }
}

void drawPaper(Canvas& c, int n) {
    Colour col = byNumber(n).lighter(0.5);
    c.shape([](Canvas& k) { k.roundRect(10, 10, 140, 180, 12); }, col);
    c.newPath();
    c.heart(80, 100, 50);
    c.fill(white.withAlpha(0.7));
}

void paper(Canvas& c, const Picture&) {
    drawPaper(c, 1);
}

// The hair tape: pressed on, lifting, pulled off with the hair, gone.
void sticker(Canvas& c, const Picture& p) {
    double w = c.width(), h = c.height();
    c.save();
    if (p.n >= 2) {
        c.translate(w / 2, h / 2);
        c.rotate(p.n == 2 ? -10 : -24);
        c.translate(-w / 2, -h / 2 - (p.n - 2) * 16);
    }
    if (p.n < 4) {
        c.shape([&](Canvas& k) { k.roundRect(20, 30, w - 40, h - 60, 10); },
                candyPink.lighter(0.3).withAlpha(0.92));
        if (p.n == 3) {
            c.restore();
            c.save();
            for (int i = 0; i < 4; ++i) {
                c.moveTo(50 + i * 18.0, h - 24);
                c.lineTo(54 + i * 18.0, h - 6);
                c.stroke(hairBlack, 3);
            }
        }
    } else {
        look::sparkle(c, w / 2, h / 2, 20, butter);
        look::sparkle(c, w / 2 + 30, h / 2 - 14, 10, white);
    }
    c.restore();
}

// Lipstick n: the bullet at the top, under the finger.
void drawLipstick(Canvas& c, int n) {
    c.shape([](Canvas& k) { k.roundRect(12, 100, 56, 94, 10); }, gold);
    c.shape([](Canvas& k) { k.roundRect(18, 70, 44, 36, 6); }, silver);
    c.shape([&](Canvas& k) { k.polygon({{22, 72}, {22, 24}, {58, 6}, {58, 72}}); }, lipstickColour(n));
    c.newPath();
    c.circle(40, 148, 10);
    c.fill(lipstickColour(n));
}

void lipstickTool(Canvas& c, const Picture& p) {
    drawLipstick(c, p.n);
}

// Gloss n: the wand's sponge at the top, the tube below.
void drawGloss(Canvas& c, int n) {
    Colour col = byNumber(n);
    c.shape([](Canvas& k) { k.roundRect(14, 80, 36, 114, 14); }, col.lighter(0.3).withAlpha(0.9));
    c.shape([](Canvas& k) { k.roundRect(10, 66, 44, 22, 6); }, gold);
    c.shape([](Canvas& k) { k.roundRect(28, 24, 8, 46, 4); }, silver, kThin);
    c.shape([&](Canvas& k) { k.ellipse(32, 18, 12, 16); }, col);
    look::sparkle(c, 30, 140, 9, white);
}

void lightTool(Canvas& c, const Picture& p) {
    drawGloss(c, p.n);
}

void drawTape(Canvas& c, int n) {
    c.shape([&](Canvas& k) { k.roundRect(10, 30, 140, 60, 10); }, byNumber(n).lighter(0.3));
    for (int i = 0; i < 3; ++i) {
        c.newPath();
        c.roundRect(26, 44 + i * 14.0, 108, 5, 2.5);
        c.fill(white.withAlpha(0.6));
    }
}

const double kToolSizes[][2] = {{160, 200}, {160, 120}, {70, 180}, {80, 200}, {64, 200}};

void drawTool(Canvas& c, int tool, int n) {
    switch (tool) {
    case 0:
        drawPaper(c, n);
        break;
    case 1:
        drawTape(c, n);
        break;
    case 2:
        drawRemover(c, n);
        break;
    case 3:
        drawLipstick(c, n);
        break;
    default:
        drawGloss(c, n);
        break;
    }
}

void icon(Canvas& c, const Picture& p, int tool) {
    look::onTile(c, c.width(), c.height(), tool >= 3 ? byNumber(p.n) : candyPink, kToolSizes[tool][0],
                 kToolSizes[tool][1], [&](Canvas& k) { drawTool(k, tool, p.n); });
}

void toolButton(Canvas& c, const Picture& p) {
    bool selected = p.name.find("selected") != std::string::npos;
    int tool = p.n - 1;
    look::toolButton(c, selected, candyPink.lighter(0.3), kToolSizes[tool][0], kToolSizes[tool][1],
                     [&](Canvas& k) { drawTool(k, tool, 1); });
}

} // namespace

void addLipstickPictures(Catalogue& c) {
    c.background("lipstick_back.png", lipstickBack);
    c.single("lipstick_orglip.png", {kLipsW, kLipsH}, bareLips);
    c.numbered("lipstick_lip%d.png", 1, 7, {kLipsW, kLipsH}, lipColour);
    c.numbered("lipstick_light%d.png", 1, 7, {kLipsW, kLipsH}, gloss);
    c.numbered("lipstick_problem%d.png", 1, 3, {kProblemW, kProblemH}, problem);
    c.single("lipstick_spot.png", {50, 50}, spot);
    c.single("lipstick_hair.png", {76, 60}, lipHair);
    c.single("lipstick_paper.png", {160, 200}, paper);
    c.numbered("lipstick_sticker%d.png", 1, 4, {180, 120}, sticker);
    c.numbered("lipstick_spotremover%d.png", 1, 4, {70, 180},
               [](Canvas& k, const Picture& p) { drawRemover(k, p.n); });
    c.numbered("lipstick_lipsticktool%d.png", 1, 7, {80, 200}, lipstickTool);
    c.numbered("lipstick_lighttool%d.png", 1, 7, {64, 200}, lightTool);
    const char* prefixes[] = {"lipstick_paper", "lipstick_tape", "lipstick_spotremover", "lipstick_lipstick",
                              "lipstick_light"};
    const int counts[] = {4, 4, 4, 7, 7};
    for (int tool = 0; tool < 5; ++tool)
        c.numbered(std::string(prefixes[tool]) + "_icon%d.png", 1, counts[tool], kIcon,
                   [tool](Canvas& k, const Picture& p) { icon(k, p, tool); });
    c.numbered("lipstick_toolmenu%d.png", 1, 5, {130, 130}, toolButton);
    c.numbered("lipstick_toolmenuselected%d.png", 1, 5, {130, 130}, toolButton);
}
