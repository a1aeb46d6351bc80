// SPDX-License-Identifier: MIT
#include "CloseUp.h"

#include <cmath>

using namespace palette;

namespace {
// Zero or more is used as given; a negative value means "not set" and falls back to the face's
// centre line. An x left of the picture's edge therefore can't be asked for. mouthX and eyeCx work
// the same way.
double noseX(const CloseFace& f) {
    return f.noseX >= 0 ? f.noseX : f.cx;
}
double mouthX(const CloseFace& f) {
    return f.mouthX >= 0 ? f.mouthX : f.cx;
}
double eyeCx(const CloseFace& f) {
    return f.eyeCx >= 0 ? f.eyeCx : f.cx;
}
} // namespace

// Paints from back to front: neck, cloth, neckline. The neck's top lies inside the face oval, so
// the face has to be painted after this to hide it. With ry = 100 the neck runs from 60 to 150
// below cy, the oval ends at 100 and the cloth starts at 108.
void drawNeckAndShoulders(Canvas& c, const CloseFace& f, const Colour& cloth) {
    double neckW = f.rx * 0.5, neckTop = f.cy + f.ry * 0.6;
    c.shape([&](Canvas& k) { k.roundRect(f.cx - neckW / 2, neckTop, neckW, f.ry * 0.9, 30); },
            f.skin.darker(0.06), Look{4, false, false});
    double top = f.cy + f.ry * 1.08;
    c.shape(
        [&](Canvas& k) {
            k.moveTo(f.cx - f.rx * 2.2, top + f.ry * 1.4);
            k.curveTo(f.cx - f.rx * 2.0, top + f.ry * 0.2, f.cx - f.rx * 1.2, top, f.cx - neckW * 0.6, top);
            k.lineTo(f.cx + neckW * 0.6, top);
            k.curveTo(f.cx + f.rx * 1.2, top, f.cx + f.rx * 2.0, top + f.ry * 0.2, f.cx + f.rx * 2.2,
                      top + f.ry * 1.4);
            k.close();
        },
        cloth);
    // The neckline's dip is in fixed pixels and doesn't grow with the face: control points 60
    // below the cloth's edge bring the curve's middle about 43 below it.
    c.shape(
        [&](Canvas& k) {
            k.moveTo(f.cx - neckW * 0.9, top - 6);
            k.curveTo(f.cx - neckW * 0.4, top + 60, f.cx + neckW * 0.4, top + 60, f.cx + neckW * 0.9,
                      top - 6);
            k.close();
        },
        cloth.lighter(0.2), kThin);
}

void drawFaceSkin(Canvas& c, const CloseFace& f) {
    // Ears go first, so that the oval covers their inner part; they reach from 0.84 to 1.12 rx,
    // leaving about 0.12 rx showing.
    for (double side : {-1.0, 1.0})
        c.shape(
            [&](Canvas& k) {
                k.ellipse(f.cx + side * f.rx * 0.98, f.cy + f.ry * 0.05, f.rx * 0.14, f.ry * 0.16);
            },
            f.skin, Look{4, false, false});
    auto oval = [&](Canvas& k) {
        k.smooth({{f.cx, f.cy - f.ry},
                  {f.cx + f.rx * 0.8, f.cy - f.ry * 0.75},
                  {f.cx + f.rx, f.cy - f.ry * 0.1},
                  {f.cx + f.rx * 0.86, f.cy + f.ry * 0.55},
                  {f.cx + f.rx * 0.4, f.cy + f.ry * 0.94},
                  {f.cx, f.cy + f.ry},
                  {f.cx - f.rx * 0.4, f.cy + f.ry * 0.94},
                  {f.cx - f.rx * 0.86, f.cy + f.ry * 0.55},
                  {f.cx - f.rx, f.cy - f.ry * 0.1},
                  {f.cx - f.rx * 0.8, f.cy - f.ry * 0.75}});
    };
    c.shape(oval, f.skin, Look{4, true, false});
    c.highlightOf(oval, 0.25);
}

