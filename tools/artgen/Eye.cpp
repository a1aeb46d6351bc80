// SPDX-License-Identifier: MIT
// The eye make-up station: one eye close up. The eye white, the iris, the lids, the customer's own
// lashes, liner and shadow and the seven of each that are painted over them, the stray brow
// hairs, the tweezers, the curler and the make-up tools, strip icons and tool buttons.
#include "Catalogue.h"
#include "FaceStyle.h"
#include "Icons.h"

#include <cmath>

using namespace palette;

namespace {

constexpr Size2 kIcon{170, 140};
const Colour kSkin = face::skin;
// The eye's almond in design space: centre (404, 549), half width 210, 95 up and 90 down.
constexpr double kEyeX = 404, kEyeY = 549, kHalfW = 210, kUp = 95, kDown = 90;

// Converts a design point to the picture of size (w, h) centred at design (px, py).
struct Local {
    double px, py, w, h;
    double x(double designX) const { return designX - px + w / 2; }
    double y(double designY) const { return (py - designY) + h / 2; } // picture y runs down
};

void almond(Canvas& k, const Local& l, double grow = 0) {
    double x0 = l.x(kEyeX - kHalfW - grow), x1 = l.x(kEyeX + kHalfW + grow), y = l.y(kEyeY);
    double cx = l.x(kEyeX);
    k.moveTo(x0, y);
    k.curveTo(cx - kHalfW * 0.5, y - (kUp + grow) * 1.3, cx + kHalfW * 0.5, y - (kUp + grow) * 1.3, x1, y);
    k.curveTo(cx + kHalfW * 0.5, y + (kDown + grow) * 1.25, cx - kHalfW * 0.5, y + (kDown + grow) * 1.25, x0,
              y);
    k.close();
}

// The upper edge of the almond as a path (open), for lids, lashes and liner.
void upperEdge(Canvas& k, const Local& l, double lift = 0) {
    double x0 = l.x(kEyeX - kHalfW), x1 = l.x(kEyeX + kHalfW), y = l.y(kEyeY) - lift, cx = l.x(kEyeX);
    k.moveTo(x0, y);
    k.curveTo(cx - kHalfW * 0.5, y - kUp * 1.3, cx + kHalfW * 0.5, y - kUp * 1.3, x1, y);
}

Point upperPoint(const Local& l, double t, double lift = 0) {
    // the Bezier of upperEdge at parameter t
    double x0 = l.x(kEyeX - kHalfW), x3 = l.x(kEyeX + kHalfW), cx = l.x(kEyeX), y = l.y(kEyeY) - lift;
    double x1 = cx - kHalfW * 0.5, x2 = cx + kHalfW * 0.5, y1 = y - kUp * 1.3;
    double u = 1 - t;
    return {u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
            u * u * u * y + 3 * u * u * t * y1 + 3 * u * t * t * y1 + t * t * t * y};
}

void eyeBack(Canvas& c, const Picture&) {
    c.newPath();
    c.roundRect(-4, -4, 808, 1288, 0);
    c.fillVertical(kSkin.lighter(0.2), kSkin, 0, 1280);
    // the brow, the cheek and a hint of the nose at the side
    c.newPath();
    c.moveTo(170, 420);
    c.curveTo(300, 300, 560, 300, 700, 400);
    c.curveTo(560, 350, 320, 350, 170, 420);
    c.close();
    c.fill(face::brow);
    c.newPath();
    c.ellipse(560, 1000, 200, 110);
    c.fill(raspberry.withAlpha(0.16));
    c.moveTo(-4, 600);
    c.curveTo(60, 800, 60, 1000, 20, 1150);
    c.stroke(kSkin.darker(0.12), 10);
    for (int i = 0; i < 8; ++i)
        look::sparkle(c, 60 + i * 100.0, 160 + (i % 3) * 40.0, 7, white.withAlpha(0.6));
}

void strayHair(Canvas& c, const Picture& p) {
    double w = c.width(), h = c.height();
    double bend = (p.n % 2 ? 1 : -1) * (6 + p.n * 2);
    c.moveTo(w / 2 - bend / 2, h - 6);
    c.curveTo(w / 2 + bend, h * 0.6, w / 2 - bend, h * 0.3, w / 2 + bend / 2, 6);
    c.stroke(face::brow.darker(0.3), 5);
}

const Local kWhite{404, 549, 460, 230};

void eyeWhite(Canvas& c, const Picture&) {
    auto path = [](Canvas& k) { almond(k, kWhite); };
    c.newPath();
    path(c);
    c.fillVertical(Colour::hex(0xE8E6F2), white, 0, 230);
    c.newPath();
    path(c);
    c.stroke(kSkin.darker(0.3), 3);
}

Colour irisColour(int n) {
    static const Colour colours[] = {
        face::iris,          Colour::hex(0xA07840), leaf.darker(0.1),      sea,
        silver.darker(0.25), lilac.darker(0.15),    candyPink.darker(0.1), mint.darker(0.15),
        gold.darker(0.1)};
    return colours[(n - 1) % 9];
}

void drawIris(Canvas& c, int n, double cx, double cy, double r) {
    Colour col = irisColour(n);
    c.newPath();
    c.circle(cx, cy, r);
    c.fillRadial(col.lighter(0.35), col.darker(0.2), cx, cy, r);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        c.moveTo(cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a));
        c.lineTo(cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a));
        c.stroke(col.darker(0.25).withAlpha(0.5), 3);
    }
    c.newPath();
    c.circle(cx, cy, r);
    c.stroke(col.darker(0.45), 4);
    c.newPath();
    c.circle(cx, cy, r * 0.42);
    c.fill(plum.darker(0.4));
    c.newPath();
    c.circle(cx + r * 0.3, cy - r * 0.32, r * 0.2);
    c.fill(white);
    c.newPath();
    c.circle(cx - r * 0.25, cy + r * 0.3, r * 0.08);
    c.fill(white.withAlpha(0.8));
}

