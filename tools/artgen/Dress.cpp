// SPDX-License-Identifier: MIT
// The dress-up station: the dressing room (also the spa's and the hair colour station's room),
// the model, the dresses, shoes and jewellery that line up with her, their strip icons and the
// tool buttons.
#include "Catalogue.h"
#include "Characters.h"
#include "Icons.h"

#include <cmath>

using namespace palette;

namespace {

// Every piece is drawn in the model's frame: pictures of this size centred on (400, 640).
constexpr int kFigureW = 460, kFigureH = 900;
constexpr double kFrameTop = 10, kFrameH = 880;
constexpr Size2 kIcon{170, 140};

Person model() {
    Person p = person(4);
    p.model = true;
    return p;
}

void dressBack(Canvas& c, const Picture&) {
    c.newPath();
    c.roundRect(-4, -4, 808, 1288, 0);
    c.fillVertical(lilac.lighter(0.45), candyPink.lighter(0.45), 0, 1280);
    // The dressing room's floor, from the skirting (picture row 975, design y 305) down. The dress-up
    // model stands on it (her feet at design y 235); the spa and hair customers are seen from the
    // shoulders up in front of it, so the floor is plain across the whole width: a raised stage
    // here showed its rim on both sides of their shoulders.
    c.newPath();
    c.roundRect(-4, 975, 808, 320, 0);
    c.fillVertical(peach.lighter(0.55), candyPink.lighter(0.35), 975, 1280);
    for (int i = -6; i <= 6; ++i) {
        c.moveTo(400 + i * 70.0, 984);
        c.lineTo(400 + i * 170.0, 1284);
    }
    c.stroke(white.withAlpha(0.45), 3);
    for (double y : {1040.0, 1120.0, 1220.0}) {
        c.moveTo(-4, y);
        c.lineTo(804, y);
    }
    c.stroke(white.withAlpha(0.3), 2);
    c.newPath();
    c.roundRect(-4, 962, 808, 22, 0);
    c.fill(cream);
    c.moveTo(-4, 985);
    c.lineTo(804, 985);
    c.stroke(plum.withAlpha(0.35), 3);
    // curtains at both sides, gathered with a bow
    for (int side = 0; side < 2; ++side) {
        c.save();
        if (side) {
            c.translate(800, 0);
            c.scale(-1, 1);
        }
        c.newPath();
        c.moveTo(-4, 0);
        c.lineTo(150, 0);
        c.curveTo(120, 300, 60, 420, 90, 620);
        c.curveTo(40, 800, 30, 1000, -4, 1280);
        c.close();
        c.fillVertical(raspberry.lighter(0.35), raspberry.lighter(0.15), 0, 1280);
        for (int i = 0; i < 3; ++i) {
            c.moveTo(30 + i * 36.0, 0);
            c.curveTo(30 + i * 30.0, 300, 10 + i * 20.0, 500, 40 + i * 14.0, 600);
            c.stroke(raspberry.withAlpha(0.35), 6);
        }
        drawIcon(c, Icon::BOW, 80, 620, 70);
        c.restore();
    }
    // a big round mirror with bulbs behind the model
    c.newPath();
    c.ellipse(400, 560, 280, 380);
    c.fill(gold.lighter(0.3));
    c.newPath();
    c.ellipse(400, 560, 250, 350);
    c.fillVertical(white, sky.lighter(0.6), 210, 910);
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14;
        c.newPath();
        c.circle(400 + 266 * std::cos(a), 560 + 366 * std::sin(a), 11);
        c.fill(butter.lighter(0.4));
    }
}

void body(Canvas& c, const Picture&) {
    drawPerson(c, model(), kFigureW / 2.0, kFrameTop, kFrameH);
}

Piece pieceOf(int tool) {
    static const Piece pieces[] = {Piece::DRESS, Piece::SHOES, Piece::NECKLACE, Piece::EARRINGS,
                                   Piece::BRACELET};
    return pieces[tool];
}

void piece(Canvas& c, const Picture& p, int tool) {
    drawPiece(c, pieceOf(tool), p.n, kFigureW / 2.0, kFrameTop, kFrameH);
}

// A strip icon or tool button: the part of the figure where the piece sits, zoomed onto a tile.
struct Region {
    double x, y, w, h; // in the figure's 100 x 200 frame
};
const Region kRegions[] = {
    {4, 80, 92, 116}, {26, 172, 48, 24}, {36, 74, 28, 24}, {12, 52, 18, 18}, {0, 109, 18, 14}};

void zoomed(Canvas& c, int tool, int n, double x, double y, double w, double h) {
    const Region& r = kRegions[tool];
    double s = std::min(w / r.w, h / r.h);
    c.save();
    c.translate(x + (w - r.w * s) / 2 - r.x * s, y + (h - r.h * s) / 2 - r.y * s);
    // drawPiece takes the frame's top centre and height: a frame of height 200 s
    drawPiece(c, pieceOf(tool), n, 50 * s, 0, 200 * s);
    c.restore();
}

void icon(Canvas& c, const Picture& p, int tool) {
    look::Box box = look::itemTile(c, c.width(), c.height(), byNumber(p.n));
    zoomed(c, tool, p.n, box.x + 8, box.y + 6, box.w - 16, box.h - 12);
}

void toolButton(Canvas& c, const Picture& p) {
    bool selected = p.name.find("selected") != std::string::npos;
    look::Box face = look::tileButton(c, 2, 2, c.width() - 4, c.height() - 4, 30,
                                      selected ? candyPink : lilac.lighter(0.2), selected);
    zoomed(c, p.n - 1, 1, face.x + 10, face.y + 10, face.w - 20, face.h - 20);
    if (selected) look::sparkle(c, face.x + face.w - 16, face.y + 16, 11);
}

} // namespace

void addDressPictures(Catalogue& c) {
    c.background("dress_back.png", dressBack);
    c.single("dress_body.png", {kFigureW, kFigureH}, body);
    const char* prefixes[] = {"dress_dress", "dress_shoes", "dress_necklace", "dress_earing",
                              "dress_bracelet"};
    const int counts[] = {7, 6, 6, 6, 6};
    for (int tool = 0; tool < 5; ++tool) {
        std::string prefix = prefixes[tool];
        c.numbered(prefix + "%d.png", 1, counts[tool], {kFigureW, kFigureH},
                   [tool](Canvas& k, const Picture& p) { piece(k, p, tool); });
        c.numbered(prefix + "_icon%d.png", 1, counts[tool], kIcon,
                   [tool](Canvas& k, const Picture& p) { icon(k, p, tool); });
    }
    c.numbered("dressup_toolmenu%d.png", 1, 5, {140, 140}, toolButton);
    c.numbered("dressup_toolmenuselected%d.png", 1, 5, {140, 140}, toolButton);
}