void drawCloseEyes(Canvas& c, const CloseFace& f, int openness) {
    double w = f.eyeW, h = w * 0.62;
    for (double side : {-1.0, 1.0}) {
        double x = eyeCx(f) + side * f.eyeGap / 2, y = f.eyeY;
        // Angles grow clockwise here because y runs down, so this arc is the lower part of a
        // circle: a shut lid that sags. Nothing else of the eye is drawn.
        if (openness == 2) {
            c.newPath();
            cairo_arc(c.cr(), x, y - h * 0.1, w * 0.45, M_PI * 0.15, M_PI * 0.85);
            c.stroke(plum, w * 0.07);
            continue;
        }
        double lid = openness == 1 ? 0.45 : 0;
        // The clip holds the iris and above all the lid, a rectangle twice the eye's width, inside
        // the eye.
        c.save();
        c.newPath();
        c.ellipse(x, y, w / 2, h / 2);
        c.clip();
        c.newPath();
        c.ellipse(x, y, w / 2, h / 2);
        c.fill(white);
        c.newPath();
        c.circle(x, y + h * 0.05, h * 0.42);
        c.fill(f.eyes);
        c.newPath();
        c.circle(x, y + h * 0.05, h * 0.2);
        c.fill(plum);
        c.newPath();
        // Not multiplied by side: both eyes have their glint on the right, as from one light.
        c.circle(x + h * 0.14, y - h * 0.12, h * 0.11);
        c.fill(white);
        // Half shut, the lid covers 0.95 h from y - h down. With eyeW = 100, h is 62 and the lid
        // ends about 3 above the eye's centre.
        if (lid > 0) {
            c.newPath();
            c.roundRect(x - w, y - h, w * 2, h * (0.5 + lid), 0);
            c.fill(f.skin.darker(0.08));
        }
        c.restore();
        // Outlined after the restore, as the clip would cut away the outer half of the line.
        c.newPath();
        c.ellipse(x, y, w / 2, h / 2);
        c.stroke(plum, 4);
        // a flick of lashes at the outer corner
        c.moveTo(x + side * w * 0.46, y - h * 0.2);
        c.lineTo(x + side * w * 0.62, y - h * 0.42);
        c.stroke(plum, w * 0.05);
    }
}

// Starts a new path, so anything the caller has begun is dropped and the two brows can't be
// gathered into one path. With eyeW = 100 the arc peaks 82 above the eye's centre and its ends are
// about 61 above it.
void closeBrowPath(Canvas& k, const CloseFace& f, double side) {
    double x = eyeCx(f) + side * f.eyeGap / 2, y = f.eyeY - f.eyeW * 0.62;
    k.newPath();
    cairo_arc(k.cr(), x, y + f.eyeW * 0.3, f.eyeW * 0.5, M_PI * 1.2, M_PI * 1.8);
}

void drawCloseBrows(Canvas& c, const CloseFace& f) {
    for (double side : {-1.0, 1.0}) {
        closeBrowPath(c, f, side);
        c.stroke(f.hair.darker(0.2), f.eyeW * 0.08);
    }
}

void drawCloseNose(Canvas& c, const CloseFace& f) {
    double x = noseX(f), y = f.noseY, w = f.rx * 0.16;
    c.moveTo(x - w, y);
    c.curveTo(x - w * 0.4, y + w * 0.5, x + w * 0.4, y + w * 0.5, x + w, y);
    c.stroke(f.skin.darker(0.35), 5);
    c.newPath();
    c.ellipse(x, y - w * 0.4, w * 0.7, w * 0.5);
    c.fill(white.withAlpha(0.25));
}

void drawCloseMouth(Canvas& c, const CloseFace& f, int mood, const Colour& lips) {
    double x = mouthX(f), y = f.mouthY, w = f.mouthW;
    c.newPath();
    // Moods 2 and 0 or 1 leave a closed path for the shared fill and outline below. Mood 3 is an
    // open line, so it strokes itself and returns, ignoring lips. Any other number gives the
    // smile.
    switch (mood) {
    case 2:
        c.ellipse(x, y, w * 0.18, w * 0.22);
        break;
    case 3:
        c.moveTo(x - w * 0.35, y);
        c.curveTo(x - w * 0.2, y + w * 0.18, x + w * 0.2, y + w * 0.18, x + w * 0.35, y);
        c.stroke(plum, 5);
        return;
    default:
        c.moveTo(x - w / 2, y - w * 0.05);
        // The lower edge runs left to right, then the upper one back. With w = 100 its middle
        // hangs 25 below y for the smile and about 36 for the grin.
        c.curveTo(x - w * 0.3, y + w * (mood == 1 ? 0.5 : 0.35), x + w * 0.3,
                  y + w * (mood == 1 ? 0.5 : 0.35), x + w / 2, y - w * 0.05);
        c.curveTo(x + w * 0.2, y + w * 0.05, x - w * 0.2, y + w * 0.05, x - w / 2, y - w * 0.05);
        c.close();
        break;
    }
    c.fillKeep(lips);
    c.stroke(plum, 4);
}

