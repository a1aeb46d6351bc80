// SPDX-License-Identifier: MIT
// The title screen: the salon's shop front, the game's title and its two buttons; and the
// people of the game (the hostess and the five customers).
#include "Catalogue.h"
#include "Characters.h"
#include "Icons.h"

#include <cmath>
#include <tuple>

using namespace palette;

namespace {

// The shop front of the salon on a sunny street, 800 x 1280 (y down).
void startBackground(Canvas& c, const Picture&) {
    c.newPath();
    c.roundRect(-4, -4, 808, 1288, 0);
    c.fillVertical(sky.lighter(0.1), sky.lighter(0.6), 0, 700);
    for (auto [x, y, s] : {std::tuple{120.0, 120.0, 1.0}, {620.0, 80.0, 0.8}, {420.0, 200.0, 0.6}}) {
        c.newPath();
        c.ellipse(x, y, 70 * s, 26 * s);
        c.ellipse(x - 34 * s, y + 6 * s, 44 * s, 22 * s);
        c.ellipse(x + 30 * s, y - 14 * s, 42 * s, 30 * s);
        c.fill(white);
    }
    // the building
    c.newPath();
    c.roundRect(20, 260, 760, 800, 0);
    c.fill(candyPink.lighter(0.45));
    for (int i = 0; i < 13; ++i) {
        c.newPath();
        c.roundRect(30 + i * 60, 260, 24, 800, 0);
        c.fill(candyPink.lighter(0.3).withAlpha(0.6));
    }
    // the sign board
    c.shape([](Canvas& k) { k.roundRect(110, 290, 580, 110, 40); }, raspberry, Look{0, true, true});
    look::sparkle(c, 150, 320, 14);
    look::sparkle(c, 650, 370, 12);
    for (int i = 0; i < 5; ++i) {
        static const Icon signs[] = {Icon::LIPSTICK, Icon::HEART, Icon::COMB, Icon::HEART, Icon::NAIL_POLISH};
        drawIcon(c, signs[i], 190 + i * 105.0, 345, i % 2 ? 56 : 76);
    }
    // a striped awning with a scalloped edge
    double top = 430, bottom = 520;
    for (int i = 0; i < 10; ++i) {
        c.newPath();
        c.polygon({{i * 80.0, top}, {i * 80.0 + 80, top}, {i * 80.0 + 80, bottom}, {i * 80.0, bottom}});
        c.fill(i % 2 ? white : raspberry.lighter(0.1));
        c.newPath();
        c.moveTo(i * 80.0, bottom - 1);
        c.curveTo(i * 80.0 + 10, bottom + 40, i * 80.0 + 70, bottom + 40, i * 80.0 + 80, bottom - 1);
        c.close();
        c.fill(i % 2 ? white : raspberry.lighter(0.1));
    }
    c.newPath();
    c.roundRect(0, top - 12, 800, 16, 8);
    c.fill(raspberry.darker(0.2));
    // the shop window and the door
    c.newPath();
    c.roundRect(60, 600, 430, 380, 24);
    c.fill(white);
    c.newPath();
    c.roundRect(76, 616, 398, 348, 14);
    c.fillVertical(sky.lighter(0.55), lilac.lighter(0.55), 616, 964);
    c.newPath();
    c.moveTo(110, 900);
    c.lineTo(190, 650);
    c.moveTo(160, 930);
    c.lineTo(250, 660);
    c.stroke(white.withAlpha(0.7), 10);
    for (int i = 0; i < 3; ++i)
        drawIcon(c,
                 i == 0   ? Icon::PERFUME
                 : i == 1 ? Icon::LIPSTICK
                          : Icon::NAIL_POLISH,
                 170 + i * 110, 890, 90);
    c.newPath();
    c.roundRect(530, 600, 210, 420, 24);
    c.fill(white);
    c.newPath();
    c.roundRect(546, 616, 178, 404, 14);
    c.fill(mint);
    c.newPath();
    c.roundRect(566, 640, 138, 160, 10);
    c.fill(sky.lighter(0.5));
    c.newPath();
    c.circle(690, 840, 10);
    c.fill(gold);
    c.newPath();
    c.heart(635, 900, 50);
    c.fill(white.withAlpha(0.8));
    // pavement
    c.newPath();
    c.roundRect(-4, 1040, 808, 250, 0);
    c.fillVertical(peach.lighter(0.5), peach.lighter(0.25), 1040, 1280);
    for (int i = 0; i < 9; ++i) {
        c.newPath();
        c.moveTo(i * 100.0, 1040);
        c.lineTo(i * 100.0 - 60, 1280);
        c.stroke(white.withAlpha(0.6), 4);
    }
    c.newPath();
    c.roundRect(-4, 1030, 808, 22, 0);
    c.fill(peach.darker(0.1));
    // flower boxes under the window
    for (int i = 0; i < 5; ++i) {
        c.newPath();
        c.circle(90 + i * 90.0, 990, 24);
        c.fill(leaf);
        c.newPath();
        c.circle(90 + i * 90.0, 984, 12);
        c.fill(i % 2 ? butter : candyPink);
    }
    c.newPath();
    c.roundRect(50, 996, 450, 40, 12);
    c.fill(wood);
}

// The hostess. The picture is centred on design (516, 585) and reaches from x 236 to 796 and from
// y 45 to 1125; she stands in its right part, right of the Play button (x 57 to 397) and below the
// shop sign (its lowest edge at y 880), so neither is hidden.
void startCharacter(Canvas& c, const Picture&) {
    constexpr double kLeft = 236, kTop = 1125; // the picture's corner in design space
    constexpr double kFigureX = 590, kFigureTop = 850, kFigureH = 740;
    drawPerson(c, person(0), kFigureX - kLeft, kTop - kFigureTop, kFigureH);
}

// The title: "My Beauty Salon" in big comic letters with a crown and sparkles.
void startTitle(Canvas& c, const Picture&) {
    double w = c.width();
    drawIcon(c, Icon::CROWN, w / 2, 52, 96);
    c.text("My Beauty", w / 2, 138, 88, Canvas::Lettering{candyPink.lighter(0.4), plum, 7, w - 20});
    c.text("Salon", w / 2, 240, 124, Canvas::Lettering{raspberry.lighter(0.15), plum, 8, w - 40});
    look::sparkle(c, 40, 100, 20, butter);
    look::sparkle(c, w - 40, 200, 24, butter);
    look::sparkle(c, w - 70, 70, 14, white);
}

void startButton(Canvas& c, const Picture& p) {
    bool play = p.key == "start";
    look::Box face = look::pillButton(c, 4, 4, c.width() - 8, c.height() - 8, play ? leaf : lilac, false);
    double icon = face.h * 0.6;
    drawIcon(c, play ? Icon::PLAY : Icon::STAR, face.x + 30 + icon / 2, face.cy(), icon);
    c.text(play ? "Play" : "Mini Games", face.cx() + icon / 2 + 8, face.cy(), face.h * 0.5,
           Canvas::Lettering{white, plum, 5, face.w - icon - 60});
}

// The speaker in the title's top right corner: sound waves when on, a cross when off.
void soundButton(Canvas& c, const Picture& p) {
    const bool on = p.key == "on";
    look::Box face = look::roundButton(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 6,
                                       on ? sky : lilac.darker(0.1), false);
    const double s = face.w / 100.0, x = face.cx() - 18 * s, y = face.cy();
    c.newPath();
    c.polygon({{x - 16 * s, y - 12 * s},
               {x - 2 * s, y - 12 * s},
               {x + 16 * s, y - 28 * s},
               {x + 16 * s, y + 28 * s},
               {x - 2 * s, y + 12 * s},
               {x - 16 * s, y + 12 * s}});
    c.fill(white);
    if (on) {
        for (double r : {18.0, 32.0}) {
            c.newPath();
            cairo_arc(c.cr(), x + 16 * s, y, r * s, -0.8, 0.8);
            c.stroke(white, 6 * s);
        }
    } else {
        c.newPath();
        c.moveTo(x + 26 * s, y - 14 * s);
        c.lineTo(x + 50 * s, y + 14 * s);
        c.moveTo(x + 50 * s, y - 14 * s);
        c.lineTo(x + 26 * s, y + 14 * s);
        c.stroke(raspberry, 7 * s);
    }
}

// The waiting customers. Each picture is centred on the customer's place in the hall; customers 1
// to 4 sit on the sofa nearest their place (the sofas' middles are given as offsets from it, the
// seat cushion 20 points below a sofa's middle), customer 5, at the front, stands and waves with her
// feet on the floor above the station pad. Drawn a little smaller than full height, no two of them
// overlap.
constexpr int kCustomerW = 260, kCustomerH = 340;

void customer(Canvas& c, const Picture& p) {
    struct Place {
        double sofaDx, sofaDy; // the sofa's middle from the customer's place, design space (y up)
    };
    static const Place sofas[] = {{-2, -60}, {34, -81}, {0, -39}, {42, -62}};
    Person who = person(p.n);
    const double w = kCustomerW, h = kCustomerH;
    if (p.n >= 1 && p.n <= 4) {
        const Place& s = sofas[p.n - 1];
        const double frameH = 300, scale = frameH / 200;
        double seatY = h / 2 - (s.sofaDy - 20); // picture rows run down
        who.pose = Pose::SITTING;
        drawPerson(c, who, w / 2 + s.sofaDx, seatY - kSeatY * scale, frameH);
    } else {
        // feet at design y 425 (the picture's middle is at 548), her hair 30 below the top
        who.pose = Pose::WAVING;
        double feet = h / 2 + (548 - 425), top = 30;
        drawPerson(c, who, w / 2 + 25, top, (feet - top) * 200 / 192);
    }
}

} // namespace

void addTitlePictures(Catalogue& c) {
    c.background("start_background.png", startBackground);
    c.single("start_character.png", {560, 1080}, startCharacter);
    c.single("start_title.png", {500, 320}, startTitle);
    c.named("start_btn_%s.png", {"start", "minigame"}, {340, 130}, startButton);
    c.named("start_btn_sound_%s.png", {"on", "off"}, {110, 110}, soundButton);
    c.numbered("girl%d.png", 1, 5, {kCustomerW, kCustomerH}, customer);
}
