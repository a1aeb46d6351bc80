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
// is exactly the stamp's size.
constexpr double kTapeW = 240, kTapeH = 300;
constexpr double kTapeAnchorX = kTapeW * 0.5, kTapeAnchorY = kTapeH * 0.2; // picture y, down
constexpr double kStripCx = kTapeAnchorX + 56.6, kStripCy = kTapeAnchorY + 134.4;
constexpr double kStampW = 110, kStampH = 170;

// A small deterministic generator so that the hair and the lather are the same in every run.
struct Lcg {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

// The skin of the leg (below the shorts), in the leg picture's frame.
void legSkin(Canvas& c) {
    c.smooth({{96, 70},
              {62, 220},
              {100, 420},
              {66, 570},
              {142, 740},
              {146, 820},
              {190, 876},
              {330, 884},
              {466, 872},
              {486, 834},
              {440, 808},
              {300, 770},
              {272, 720},
              {288, 560},
              {322, 420},
              {412, 220},
              {424, 70}});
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
    // the treatment bed under the leg: a cushion with a fluffy towel and a pillow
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
    c.roundRect(250, 560, 340, 120, 60);
    c.fill(cream);
    c.newPath();
    c.roundRect(250, 560, 340, 120, 60);
    c.stroke(candyPink.lighter(0.2), 5);
    c.newPath();
    c.roundRect(-4, 1240, 808, 60, 0);
    c.fill(mint.darker(0.05));
    for (int i = 0; i < 10; ++i)
        look::sparkle(c, 40 + i * 84.0, 160 + (i % 3) * 60.0, 8, white.withAlpha(0.8));
}

void leg(Canvas& c, const Picture&) {
    // shorts at the top
    c.shape(
        [](Canvas& k) {
            k.moveTo(60, 0);
            k.lineTo(460, 0);
            k.lineTo(440, 110);
            k.curveTo(330, 130, 180, 130, 80, 110);
            k.close();
        },
        raspberry);
    c.shape(legSkin, skinLight, Look{4, true, false});
    c.highlightOf(legSkin, 0.2);
    // knee and toes
    c.newPath();
    cairo_arc(c.cr(), 210, 430, 40, M_PI * 0.15, M_PI * 0.85);
    c.stroke(skinLight.darker(0.25), 3);
    for (int i = 0; i < 4; ++i) {
        c.newPath();
        c.ellipse(452 - i * 20.0, 852 - i * 4.0, 9, 7);
        c.fill(candyPink);
    }
    // the shorts' hem over the thigh
    c.shape(
        [](Canvas& k) {
            k.moveTo(60, 0);
            k.lineTo(460, 0);
            k.lineTo(446, 96);
            k.curveTo(330, 118, 180, 118, 74, 96);
            k.close();
        },
        raspberry);
    c.newPath();
    c.heart(300, 50, 36);
    c.fill(white.withAlpha(0.8));
}

void hairs(Canvas& c, const Picture&) {
    c.save();
    c.newPath();
    legSkin(c);
    c.clip();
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
    c.newPath();
    legSkin(c);
    c.clip();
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
    c.newPath();
    legSkin(c);
    c.clip();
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

// Tape n, frame f: 1 the strip pressed on, 2 peeling, 3 ripped off with the hair on it.
void drawTape(Canvas& c, int n, int f) {
    Colour col = byNumber(n).lighter(0.2);
    double x0 = kStripCx - kStampW / 2, y0 = kStripCy - kStampH / 2;
    auto tab = [&](Canvas& k, double lift) {
        k.moveTo(kTapeAnchorX - 14, kTapeAnchorY - 14 - lift);
        k.lineTo(kTapeAnchorX + 14, kTapeAnchorY - 14 - lift);
        k.lineTo(x0 + 50, y0 + 10 - lift);
        k.lineTo(x0 + 6, y0 + 10 - lift);
        k.close();
    };
    if (f == 1) {
        c.shape([&](Canvas& k) { k.roundRect(x0, y0, kStampW, kStampH, 12); }, col.withAlpha(0.9));
        c.shape([&](Canvas& k) { tab(k, 0); }, col.darker(0.1));
        for (int i = 0; i < 3; ++i) {
            c.newPath();
            c.roundRect(x0 + 16, y0 + 30 + i * 40.0, kStampW - 32, 8, 4);
            c.fill(white.withAlpha(0.5));
        }
    } else if (f == 2) {
        // the lower half still lies flat, the upper half curls up towards the finger
        c.shape([&](Canvas& k) { k.roundRect(x0, y0 + kStampH / 2, kStampW, kStampH / 2, 12); },
                col.withAlpha(0.9));
        c.shape(
            [&](Canvas& k) {
                k.moveTo(x0, y0 + kStampH / 2 + 4);
                k.curveTo(x0 - 20, y0 + 40, x0 + 10, y0 - 10, x0 + 30, y0 - 20);
                k.lineTo(x0 + kStampW + 20, y0);
                k.curveTo(x0 + kStampW, y0 + 20, x0 + kStampW + 10, y0 + 60, x0 + kStampW,
                          y0 + kStampH / 2 + 4);
                k.close();
            },
            col.darker(0.08));
        c.shape([&](Canvas& k) { tab(k, 34); }, col.darker(0.15));
    } else {
        // ripped off: the strip hangs from the finger, hair on it, with a whoosh
        c.save();
        c.translate(kTapeAnchorX, kTapeAnchorY);
        c.rotate(-18);
        c.translate(-kTapeAnchorX, -kTapeAnchorY);
        c.shape([&](Canvas& k) { k.roundRect(x0 - 20, y0 - 50, kStampW, kStampH, 12); }, col.withAlpha(0.95));
        for (int i = 0; i < 40; ++i) {
            double x = x0 - 10 + std::fmod(i * 37.0, kStampW - 20),
                   y = y0 - 40 + std::fmod(i * 53.0, kStampH - 20);
            c.moveTo(x, y);
            c.curveTo(x + 3, y + 4, x - 3, y + 8, x + 2, y + 12);
            c.stroke(hairBrown.darker(0.2), 2.2);
        }
        c.shape([&](Canvas& k) { tab(k, 50); }, col.darker(0.15));
        c.restore();
        for (int i = 0; i < 3; ++i) {
            c.moveTo(x0 + 20 + i * 26.0, y0 + kStampH - 40 + i * 8);
            c.curveTo(x0 + 40 + i * 26.0, y0 + kStampH - 10, x0 + 60 + i * 26.0, y0 + kStampH - 10,
                      x0 + 80 + i * 26.0, y0 + kStampH - 30);
            c.stroke(white, 6);
        }
        look::sparkle(c, x0 + kStampW - 6, y0 + 40, 16, butter);
        c.text("Rip!", x0 + kStampW / 2 + 10, y0 + kStampH - 24, 40, Canvas::Lettering{white, plum, 4, 0});
    }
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
    // Only the strip and its tab, cropped to what is drawn, for tiles and tool buttons.
    c.save();
    c.translate(-60, -40);
    drawTape(c, n, 1);
    c.restore();
}
const WaxTool kTools[] = {{drawSoapTool, kSoapToolW, kSoapToolH},
                          {drawKnife, kKnifeW, kKnifeH},
                          {drawShampooTool, kShampooW, kShampooH},
                          {drawTapeFrame1, kTapeW - 60, kTapeH - 30}};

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