void drawCloseCheeks(Canvas& c, const CloseFace& f) {
    for (double side : {-1.0, 1.0}) {
        c.newPath();
        // Placed from the eyes, not the oval, so the blush follows eyeCx when the eyes are
        // shifted.
        c.ellipse(eyeCx(f) + side * f.eyeGap * 0.72, f.eyeY + f.eyeW * 0.75, f.eyeW * 0.42, f.eyeW * 0.24);
        c.fill(raspberry.withAlpha(0.28));
    }
}

// Adds to the current path without starting a new one; that is left to the caller.
void turbanPath(Canvas& k, double cx, double top, double w, double h) {
    k.moveTo(cx - w / 2, top + h);
    k.curveTo(cx - w / 2 - 10, top + h * 0.2, cx - w * 0.25, top, cx, top);
    k.curveTo(cx + w * 0.25, top, cx + w / 2 + 10, top + h * 0.2, cx + w / 2, top + h);
    // The bottom edge arches up to about 0.87 h in the middle, leaving the forehead free.
    k.curveTo(cx + w * 0.2, top + h * 0.82, cx - w * 0.2, top + h * 0.82, cx - w / 2, top + h);
    k.close();
}

void drawTurban(Canvas& c, double cx, double top, double w, double h, const Colour& colour) {
    c.shape([&](Canvas& k) { turbanPath(k, cx, top, w, h); }, colour);
    // The three folds start apart but end at one point, which the knot, painted last, covers.
    for (int i = 0; i < 3; ++i) {
        c.moveTo(cx - w * 0.38 + i * w * 0.12, top + h * 0.8);
        c.curveTo(cx - w * 0.2 + i * w * 0.15, top + h * 0.3, cx + w * 0.1 + i * w * 0.1, top + h * 0.15,
                  cx + w * 0.3, top + h * 0.12);
        c.stroke(colour.darker(0.15), 5);
    }
    c.shape([&](Canvas& k) { k.ellipse(cx + w * 0.3, top + h * 0.14, w * 0.12, h * 0.12); },
            colour.lighter(0.1), kThin);
}

void drawPimple(Canvas& c) {
    // Centre and radius both come from the width, so the spot is centred only in a square picture.
    double r = c.width() / 2.0;
    c.newPath();
    c.circle(r, r, r - 2);
    // Fades to nothing exactly at the circle's rim, so no hard edge shows on the skin.
    c.fillRadial(raspberry.withAlpha(0.9), raspberry.withAlpha(0), r, r, r - 2);
    c.newPath();
    c.circle(r, r, r * 0.35);
    c.fill(raspberry.darker(0.1));
}

// Coordinates are fixed to the 70 x 180 box, so another size needs a scaled canvas. Each part
// overlaps the one above by 2, which leaves no gap between them.
void drawRemover(Canvas& c, int n) {
    Colour col = byNumber(n + 2);
    c.shape([](Canvas& k) { k.polygon({{28, 4}, {42, 4}, {46, 30}, {24, 30}}); }, white, kThin);
    c.shape([](Canvas& k) { k.roundRect(14, 28, 42, 16, 6); }, silver);
    c.shape([](Canvas& k) { k.roundRect(8, 42, 54, 130, 18); }, col);
    c.shape([](Canvas& k) { k.roundRect(16, 80, 38, 50, 10); }, white, kThin);
    c.newPath();
    c.star(35, 105, 12, 5);
    c.fill(col.darker(0.1));
}
