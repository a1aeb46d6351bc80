// SPDX-License-Identifier: MIT
// The hall's furniture: sofas (their strip icon is also the picture on the four seats), tables
// and benches, their strip icons (the piece scaled onto a tile) and the furnishing tool buttons.
#include "Catalogue.h"
#include "Icons.h"

#include <cmath>

using namespace palette;

namespace {

constexpr double kSofaW = 170, kSofaH = 140;
constexpr double kTableW = 190, kTableH = 130;
constexpr double kBenchW = 230, kBenchH = 110;
constexpr Size2 kIcon{170, 140};

Colour furnitureColour(int n) {
    static const Colour colours[] = {candyPink, mint, lilac, butter, peach};
    return colours[(n - 1) % 5];
}

// Sofa n in a 170 x 140 box: the back's shape changes with n (round, tufted, heart, shell, cloud).
void drawSofa(Canvas& c, int n) {
    Colour col = furnitureColour(n);
    Colour legs = n % 2 ? wood : gold;
    for (double x : {28.0, 142.0})
        c.shape([x](Canvas& k) { k.roundRect(x - 6, 118, 12, 18, 4); }, legs);
    auto back = [n](Canvas& k) {
        switch (n) {
        case 2:
            k.roundRect(14, 18, 142, 80, 16);
            break;
        case 3:
            k.moveTo(85, 96);
            k.curveTo(20, 96, 0, 60, 12, 34);
            k.curveTo(26, 4, 70, 8, 85, 34);
            k.curveTo(100, 8, 144, 4, 158, 34);
            k.curveTo(170, 60, 150, 96, 85, 96);
            k.close();
            break;
        case 4:
            k.moveTo(12, 96);
            for (int i = 0; i < 5; ++i) {
                double x0 = 12 + i * 29.2;
                k.curveTo(x0 - 2, 10 + std::abs(i - 2) * 8, x0 + 31, 10 + std::abs(i - 2) * 8, x0 + 29.2, 96);
            }
            k.close();
            break;
        case 5:
            k.smooth({{20, 96},
                      {10, 56},
                      {34, 26},
                      {62, 30},
                      {85, 14},
                      {108, 30},
                      {136, 26},
                      {160, 56},
                      {150, 96}});
            break;
        default:
            k.roundRect(16, 16, 138, 82, 40);
            break;
        }
    };
    c.shape(back, col);
    if (n == 2) { // tufting buttons
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 2; ++j) {
                c.newPath();
                c.circle(38 + i * 31.0, 40 + j * 28.0, 3.5);
                c.fill(col.darker(0.3));
            }
    }
    // seat cushion and the two arms
    c.shape([](Canvas& k) { k.roundRect(20, 80, 130, 40, 14); }, col.lighter(0.15));
    c.newPath();
    c.moveTo(85, 84);
    c.lineTo(85, 116);
    c.stroke(col.darker(0.3), 3);
    for (double x : {6.0, 134.0})
        c.shape([x](Canvas& k) { k.roundRect(x, 62, 30, 62, 14); }, col.darker(0.05));
    if (n == 3 || n == 5) {
        c.newPath();
        c.heart(85, 56, 22);
        c.fill(white.withAlpha(0.7));
    }
}

// Table n in a 190 x 130 box: a coffee table with a different top and a vase of flowers.
void drawTable(Canvas& c, int n) {
    Colour top = n == 1 ? wood : furnitureColour(n);
    Colour leg = n == 4 ? wood.darker(0.1) : gold;
    c.shape(
        [](Canvas& k) {
            k.roundRect(40, 72, 12, 54, 5);
            k.roundRect(138, 72, 12, 54, 5);
        },
        leg);
    if (n == 3) c.shape([](Canvas& k) { k.roundRect(78, 72, 34, 50, 10); }, leg);
    c.shape(
        [n](Canvas& k) {
            switch (n) {
            case 2:
                k.ellipse(95, 74, 90, 20);
                break;
            case 3:
                k.roundRect(6, 58, 178, 28, 8);
                break;
            case 4:
                k.smooth({{10, 74}, {40, 56}, {95, 52}, {150, 56}, {180, 74}, {150, 92}, {95, 96}, {40, 92}});
                break;
            case 5:
                k.roundRect(10, 60, 170, 26, 13);
                break;
            default:
                k.ellipse(95, 72, 88, 18);
                break;
            }
        },
        top);
    // a vase with flowers on top
    Colour vase = byNumber(n + 2);
    c.shape([](Canvas& k) { k.roundRect(82, 28, 26, 36, 10); }, vase, kThin);
    for (int i = 0; i < 3; ++i) {
        double x = 80 + i * 15.0, y = 16 + (i % 2) * 6;
        c.moveTo(95, 30);
        c.lineTo(x, y);
        c.stroke(leaf.darker(0.2), 3);
        c.shape([x, y](Canvas& k) { k.circle(x, y, 8); }, i == 1 ? butter : candyPink, kThin);
    }
}

