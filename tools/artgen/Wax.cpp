// SPDX-License-Identifier: MIT
// The wax station: the room, the leg with its hair, soap and shampoo layers (all the leg's size
// and centred with it), the four tools with four items each, the tape's three frames and the
// stamp that fits them, the strip icons and the tool buttons.
#include "Catalogue.h"
#include "Icons.h"

#include <cmath>
#include <cstdint>
#include <tuple>

using namespace palette;

namespace {

constexpr int kLegW = 520, kLegH = 900;
constexpr Size2 kIcon{170, 140};
constexpr double kSoapToolW = 120, kSoapToolH = 160;
constexpr double kKnifeW = 100, kKnifeH = 200;
constexpr double kShampooW = 120, kShampooH = 180;
// The tape: held at its anchor (0.5, 0.8) and turned 45 degrees clockwise by the station; the
// stamp is put 55 left of and 135 below the finger with the same turn. In the tape picture's
// own frame that is 56.6 right of and 134.4 below the anchor, so the strip is centred there and
// is exactly the stamp's size: what lies on the leg is what the rip clears. The strip is long
// enough to reach the finger, which holds it by its top left corner, 11 points in from each edge.
constexpr double kStampW = 136, kStampH = 292;
constexpr double kTapeW = 252, kTapeH = 352;
constexpr double kTapeAnchorX = kTapeW * 0.5, kTapeAnchorY = kTapeH * 0.2; // picture y, down
constexpr double kStripCx = kTapeAnchorX + 56.6, kStripCy = kTapeAnchorY + 134.4;
constexpr double kStripX0 = kStripCx - kStampW / 2, kStripY0 = kStripCy - kStampH / 2;

// A small deterministic generator so that the hair and the lather are the same in every run.
struct Lcg {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

// The skin of the leg, in the leg picture's frame, seen from the side with the shin to the right:
// the thigh narrows smoothly to the knee, the calf swells behind the straight shin and slims to
// the ankle; the foot has a round heel, a flat sole and toes pointing right.
void legSkin(Canvas& c) {
    c.smooth({{90, 70},   {90, 220},  {114, 350}, {112, 430}, {102, 510}, {100, 580}, {126, 660},
              {160, 730}, {170, 784}, {150, 836}, {176, 880}, {300, 888}, {430, 884}, {480, 872},
              {496, 848}, {474, 824}, {384, 804}, {302, 778}, {274, 738}, {270, 660}, {280, 560},
              {300, 482}, {326, 432}, {334, 380}, {350, 300}, {382, 200}, {428, 70}});
}

// The shorts' lower edge: the leg shows below it.
constexpr double kHemY = 96, kHemSag = 22;

// The bare skin below the shorts' hem: soap, shampoo and hairs keep inside it.
void clipToBareLeg(Canvas& c) {
    c.newPath();
    legSkin(c);
    c.clip();
    c.newPath();
    c.moveTo(0, kLegH);
    c.lineTo(0, kHemY + 4);
    c.lineTo(74, kHemY + 4);
    c.curveTo(180, kHemY + kHemSag + 4, 330, kHemY + kHemSag + 4, 446, kHemY + 4);
    c.lineTo(kLegW, kHemY + 4);
    c.lineTo(kLegW, kLegH);
    c.close();
    c.clip();
}

void waxBack(Canvas& c, const Picture&) {
    c.newPath();
    c.roundRect(-4, -4, 808, 1288, 0);
    c.fillVertical(mint.lighter(0.55), mint.lighter(0.35), 0, 1280);
    // wall tiles
    c.newPath();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 9; ++x)
            c.roundRect(x * 96 + (y % 2) * 48 - 48 + 4, y * 64 + 4, 88, 56, 10);
    c.fill(white.withAlpha(0.35));
    // a shelf of rolled towels and a plant at the top right
    c.newPath();
    c.roundRect(520, 330, 250, 16, 6);
    c.fill(wood);
    for (int i = 0; i < 3; ++i) {
        Colour towel = i == 0 ? candyPink : i == 1 ? lilac : butter;
        c.shape([i](Canvas& k) { k.roundRect(536 + i * 76.0, 270, 70, 60, 28); }, towel, kThin);
        c.newPath();
        c.circle(571 + i * 76.0, 300, 12);
        c.fill(towel.darker(0.15));
    }
    // the treatment bed under the leg: a cushion with a fluffy towel
    c.newPath();
    c.roundRect(110, 690, 620, 620, 70);
    c.fill(lilac.lighter(0.3));
    c.newPath();
    c.roundRect(140, 650, 560, 660, 56);
    c.fill(candyPink.lighter(0.5));
    c.newPath();
    c.roundRect(160, 670, 520, 640, 46);
    c.stroke(white.withAlpha(0.9), 8);
    for (int i = 0; i < 14; ++i) {
        c.newPath();
        c.circle(180 + i * 37.0, 1236, 9);
        c.fill(white.withAlpha(0.7));
    }
    c.newPath();
    c.roundRect(-4, 1240, 808, 60, 0);
    c.fill(mint.darker(0.05));
    for (int i = 0; i < 10; ++i)
        look::sparkle(c, 40 + i * 84.0, 160 + (i % 3) * 60.0, 8, white.withAlpha(0.8));
}

void leg(Canvas& c, const Picture&) {
    c.shape(legSkin, skinLight, Look{4, true, false});
    // a soft crease behind the knee, the calf's swell, the ankle bone and a shine down the shin:
    // thin lines inside the outline, so the shape reads as a leg at a glance
    c.newPath();
    c.moveTo(118, 420);
    c.curveTo(130, 430, 136, 444, 134, 460);
    c.stroke(skinLight.darker(0.18), 3);
    c.newPath();
    c.moveTo(130, 520);
    c.curveTo(124, 580, 140, 650, 176, 716);
    c.stroke(skinLight.darker(0.12), 3);
    c.newPath();
    cairo_arc(c.cr(), 226, 774, 11, M_PI * 0.9, M_PI * 2.1);
    c.stroke(skinLight.darker(0.2), 3);
    c.newPath();
    c.moveTo(290, 540);
    c.curveTo(280, 610, 278, 670, 284, 716);
    c.stroke(white.withAlpha(0.45), 6);
    // the toes: four little toenails along the front of the foot and the lines between the toes
    for (int i = 0; i < 4; ++i) {
        double x = 470 - i * 22.0, y = 842 - i * 5.0;
        c.newPath();
        c.ellipse(x, y, 8, 6);
        c.fill(candyPink);
        if (i > 0) {
            c.moveTo(x + 11, y - 8);
            c.curveTo(x + 12, y - 2, x + 12, y + 8, x + 10, y + 16);
            c.stroke(skinLight.darker(0.2), 2);
        }
    }
    // the shorts over the hip: a rounded hip with a waistband, a cuff at the hem and a bow
    c.shape(
        [](Canvas& k) {
            k.moveTo(58, 60);
            k.curveTo(70, 16, 160, 6, 260, 6);
            k.curveTo(360, 6, 450, 16, 462, 60);
            k.lineTo(446, kHemY);
            k.curveTo(330, kHemY + kHemSag, 180, kHemY + kHemSag, 74, kHemY);
            k.close();
        },
        raspberry);
    c.shape(
        [](Canvas& k) {
            k.moveTo(74, kHemY - 16);
            k.curveTo(180, kHemY - 16 + kHemSag, 330, kHemY - 16 + kHemSag, 448, kHemY - 16);
            k.lineTo(446, kHemY);
            k.curveTo(330, kHemY + kHemSag, 180, kHemY + kHemSag, 74, kHemY);
            k.close();
        },
        raspberry.darker(0.12), kThin);
    for (int i = 0; i < 3; ++i) {
        c.moveTo(170 + i * 90.0, 20);
        c.curveTo(176 + i * 90.0, 40, 172 + i * 90.0, 60, 178 + i * 90.0, 74);
        c.stroke(raspberry.darker(0.2), 3);
    }
    drawIcon(c, Icon::BOW, 380, 42, 50);
}

void hairs(Canvas& c, const Picture&) {
    c.save();
    clipToBareLeg(c);
    Lcg r{7};
    for (int i = 0; i < 520; ++i) {
        double x = 60 + r.next() * 420, y = 110 + r.next() * 700;
        double len = 14 + r.next() * 12, bend = (r.next() - 0.5) * 10;
        c.moveTo(x, y);
        c.curveTo(x + bend, y + len * 0.4, x - bend, y + len * 0.7, x + 3, y + len);
        c.stroke(hairBrown.darker(0.2), 2.4);
    }
    c.restore();
}

// Lather or gel clipped to the leg: a tinted layer, a pile of bubbles and a shine.
void lather(Canvas& c, const Colour& tint, double alpha, uint32_t seed) {
    c.save();
    clipToBareLeg(c);
    c.paint(tint.withAlpha(alpha));
    Lcg r{seed};
    for (int i = 0; i < 260; ++i) {
        double x = 60 + r.next() * 440, y = 90 + r.next() * 800, rad = 8 + r.next() * 22;
        c.newPath();
        c.circle(x, y, rad);
        c.fillKeep(white.withAlpha(0.55));
        c.stroke(tint.darker(0.15).withAlpha(0.6), 2);
        c.newPath();
        c.circle(x - rad * 0.35, y - rad * 0.35, rad * 0.22);
        c.fill(white.withAlpha(0.9));
    }
    c.restore();
}

void soap(Canvas& c, const Picture& p) {
    lather(c, byNumber(p.n).lighter(0.55), 0.85, 100 + p.n);
}

void shampoo(Canvas& c, const Picture&) {
    lather(c, sky.lighter(0.2), 0.6, 31);
    c.save();
    clipToBareLeg(c);
    for (int i = 0; i < 6; ++i) {
        c.moveTo(150 + i * 40.0, 140 + i * 110.0);
        c.curveTo(190 + i * 40.0, 180 + i * 110.0, 220 + i * 40.0, 200 + i * 110.0, 250 + i * 40.0,
                  210 + i * 110.0);
        c.stroke(white.withAlpha(0.7), 8);
    }
    c.restore();
}

// The brush every paint surface rubs with: a soft round dab, full in the middle, fading out.
void brush(Canvas& c, const Picture&) {
    double r = c.width() / 2.0;
    c.newPath();
    c.circle(r, r, r);
    c.fillRadial(white, white.withAlpha(0), r, r, r);
}

void stamp(Canvas& c, const Picture&) {
    c.newPath();
    c.roundRect(0, 0, kStampW, kStampH, 12);
    c.fill(white);
}

// Soap tool n: the lather end is at the top, where the finger is (anchor 0.5, 0.8).
void drawSoapTool(Canvas& c, int n) {
    Colour col = byNumber(n);
    double cx = kSoapToolW / 2, tip = kSoapToolH * 0.2;
    switch (n) {
    case 2: // a sponge
        c.shape([=](Canvas& k) { k.roundRect(cx - 46, tip - 16, 92, 90, 22); }, butter);
        for (auto [x, y] : {std::pair{-20.0, 20.0}, {14.0, 36.0}, {-8.0, 54.0}, {24.0, 8.0}}) {
            c.newPath();
            c.circle(cx + x, tip + y, 6);
            c.fill(gold.darker(0.1));
        }
        break;
    case 3: // a soap bar in a holder
        c.shape([=](Canvas& k) { k.roundRect(cx - 10, tip + 40, 20, 90, 8); }, col.darker(0.1));
        c.shape([=](Canvas& k) { k.roundRect(cx - 48, tip - 14, 96, 60, 24); }, col.lighter(0.3));
        c.newPath();
        c.heart(cx, tip + 16, 30);
        c.fill(white.withAlpha(0.8));
        break;
    case 4: // a bubble wand
        c.shape([=](Canvas& k) { k.roundRect(cx - 8, tip + 30, 16, 100, 8); }, col);
        c.newPath();
        c.circle(cx, tip + 6, 30);
        c.stroke(plum, 14);
        c.newPath();
        c.circle(cx, tip + 6, 30);
        c.stroke(col.lighter(0.3), 7);
        break;
    default: // a lather brush
        c.shape([=](Canvas& k) { k.roundRect(cx - 18, tip + 40, 36, 84, 14); }, col);
        c.shape([=](Canvas& k) { k.roundRect(cx - 26, tip + 30, 52, 18, 8); }, gold, kThin);
        c.shape(
            [=](Canvas& k) {
                k.moveTo(cx - 24, tip + 34);
                k.curveTo(cx - 44, tip - 10, cx + 44, tip - 10, cx + 24, tip + 34);
                k.close();
            },
            cream);
        break;
    }
    // foam on the working end
    for (auto [x, y, rad] : {std::tuple{-16.0, -12.0, 14.0}, {6.0, -20.0, 16.0}, {24.0, -8.0, 11.0}})
        c.shape([=](Canvas& k) { k.circle(cx + x, tip + y, rad); }, white, kThin);
}

// Knife n: the blade's edge is at the top, under the finger; the handle goes down.
void drawKnife(Canvas& c, int n) {
    Colour handle = byNumber(n);
    double cx = kKnifeW / 2, edge = kKnifeH * 0.2;
    c.shape([=](Canvas& k) { k.roundRect(cx - 14, edge + 70, 28, 104, 14); }, handle);
    c.newPath();
    c.circle(cx, edge + 150, 5);
    c.fill(handle.darker(0.3));
    Colour blade = n == 1   ? wood.lighter(0.2)
                   : n == 2 ? silver
                   : n == 3 ? lilac.lighter(0.4)
                            : mint.lighter(0.3);
    c.shape(
        [=](Canvas& k) {
            double half = n == 3 ? 42 : n == 4 ? 30 : 36;
            k.moveTo(cx - half, edge - 16);
            k.curveTo(cx - half, edge - 30, cx + half, edge - 30, cx + half, edge - 16);
            k.lineTo(cx + 12, edge + 76);
            k.lineTo(cx - 12, edge + 76);
            k.close();
        },
        blade);
    if (n == 3) {
        c.newPath();
        c.heart(cx, edge + 20, 20);
        c.fill(raspberry.withAlpha(0.8));
    } else if (n == 4) {
        c.newPath();
        c.star(cx, edge + 18, 12, 5);
        c.fill(butter);
    }
}

// Shampoo tool n: a bottle whose nozzle is at the top, under the finger.
void drawShampooTool(Canvas& c, int n) {
    Colour col = byNumber(n + 1);
    double cx = kShampooW / 2, tip = kShampooH * 0.2;
    c.shape(
        [=](Canvas& k) {
            k.polygon({{cx - 6, tip - 20}, {cx + 6, tip - 20}, {cx + 10, tip + 10}, {cx - 10, tip + 10}});
        },
        white, kThin);
    c.shape([=](Canvas& k) { k.roundRect(cx - 22, tip + 6, 44, 24, 8); }, n % 2 ? lilac : candyPink);
    c.shape(
        [=](Canvas& k) {
            if (n == 2)
                k.roundRect(cx - 34, tip + 28, 68, 112, 14);
            else if (n == 3)
                k.ellipse(cx, tip + 88, 48, 60);
            else if (n == 4)
                k.polygon(
                    {{cx - 28, tip + 28}, {cx + 28, tip + 28}, {cx + 46, tip + 140}, {cx - 46, tip + 140}});
            else
                k.roundRect(cx - 40, tip + 28, 80, 112, 30);
        },
        col);
    c.shape([=](Canvas& k) { k.roundRect(cx - 24, tip + 64, 48, 40, 12); }, white, kThin);
    c.newPath();
    c.heart(cx, tip + 84, 22);
    c.fill(col.darker(0.1));
    for (auto [x, y] : {std::pair{-8.0, -30.0}, {10.0, -40.0}})
        c.shape([=](Canvas& k) { k.circle(cx + x, tip + y, 8); }, sky.lighter(0.4), kThin);
}

// Hairs stuck to the underside of a lifted strip, in a w by h box at (x, y).
void stuckHairs(Canvas& c, double x, double y, double w, double h, uint32_t seed) {
    Lcg r{seed};
    for (int i = 0; i < int(w * h / 260); ++i) {
        double hx = x + 6 + r.next() * (w - 12), hy = y + 6 + r.next() * (h - 20);
        c.moveTo(hx, hy);
        c.curveTo(hx + 3, hy + 4, hx - 3, hy + 8, hx + 2, hy + 12);
        c.stroke(hairBrown.darker(0.2), 2.2);
    }
}

// Tape n, frame f: 1 the strip pressed on, 2 peeling back from the finger, 3 ripped off with
// the hair on it. Every frame stays inside the strip's box, which is the area the rip clears.
void drawTape(Canvas& c, int n, int f) {
    Colour col = byNumber(n).lighter(0.2);
    const double x0 = kStripX0, y0 = kStripY0, w = kStampW, h = kStampH;
    // the finger's grip: a folded-over corner the finger holds
    auto grip = [&](Canvas& k) {
        k.moveTo(x0 + 4, y0 + 4);
        k.lineTo(x0 + 44, y0 + 4);
        k.lineTo(x0 + 4, y0 + 44);
        k.close();
    };
    if (f == 1) {
        c.shape([&](Canvas& k) { k.roundRect(x0, y0, w, h, 12); }, col.withAlpha(0.92));
        for (int i = 0; i < 5; ++i) {
            c.newPath();
            c.roundRect(x0 + 18, y0 + 60 + i * 46.0, w - 36, 8, 4);
            c.fill(white.withAlpha(0.5));
        }
        c.shape(grip, col.darker(0.15), kThin);
        return;
    }
    if (f == 2) {
        // the lower part still lies flat; the upper part is peeled back, hair side out
        double fold = h * 0.45;
        c.shape([&](Canvas& k) { k.roundRect(x0, y0 + fold, w, h - fold, 12); }, col.withAlpha(0.92));
        for (int i = 0; i < 3; ++i) {
            c.newPath();
            c.roundRect(x0 + 18, y0 + fold + 40 + i * 46.0, w - 36, 8, 4);
            c.fill(white.withAlpha(0.5));
        }
        c.shape(
            [&](Canvas& k) {
                k.moveTo(x0 + 2, y0 + fold + 10);
                k.curveTo(x0 - 0, y0 + fold * 0.5, x0 + 20, y0 + 8, x0 + 40, y0 + 2);
                k.lineTo(x0 + w - 8, y0 + 30);
                k.curveTo(x0 + w - 2, y0 + fold * 0.5, x0 + w - 2, y0 + fold * 0.8, x0 + w - 2,
                          y0 + fold + 10);
                k.close();
            },
            col.darker(0.1));
        stuckHairs(c, x0 + 10, y0 + 30, w - 20, fold - 30, 40u + uint32_t(n));
        return;
    }
    // ripped off: the whole strip turned over, hair side out, with a whoosh and a "Rip!"
    c.shape([&](Canvas& k) { k.roundRect(x0 + 6, y0 + 6, w - 12, h - 12, 14); }, col.darker(0.1));
    stuckHairs(c, x0 + 10, y0 + 20, w - 20, h - 40, 60u + uint32_t(n));
    for (int i = 0; i < 3; ++i) {
        c.moveTo(x0 + 16 + i * 30.0, y0 + h - 60 + i * 8);
        c.curveTo(x0 + 30 + i * 30.0, y0 + h - 24, x0 + 50 + i * 30.0, y0 + h - 24, x0 + 66 + i * 30.0,
                  y0 + h - 46);
        c.stroke(white, 6);
    }
    look::sparkle(c, x0 + w - 22, y0 + 40, 16, butter);
    c.text("Rip!", x0 + w / 2, y0 + h / 2, 40, Canvas::Lettering{white, plum, 4, 0});
}

void soapTool(Canvas& c, const Picture& p) {
    drawSoapTool(c, p.n);
}
void knife(Canvas& c, const Picture& p) {
    drawKnife(c, p.n);
}
void shampooTool(Canvas& c, const Picture& p) {
    drawShampooTool(c, p.n);
}
void tape(Canvas& c, const Picture& p) {
    drawTape(c, p.n, p.m);
}

// The wax station's four tools, in tool order, with the size of their finger picture.
struct WaxTool {
    void (*draw)(Canvas&, int);
    double w, h;
};
void drawTapeFrame1(Canvas& c, int n) {
    // Only the strip, cropped to what is drawn, for tiles and tool buttons.
    c.save();
    c.translate(4 - kStripX0, 4 - kStripY0);
    drawTape(c, n, 1);
    c.restore();
}
const WaxTool kTools[] = {{drawSoapTool, kSoapToolW, kSoapToolH},
                          {drawKnife, kKnifeW, kKnifeH},
                          {drawShampooTool, kShampooW, kShampooH},
                          {drawTapeFrame1, kStampW + 8, kStampH + 8}};

void toolIcon(Canvas& c, const Picture& p, int tool) {
    const WaxTool& t = kTools[tool];
    look::onTile(c, c.width(), c.height(), byNumber(p.n), t.w, t.h, [&](Canvas& k) { t.draw(k, p.n); });
}

void toolButton(Canvas& c, const Picture& p) {
    bool selected = p.name.find("selected") != std::string::npos;
    look::Box face = look::tileButton(c, 2, 2, c.width() - 4, c.height() - 4, 30,
                                      selected ? candyPink : mint.lighter(0.2), selected);
    const WaxTool& t = kTools[p.n - 1];
    double s = std::min((face.w - 16) / t.w, (face.h - 12) / t.h);
    c.save();
    c.translate(face.cx() - t.w * s / 2, face.cy() - t.h * s / 2);
    c.scale(s);
    t.draw(c, 1);
    c.restore();
    if (selected) look::sparkle(c, face.x + face.w - 16, face.y + 16, 11);
}

} // namespace