// The iris is cut to the eye's almond, so that it never shows outside the eye white.
void iris(Canvas& c, const Picture& p) {
    Local l{419, 548, double(c.width()), double(c.height())};
    c.save();
    c.newPath();
    almond(c, l, -4);
    c.clip();
    drawIris(c, p.n, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 4);
    c.restore();
}

// The upper lid: skin from the picture's top down to the almond, with the lid line and a crease.
const Local kUpperLid{413, 585, 480, 130};

void upperLid(Canvas& c, const Picture&) {
    // only lines: the lid's skin is the background's, so the shadow under it stays visible
    const Local& l = kUpperLid;
    c.newPath();
    upperEdge(c, l);
    c.stroke(plum, 9);
    c.newPath();
    upperEdge(c, l, 30);
    c.stroke(kSkin.darker(0.25), 4);
}

const Local kLowerLid{410, 507, 440, 70};

void lowerLid(Canvas& c, const Picture&) {
    const Local& l = kLowerLid;
    double x0 = l.x(kEyeX - kHalfW + 20), x1 = l.x(kEyeX + kHalfW - 20), y = l.y(kEyeY) + 0, cx = l.x(kEyeX);
    c.moveTo(x0, y - 2);
    c.curveTo(cx - kHalfW * 0.5, y + kDown * 1.15, cx + kHalfW * 0.5, y + kDown * 1.15, x1, y - 2);
    c.stroke(kSkin.darker(0.35), 4);
}

Colour lashColour(int n) {
    static const Colour colours[] = {plum.darker(0.45), hairBrown.darker(0.2),  lilac.darker(0.35),
                                     sea.darker(0.2),   raspberry.darker(0.1),  leaf.darker(0.25),
                                     gold.darker(0.2),  hairBrown.lighter(0.15)};
    return colours[(n - 1) % 8];
}

// Lashes n along the upper lid; 8 are the customer's own, short and pale. The picture reaches
// high enough above the lid's peak for the longest lashes to stay whole.
const Local kLashes{465, 581, 560, 330};

void lashes(Canvas& c, const Picture& p) {
    const Local& l = kLashes;
    bool own = p.n == 8;
    double length = own ? 34 : 60 + (p.n % 3) * 10;
    int count = own ? 12 : 18;
    Colour col = lashColour(p.n);
    // From the inner corner to the outer one along the lid: each lash leaves the lid half along its
    // normal and half straight up, longest over the outer third and shorter at both corners, so the
    // last one ends close past the outer corner.
    for (int i = 0; i < count; ++i) {
        double t = 0.03 + 0.94 * i / (count - 1);
        Point a = upperPoint(l, t), b = upperPoint(l, std::min(1.0, t + 0.01));
        double nx = (b.y - a.y), ny = -(b.x - a.x), len = std::hypot(nx, ny);
        nx = nx / len * 0.6;
        ny = ny / len * 0.6 - 0.4;
        len = std::hypot(nx, ny);
        nx /= len;
        ny /= len;
        double reach = length * (0.55 + 0.6 * std::sin(M_PI * std::pow(t, 0.8)));
        double ex = a.x + nx * reach + (t - 0.5) * 16, ey = a.y + ny * reach;
        c.moveTo(a.x, a.y);
        c.curveTo(a.x + nx * reach * 0.5, a.y + ny * reach * 0.5, ex - (t - 0.5) * 14, ey + 8, ex, ey);
        c.stroke(col, own ? 3.5 : 6);
    }
    if (p.n == 7)
        for (int i = 0; i < 8; ++i) {
            Point a = upperPoint(l, 0.1 + i * 0.11);
            look::sparkle(c, a.x, a.y - 40, 8, butter);
        }
    c.newPath();
    upperEdge(c, l);
    c.stroke(col, own ? 4 : 8);
}