// Bench n in a 230 x 110 box: a padded bench or a row of poufs, varied by n.
void drawBench(Canvas& c, int n) {
    Colour col = furnitureColour(n + 1);
    Colour leg = n % 2 ? wood : gold;
    if (n == 3) {
        for (int i = 0; i < 3; ++i)
            c.shape([i](Canvas& k) { k.roundRect(14 + i * 70.0, 36, 62, 64, 24); }, byNumber(i + 1));
        return;
    }
    for (double x : {30.0, 200.0}) {
        c.shape(
            [x, n](Canvas& k) {
                if (n == 4)
                    k.polygon({{x - 8, 64}, {x + 8, 64}, {x + 12, 104}, {x - 12, 104}});
                else
                    k.roundRect(x - 6, 64, 12, 40, 4);
            },
            leg);
    }
    c.shape(
        [n](Canvas& k) {
            if (n == 2)
                k.roundRect(8, 30, 214, 42, 21);
            else
                k.roundRect(8, 24, 214, 48, 14);
        },
        col);
    // buttons along the cushion, or a stripe
    if (n == 2) {
        c.newPath();
        c.roundRect(20, 44, 190, 8, 4);
        c.fill(white.withAlpha(0.6));
    } else {
        for (int i = 0; i < 5; ++i) {
            c.newPath();
            c.circle(40 + i * 37.0, 46, 3.5);
            c.fill(col.darker(0.3));
        }
    }
}

void sofa(Canvas& c, const Picture& p) {
    drawSofa(c, p.n);
}
void table(Canvas& c, const Picture& p) {
    drawTable(c, p.n);
}
void bench(Canvas& c, const Picture& p) {
    drawBench(c, p.n);
}

void tableIcon(Canvas& c, const Picture& p) {
    look::onTile(c, c.width(), c.height(), furnitureColour(p.n), kTableW, kTableH,
                 [&](Canvas& k) { drawTable(k, p.n); });
}

void benchIcon(Canvas& c, const Picture& p) {
    look::onTile(c, c.width(), c.height(), furnitureColour(p.n + 1), kBenchW, kBenchH,
                 [&](Canvas& k) { drawBench(k, p.n); });
}

// Furnishing tools 1 bench, 2 sofa, 3 table: a tile with the first piece of the kind.
void furnishTool(Canvas& c, const Picture& p) {
    bool selected = p.name.find("selected") != std::string::npos;
    Colour colour = selected ? candyPink : sky.lighter(0.2);
    look::Box face = look::tileButton(c, 2, 2, c.width() - 4, c.height() - 4, 24, colour, selected);
    double w = p.n == 1 ? kBenchW : p.n == 2 ? kSofaW : kTableW;
    double h = p.n == 1 ? kBenchH : p.n == 2 ? kSofaH : kTableH;
    double s = std::min((face.w - 20) / w, (face.h - 20) / h);
    c.save();
    c.translate(face.cx() - w * s / 2, face.cy() - h * s / 2);
    c.scale(s);
    if (p.n == 1)
        drawBench(c, 1);
    else if (p.n == 2)
        drawSofa(c, 1);
    else
        drawTable(c, 1);
    c.restore();
    if (selected) look::sparkle(c, face.x + face.w - 18, face.y + 18, 12);
}

} // namespace

void addHallFurniturePictures(Catalogue& c) {
    // The sofa's strip icon is also the picture on the hall's seats, so it has no tile.
    c.numbered("hall_sofa_icon%d.png", 1, 5, {int(kSofaW), int(kSofaH)}, sofa);
    c.numbered("hall_table%d.png", 1, 5, {int(kTableW), int(kTableH)}, table);
    c.numbered("hall_bench%d.png", 1, 4, {int(kBenchW), int(kBenchH)}, bench);
    c.numbered("hall_table_icon%d.png", 1, 5, kIcon, tableIcon);
    c.numbered("hall_bench_icon%d.png", 1, 4, kIcon, benchIcon);
    // 96 wide: the column at x 100 then clears the left arm of the sofa at (225, 758)
    c.numbered("hallupgrade_toolmenu%d.png", 1, 3, {96, 96}, furnishTool);
    c.numbered("hallupgrade_toolmenuselected%d.png", 1, 3, {96, 96}, furnishTool);
}