void addWaxPictures(Catalogue& c) {
    c.background("waxsalon_back.png", waxBack);
    c.single("waxsalon_leg.png", {kLegW, kLegH}, leg);
    c.single("waxsalon_hairs.png", {kLegW, kLegH}, hairs);
    c.numbered("waxsalon_soap%d.png", 1, 4, {kLegW, kLegH}, soap);
    c.single("waxsalon_shampoo.png", {kLegW, kLegH}, shampoo);
    c.single("waxsalon_stamp.png", {int(kStampW), int(kStampH)}, stamp);
    c.single("fire.png", {64, 64}, brush);
    c.numbered("waxsalon_soaptool%d.png", 1, 4, {int(kSoapToolW), int(kSoapToolH)}, soapTool);
    c.numbered("waxsalon_knife%d.png", 1, 4, {int(kKnifeW), int(kKnifeH)}, knife);
    c.numbered("waxsalon_shampootool%d.png", 1, 4, {int(kShampooW), int(kShampooH)}, shampooTool);
    c.numbered2("waxsalon_tape%d_%d.png", 1, 4, 1, 3, {int(kTapeW), int(kTapeH)}, tape);
    c.numbered("waxsalon_soaptool_icon%d.png", 1, 4, kIcon,
               [](Canvas& k, const Picture& p) { toolIcon(k, p, 0); });
    c.numbered("waxsalon_knife_icon%d.png", 1, 4, kIcon,
               [](Canvas& k, const Picture& p) { toolIcon(k, p, 1); });
    c.numbered("waxsalon_shampootool_icon%d.png", 1, 4, kIcon,
               [](Canvas& k, const Picture& p) { toolIcon(k, p, 2); });
    c.numbered("waxsalon_tape_icon%d.png", 1, 4, kIcon,
               [](Canvas& k, const Picture& p) { toolIcon(k, p, 3); });
    c.numbered("waxsalon_toolmenu%d.png", 1, 4, {130, 120}, toolButton);
    c.numbered("waxsalon_toolmenuselected%d.png", 1, 4, {130, 120}, toolButton);
}