// Tall enough that the liner's arc over the lid's peak stays inside the picture.
const Local kLiner{424, 565, 500, 180};

void liner(Canvas& c, const Picture& p) {
    const Local& l = kLiner;
    Colour col = lashColour(p.n);
    double width = p.n == 8 ? 5 : 12;
    c.newPath();
    upperEdge(c, l);
    c.stroke(col, width);
    if (p.n != 8) { // a little wing at the outer corner
        Point end = upperPoint(l, 1.0);
        c.shape(
            [&](Canvas& k) {
                k.polygon({{end.x - 30, end.y - 6}, {end.x + 40, end.y - 40}, {end.x - 4, end.y + 6}});
            },
            col, Look{0, false, false});
    }
}

Colour shadowColour(int n) {
    static const Colour colours[] = {
        lilac, candyPink, mint, sky, butter, peach, raspberry.lighter(0.3), kSkin.darker(0.12)};
    return colours[(n - 1) % 8];
}

// Shadow n over the lid; 8 is the customer's own.
const Local kShadow{427, 603, 600, 250};

void shadow(Canvas& c, const Picture& p) {
    const Local& l = kShadow;
    Colour col = shadowColour(p.n);
    // A soft oval cloud over the lid, strongest just above the lash line and fading out towards
    // its rim (no corners); below the eye's middle it fades away as well.
    cairo_t* cr = c.cr();
    double strength = p.n == 8 ? 0.4 : 0.85;
    cairo_push_group(cr);
    c.save();
    c.translate(l.x(kEyeX + 12), l.y(kEyeY + 40));
    c.scale(270, 118);
    cairo_pattern_t* cloud = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(cloud, 0, col.r, col.g, col.b, strength);
    cairo_pattern_add_color_stop_rgba(cloud, 0.55, col.r, col.g, col.b, strength * 0.8);
    cairo_pattern_add_color_stop_rgba(cloud, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, cloud);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(cloud);
    c.restore();
    if (p.n == 5 || p.n == 7)
        for (int i = 0; i < 20; ++i)
            look::sparkle(c, 90 + std::fmod(i * 47.0, l.w - 180), 30 + std::fmod(i * 31.0, 100), 4, white);
    cairo_pattern_t* group = cairo_pop_group(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, l.y(kEyeY + 10), 0, l.y(kEyeY - 40));
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, group);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_destroy(group);
}

// --- tools ---
// Tweezers in a 90 x 220 picture held at its top middle (anchor (0.5, 1.0)): the two fine, bent-in
// tips meet (closed) or stand apart (open) right at the top, where a plucked hair is held; the
// arms widen into ridged grips and join in a rounded end at the bottom.
void drawTweezers(Canvas& c, int n, bool closed) {
    Colour col = byNumber(n);
    const double cx = 45, gap = closed ? 1.5 : 13;
    for (int side : {-1, 1}) {
        auto x = [&](double dx) { return cx + side * dx; };
        c.shape(
            [&](Canvas& k) {
                k.moveTo(x(gap), 4);
                k.curveTo(x(gap + 3), 10, x(gap + 6), 20, x(gap + 7), 34);
                k.lineTo(x(21), 150);
                k.lineTo(x(21), 192);
                k.curveTo(x(21), 208, x(12), 215, cx, 215);
                k.lineTo(cx, 200);
                k.curveTo(x(6), 200, x(10), 194, x(10), 184);
                k.lineTo(x(10), 150);
                k.lineTo(x(gap + 1), 34);
                k.curveTo(x(gap), 20, x(gap - 0.5), 10, x(gap), 4);
                k.close();
            },
            col.lighter(0.1), Look{3, true, true});
        for (int i = 0; i < 4; ++i) {
            double y = 104 + i * 12;
            c.moveTo(x(10 + i * 0.3), y);
            c.lineTo(x(18 + i * 0.3), y + 2);
            c.stroke(col.darker(0.25), 2.5);
        }
    }
}

constexpr double kCurlerScale = 0.62;

