// SPDX-License-Identifier: MIT
// The fishing game's sea: a sunny sky, a little boat on the water with a girl whose rod ends
// exactly where the line hangs from, and below the surface a sea worth fishing in (light rays,
// swaying weeds, coral, shells and a starfish on the sand). The round fixes the places this
// picture must meet, in design points (y up):
//   - the line's top, the rod's tip: (270, 850);
//   - the swing and the casts: fish swim at y 40 to 589 (their pictures reach about 630), so the
//     water's surface is at y 690, above every fish and below the rod;
//   - a catch flies, shrinking, to (474, 765): into the bucket in the boat's bow;
//   - clams open on the sand at y 85 to 105, so the sand runs under them.
#include "Catalogue.h"
#include "Characters.h"
#include "MiniGameArt.h"

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

using namespace palette;

namespace {

// Design y to picture y (pictures are drawn top row first).
constexpr double up(double y) {
    return 1280 - y;
}

constexpr double kSurface = 690;           // the water line
constexpr double kTipX = 270, kTipY = 850; // where the line hangs from
constexpr double kBucketX = 474, kBucketY = 765;
constexpr double kSandTop = 125;

void skyAndSun(Canvas& c) {
    c.newPath();
    c.roundRect(-4, -4, 808, up(kSurface) + 8, 0);
    c.fillVertical(sky.lighter(0.15), sky.lighter(0.7), 0, up(kSurface));
    // the sun low on the left, clear of the score band and the target panel
    c.newPath();
    c.circle(110, up(960), 80);
    c.fillRadial(butter.lighter(0.5).withAlpha(0.9), butter.withAlpha(0), 110, up(960), 110);
    c.shape([](Canvas& k) { k.circle(110, up(960), 46); }, butter, Look{0, true, false});
    for (auto [x, y, s] : {std::tuple{330.0, 1000.0, 1.0}, {650.0, 930.0, 1.25}, {520.0, 1020.0, 0.7}}) {
        c.newPath();
        c.ellipse(x, up(y), 70 * s, 24 * s);
        c.ellipse(x - 36 * s, up(y) + 4 * s, 40 * s, 20 * s);
        c.ellipse(x + 30 * s, up(y) - 14 * s, 44 * s, 30 * s);
        c.fill(white.withAlpha(0.92));
    }
    // a far island with a palm on the horizon
    c.shape(
        [](Canvas& k) {
            k.moveTo(-10, up(kSurface) + 2);
            k.curveTo(30, up(kSurface + 60), 150, up(kSurface + 70), 210, up(kSurface) + 2);
            k.close();
        },
        leaf.lighter(0.35), Look{0, true, false});
    c.moveTo(110, up(kSurface + 62));
    c.curveTo(112, up(kSurface + 90), 118, up(kSurface + 110), 126, up(kSurface + 126));
    c.stroke(wood.darker(0.1), 6);
    for (double a : {-150.0, -110.0, -60.0, -20.0}) {
        const double r = a * M_PI / 180;
        c.moveTo(126, up(kSurface + 126));
        c.curveTo(126 + 20 * std::cos(r), up(kSurface + 126) + 20 * std::sin(r) - 8, 126 + 40 * std::cos(r),
                  up(kSurface + 126) + 40 * std::sin(r), 126 + 44 * std::cos(r),
                  up(kSurface + 126) + 44 * std::sin(r) + 10);
        c.stroke(leaf.darker(0.05), 7);
    }
    // two gulls
    for (auto [x, y] : {std::pair{420.0, 930.0}, {470.0, 955.0}}) {
        c.moveTo(x - 14, up(y) - 2);
        c.curveTo(x - 8, up(y) - 10, x - 2, up(y) - 8, x, up(y));
        c.curveTo(x + 2, up(y) - 8, x + 8, up(y) - 10, x + 14, up(y) - 2);
        c.stroke(plum.withAlpha(0.6), 3);
    }
}

void water(Canvas& c) {
    c.newPath();
    c.roundRect(-4, up(kSurface), 808, kSurface + 8, 0);
    c.fillVertical(sea.lighter(0.45), sea.darker(0.25), up(kSurface), 1280);
    // light falling through the water
    c.save();
    for (int i = 0; i < 6; ++i) {
        const double x = 40 + i * 140.0;
        c.newPath();
        c.polygon({{x, up(kSurface)}, {x + 50, up(kSurface)}, {x - 70, up(160)}, {x - 150, up(160)}});
        c.fillVertical(white.withAlpha(0.22), white.withAlpha(0), up(kSurface), up(160));
    }
    c.restore();
    // faint far bubbles, scenery only
    for (int i = 0; i < 22; ++i) {
        const double x = std::fmod(i * 173.0 + 40, 780) + 10, y = 180 + std::fmod(i * 131.0, 470);
        c.newPath();
        c.circle(x, up(y), 4 + i % 4 * 2.5);
        c.stroke(white.withAlpha(0.35), 2.5);
    }
}

// A weed swaying from the sand: a tapering ribbon along a wavy middle line.
void weed(Canvas& c, double x, double height, double sway, const Colour& colour) {
    const int n = 12;
    std::vector<Point> left, right;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n, y = kSandTop - 20 + t * height;
        const double mid = x + sway * std::sin(t * 5.0 + x * 0.01) * t;
        const double half = 11 * (1 - t) + 2;
        left.push_back({mid - half, up(y)});
        right.push_back({mid + half, up(y)});
    }
    c.shape(
        [&](Canvas& k) {
            k.moveTo(left[0].x, left[0].y);
            for (const Point& p : left)
                k.lineTo(p.x, p.y);
            for (int i = n; i >= 0; --i)
                k.lineTo(right[size_t(i)].x, right[size_t(i)].y);
            k.close();
        },
        colour, Look{3, true, false, colour.darker(0.35)});
}