void curlerIn(Canvas& c, bool closed, double w = 260) {
    // the clamp at the top, under the finger
    c.shape(
        [&](Canvas& k) {
            k.moveTo(w / 2 - 100, 60);
            k.curveTo(w / 2 - 60, closed ? 30 : 10, w / 2 + 60, closed ? 30 : 10, w / 2 + 100, 60);
            k.lineTo(w / 2 + 100, 74);
            k.curveTo(w / 2 + 60, closed ? 46 : 26, w / 2 - 60, closed ? 46 : 26, w / 2 - 100, 74);
            k.close();
        },
        silver);
    c.shape([&](Canvas& k) { k.roundRect(w / 2 - 90, closed ? 62 : 80, 180, 14, 7); }, candyPink, kThin);
    for (int side : {-1, 1}) {
        c.shape(
            [&](Canvas& k) {
                k.moveTo(w / 2 + side * 90, 80);
                k.lineTo(w / 2 + side * 20, 180);
                k.lineTo(w / 2 + side * (closed ? 30 : 50), 250);
                k.lineTo(w / 2 + side * (closed ? 44 : 64), 244);
                k.lineTo(w / 2 + side * 34, 176);
                k.lineTo(w / 2 + side * 104, 80);
                k.close();
            },
            silver);
        c.shape([&](Canvas& k) { k.circle(w / 2 + side * (closed ? 44 : 64), 266, 22); }, candyPink);
    }
}

void drawMascara(Canvas& c, int n) {
    Colour col = lashColour(n);
    c.shape([](Canvas& k) { k.roundRect(18, 96, 24, 118, 10); }, lilac);
    c.shape([](Canvas& k) { k.roundRect(27, 40, 6, 60, 3); }, silver, kThin);
    c.shape([](Canvas& k) { k.roundRect(20, 6, 20, 44, 10); }, plum.darker(0.2), Look{3, false, false});
    for (int i = 0; i < 6; ++i) {
        c.moveTo(14, 10 + i * 7.0);
        c.lineTo(46, 10 + i * 7.0);
        c.stroke(col, 3);
    }
}

void drawLinerPen(Canvas& c, int n) {
    Colour col = lashColour(n);
    c.shape([](Canvas& k) { k.roundRect(12, 60, 26, 154, 10); }, plum.lighter(0.3));
    c.shape([&](Canvas& k) { k.polygon({{12, 62}, {38, 62}, {28, 10}, {22, 10}}); }, silver);
    c.shape([&](Canvas& k) { k.polygon({{22, 12}, {28, 12}, {25, 2}}); }, col, kThin);
}

void drawShadowBrush(Canvas& c, int n) {
    Colour col = shadowColour(n);
    c.shape([](Canvas& k) { k.roundRect(26, 80, 18, 134, 9); }, wood);
    c.shape([](Canvas& k) { k.roundRect(20, 62, 30, 22, 5); }, gold, kThin);
    c.shape(
        [&](Canvas& k) {
            k.moveTo(20, 64);
            k.curveTo(10, 30, 26, 6, 35, 6);
            k.curveTo(44, 6, 60, 30, 50, 64);
            k.close();
        },
        col.lighter(0.2));
}

void drawPan(Canvas& c, int n) {
    c.shape([](Canvas& k) { k.circle(60, 60, 54); }, silver);
    c.shape([&](Canvas& k) { k.circle(60, 60, 40); }, shadowColour(n), kThin);
    look::sparkle(c, 46, 44, 9);
}

void drawLashSample(Canvas& c, int n) {
    Colour col = lashColour(n);
    c.newPath();
    cairo_arc(c.cr(), 80, 110, 60, M_PI * 1.05, M_PI * 1.95);
    c.stroke(col, 8);
    for (int i = 0; i < 9; ++i) {
        double a = M_PI * (1.1 + i * 0.1);
        c.moveTo(80 + 60 * std::cos(a), 110 + 60 * std::sin(a));
        c.lineTo(80 + 92 * std::cos(a), 110 + 92 * std::sin(a));
        c.stroke(col, 5);
    }
}

void drawLinerSample(Canvas& c, int n) {
    Colour col = lashColour(n);
    c.moveTo(10, 80);
    c.curveTo(60, 30, 110, 30, 150, 50);
    c.stroke(col, 12);
    c.shape([&](Canvas& k) { k.polygon({{136, 44}, {170, 20}, {150, 58}}); }, col, Look{0, false, false});
}

void icon(Canvas& c, const Picture& p, int kind) {
    static const double sizes[][2] = {{90, 220}, {160, 120}, {180, 100}, {120, 120}, {200, 200}};
    look::onTile(c, c.width(), c.height(),
                 kind == 4   ? irisColour(p.n)
                 : kind == 3 ? shadowColour(p.n)
                             : candyPink,
                 sizes[kind][0], sizes[kind][1], [&](Canvas& k) {
                     switch (kind) {
                     case 0:
                         drawTweezers(k, p.n, false);
                         break;
                     case 1:
                         drawLashSample(k, p.n);
                         break;
                     case 2:
                         drawLinerSample(k, p.n);
                         break;
                     case 3:
                         drawPan(k, p.n);
                         break;
                     default:
                         drawIris(k, p.n, 100, 100, 92);
                         break;
                     }
                 });
}

void toolButton(Canvas& c, const Picture& p) {
    bool selected = p.name.find("selected") != std::string::npos;
    Colour colour = sky.lighter(0.3);
    switch (p.n) {
    case 1:
        look::toolButton(c, selected, colour, 90, 220, [](Canvas& k) { drawTweezers(k, 1, false); });
        break;
    case 2:
        look::toolButton(c, selected, colour, 260, 300, [](Canvas& k) { curlerIn(k, false); });
        break;
    case 3:
        look::toolButton(c, selected, colour, 60, 220, [](Canvas& k) { drawMascara(k, 1); });
        break;
    case 4:
        look::toolButton(c, selected, colour, 50, 220, [](Canvas& k) { drawLinerPen(k, 1); });
        break;
    case 5:
        look::toolButton(c, selected, colour, 70, 220, [](Canvas& k) { drawShadowBrush(k, 1); });
        break;
    default:
        look::toolButton(c, selected, colour, 200, 200, [](Canvas& k) { drawIris(k, 4, 100, 100, 92); });
        break;
    }
}

} // namespace

void addEyePictures(Catalogue& c) {
    c.background("eye_back.png", eyeBack);
    c.numbered("eye_hair%d.png", 1, 5, {40, 80}, strayHair);
    c.single("eye_eyewhite.png", {int(kWhite.w), int(kWhite.h)}, eyeWhite);
    c.numbered("eye_eye%d.png", 1, 9, {176, 176}, iris);
    c.single("eye_eyehd.png", {int(kUpperLid.w), int(kUpperLid.h)}, upperLid);
    c.single("eye_eyeid.png", {int(kLowerLid.w), int(kLowerLid.h)}, lowerLid);
    c.numbered("eye_eyelashpic%d.png", 1, 8, {int(kLashes.w), int(kLashes.h)}, lashes);
    c.numbered("eye_eyelinerpic%d.png", 1, 8, {int(kLiner.w), int(kLiner.h)}, liner);
    c.numbered("eye_eyeshadowpic%d.png", 1, 8, {int(kShadow.w), int(kShadow.h)}, shadow);
    c.numbered("eye_tweezer%d_open.png", 1, 4, {90, 220},
               [](Canvas& k, const Picture& p) { drawTweezers(k, p.n, false); });
    c.numbered("eye_tweezer%d_close.png", 1, 4, {90, 220},
               [](Canvas& k, const Picture& p) { drawTweezers(k, p.n, true); });
    // Held at 80 % of its height from the bottom and resting at (400, 150): 185 high, the whole
    // curler stays on screen; the clamp at the top is under the finger.
    c.named("eye_cruler%s.png", {"1", "2"}, {170, 185}, [](Canvas& k, const Picture& p) {
        k.save();
        k.translate(85 - 130 * kCurlerScale, 2);
        k.scale(kCurlerScale);
        curlerIn(k, p.key == "2");
        k.restore();
    });
    c.single("eye_eyelashtool.png", {60, 220}, [](Canvas& k, const Picture&) { drawMascara(k, 1); });
    c.single("eye_eyeliner.png", {50, 220}, [](Canvas& k, const Picture&) { drawLinerPen(k, 1); });
    c.single("eye_eyeshadow.png", {70, 220}, [](Canvas& k, const Picture&) { drawShadowBrush(k, 1); });
    const char* prefixes[] = {"eye_tweezer", "eye_eyelash", "eye_eyeliner", "eye_eyeshadow", "eye_eyetool"};
    const int counts[] = {4, 7, 7, 7, 9};
    for (int kind = 0; kind < 5; ++kind)
        c.numbered(std::string(prefixes[kind]) + "_icon%d.png", 1, counts[kind], kIcon,
                   [kind](Canvas& k, const Picture& p) { icon(k, p, kind); });
    c.numbered("eye_toolmenu%d.png", 1, 6, {140, 140}, toolButton);
    c.numbered("eye_toolmenuselected%d.png", 1, 6, {140, 140}, toolButton);
}