void coral(Canvas& c, double x, double scale, const Colour& colour) {
    auto branch = [&](Canvas& k, double x0, double y0, double x1, double y1, double w) {
        k.moveTo(x0, y0);
        k.lineTo(x1, y1);
        (void)w;
    };
    c.save();
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    const double b = up(kSandTop - 10);
    for (int pass = 0; pass < 2; ++pass) {
        c.newPath();
        branch(c, x, b, x, b - 90 * scale, 0);
        branch(c, x, b - 40 * scale, x - 34 * scale, b - 80 * scale, 0);
        branch(c, x - 34 * scale, b - 80 * scale, x - 40 * scale, b - 110 * scale, 0);
        branch(c, x, b - 56 * scale, x + 36 * scale, b - 96 * scale, 0);
        branch(c, x + 36 * scale, b - 96 * scale, x + 30 * scale, b - 124 * scale, 0);
        branch(c, x, b - 90 * scale, x + 8 * scale, b - 118 * scale, 0);
        c.stroke(pass == 0 ? colour.darker(0.35) : colour, (pass == 0 ? 22 : 15) * scale);
    }
    c.restore();
}

void sandAndGarden(Canvas& c) {
    // weeds behind the sand's edge, short and tall, in three greens
    const struct {
        double x, height, sway;
        Colour colour;
    } weeds[] = {
        {30, 230, 26, leaf},
        {64, 150, 18, mint.darker(0.1)},
        {236, 190, 22, leaf.darker(0.1)},
        {262, 120, 14, mint},
        {520, 260, 30, leaf},
        {552, 170, 20, mint.darker(0.1)},
        {700, 210, 24, leaf.darker(0.1)},
        {736, 140, 16, mint},
        {770, 250, 28, leaf},
    };
    for (const auto& w : weeds)
        weed(c, w.x, w.height, w.sway, w.colour);
    coral(c, 150, 1.0, candyPink);
    coral(c, 630, 0.8, peach);
    coral(c, 400, 0.6, lilac);
    // the sand
    c.shape(
        [](Canvas& k) {
            k.moveTo(-10, up(kSandTop));
            k.curveTo(180, up(kSandTop + 30), 420, up(kSandTop - 25), 600, up(kSandTop + 10));
            k.curveTo(700, up(kSandTop + 24), 760, up(kSandTop + 6), 810, up(kSandTop + 12));
            k.lineTo(810, 1290);
            k.lineTo(-10, 1290);
            k.close();
        },
        butter.mix(peach, 0.25).lighter(0.2), Look{0, true, false});
    for (int i = 0; i < 40; ++i) {
        c.newPath();
        c.circle(std::fmod(i * 97.0, 800), up(8 + std::fmod(i * 53.0, 100)), 2 + i % 3);
        c.fill(wood.withAlpha(0.35));
    }
    // a shell and a starfish where no clam sits long
    c.shape([](Canvas& k) { k.star(720, up(40), 26, 12, 5, 12); }, peach.darker(0.05), kThin);
    c.shape(
        [](Canvas& k) {
            k.moveTo(40, up(30));
            k.curveTo(40, up(70), 100, up(70), 100, up(30));
            k.close();
        },
        candyPink.lighter(0.3), kThin);
    for (int i = -2; i <= 2; ++i) {
        c.moveTo(70, up(32));
        c.lineTo(70 + i * 11, up(60));
        c.stroke(candyPink.darker(0.1), 2);
    }
}

// The boat, its girl with her rod, the bucket in the bow.
void boat(Canvas& c) {
    const double bow = 430, stern = 770, gunwale = 735;
    // the girl sits in the stern half, the rod across her lap
    Person girl = person(2);
    girl.pose = Pose::SITTING;
    const double h = 190, cx = 620, top = up(gunwale) - h * kSeatY / 200 - 40;
    drawPerson(c, girl, cx, top, h);
    // the bucket, its mouth where a catch lands
    c.shape(
        [=](Canvas& k) {
            k.polygon({{kBucketX - 30, up(kBucketY) - 2},
                       {kBucketX + 30, up(kBucketY) - 2},
                       {kBucketX + 24, up(gunwale - 20)},
                       {kBucketX - 24, up(gunwale - 20)}});
        },
        mint);
    c.shape([](Canvas& k) { k.ellipse(kBucketX, up(kBucketY), 31, 8); }, mint.darker(0.35), kThin);
    c.newPath();
    cairo_arc(c.cr(), kBucketX, up(kBucketY) - 2, 26, M_PI, 2 * M_PI);
    c.stroke(silver.darker(0.2), 3);
    // the hull
    auto hull = [=](Canvas& k) {
        k.moveTo(bow - 20, up(gunwale + 14));
        k.lineTo(stern, up(gunwale + 4));
        k.curveTo(stern - 10, up(kSurface - 20), stern - 60, up(kSurface - 34), stern - 120,
                  up(kSurface - 34));
        k.lineTo(bow + 70, up(kSurface - 34));
        k.curveTo(bow + 20, up(kSurface - 30), bow, up(kSurface), bow - 20, up(gunwale + 14));
        k.close();
    };
    c.shadow(hull, 6, 0.12);
    c.shape(hull, raspberry.lighter(0.25));
    c.save();
    c.newPath();
    hull(c);
    c.clip();
    c.newPath();
    c.roundRect(bow - 40, up(gunwale - 6), 460, 16, 0);
    c.fill(white.withAlpha(0.85));
    c.newPath();
    c.roundRect(bow - 40, up(gunwale + 16), 460, 12, 0);
    c.fill(wood);
    c.restore();
    c.shape([=](Canvas& k) { k.circle(stern - 70, up(gunwale - 38), 12); }, butter, kThin);
    // the rod: from her hands, bending a little, to the tip the line hangs from
    const double handX = cx - 12, handY = up(gunwale + 44);
    c.moveTo(handX + 26, handY + 12);
    c.curveTo(handX - 60, handY - 20, kTipX + 80, up(kTipY) - 10, kTipX, up(kTipY));
    c.stroke(plum, 9);
    c.moveTo(handX + 26, handY + 12);
    c.curveTo(handX - 60, handY - 20, kTipX + 80, up(kTipY) - 10, kTipX, up(kTipY));
    c.stroke(wood.darker(0.1), 5);
    c.shape([=](Canvas& k) { k.circle(handX - 8, handY + 2, 11); }, silver, kThin); // the reel
    c.shape([=](Canvas& k) { k.circle(kTipX, up(kTipY), 5); }, raspberry, kThin);   // the tip's eye
    // the hand over the rod
    c.shape([=](Canvas& k) { k.ellipse(handX + 6, handY + 6, 12, 9); }, girl.skin, kThin);
}

void waterLine(Canvas& c) {
    // the surface drawn over the hull's foot: a band of waves with foam
    c.newPath();
    c.moveTo(-10, up(kSurface));
    for (int i = 0; i < 11; ++i)
        c.curveTo(i * 80 + 20, up(kSurface + 10), i * 80 + 60, up(kSurface - 10), i * 80 + 80, up(kSurface));
    c.lineTo(810, up(kSurface - 40));
    c.lineTo(-10, up(kSurface - 40));
    c.close();
    c.fillVertical(sea.lighter(0.35).withAlpha(0.75), sea.lighter(0.45).withAlpha(0.0), up(kSurface),
                   up(kSurface - 40));
    c.moveTo(-10, up(kSurface));
    for (int i = 0; i < 11; ++i)
        c.curveTo(i * 80 + 20, up(kSurface + 10), i * 80 + 60, up(kSurface - 10), i * 80 + 80, up(kSurface));
    c.stroke(white.withAlpha(0.85), 5);
}

void fishBack(Canvas& c, const Picture&) {
    skyAndSun(c);
    water(c);
    sandAndGarden(c);
    boat(c);
    waterLine(c);
}

} // namespace

void addFishingPictures(Catalogue& c) {
    c.background("fish_back.png", fishBack);
}
