// SPDX-License-Identifier: MIT
// What every mini-game round shares: the score, target and clock bars, the pause button, the
// countdown, the game-over picture and the result dialog; and the games' backgrounds.
#include "Catalogue.h"
#include "Icons.h"

#include <cmath>
#include <tuple>

using namespace palette;

namespace {

// A word as a picture, in the comic lettering.
void word(Canvas& c, const std::string& text, const Colour& fill) {
    c.text(text, c.width() / 2.0, c.height() / 2.0, c.height() * 0.72,
           Canvas::Lettering{fill, plum, 5, double(c.width())});
}

// The band across the top of every round; the clock and time stand at the left, the score in the
// middle and the pause button at the right, all drawn over it. The rounds lay it centred 70 below
// the mini-games' top edge (y 1110), where a phone shows its banner above it; with no banner the
// band must reach the screen's top itself, or the game's things would show above it. So the
// picture is 340 high: from its top row (y 1280) the band comes down to y 1055, and the rows below
// that are clear. The labels on it are white in one game and pink in the others, so the strip
// they stand on is a deep plum that gives both a strong contrast.
constexpr double kScoreBarBandBottom = 225; // picture rows, from the top
void scoreBar(Canvas& c, const Picture&) {
    double w = c.width(), bottom = kScoreBarBandBottom;
    auto band = [&](Canvas& k) { k.roundRect(-20, -40, w + 40, bottom + 40 - 4, 30); };
    c.shadow(band, 6, 0.2);
    c.shape(band, candyPink.lighter(0.2), Look{4, true, false});
    // a garland of little pennants under the top edge
    for (int i = 0; i < 16; ++i) {
        double x = 25 + i * 50.0;
        c.newPath();
        c.polygon({{x - 17, 22}, {x + 17, 22}, {x, 58}});
        c.fill(byNumber(i % 4 + 1).lighter(0.35));
    }
    c.moveTo(-4, 22);
    for (int i = 0; i < 16; ++i)
        c.curveTo(i * 50.0 + 10, 28, i * 50.0 + 40, 28, i * 50.0 + 50, 22);
    c.stroke(white.withAlpha(0.9), 3);
    for (int i = 0; i < 8; ++i)
        look::sparkle(c, 50 + i * 100.0, 86, 9, white.withAlpha(0.8));
    // the strip the labels stand on (design y 1075 to 1163)
    c.newPath();
    c.roundRect(-20, bottom - 108, w + 40, bottom - 137, 20);
    c.fillVertical(plum.darker(0.3), plum.darker(0.45), bottom - 108, bottom - 20);
    for (int i = 0; i < 20; ++i) {
        c.newPath();
        c.circle(20 + i * 40.0, bottom - 113, 3);
        c.fill(white.withAlpha(0.9));
    }
}

void targetBar(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    c.shape([&](Canvas& k) { k.roundRect(4, -30, w - 8, h + 26, 30); }, lilac);
    c.newPath();
    c.pill(w / 2 - 80, h - 64, 160, 46);
    c.fill(plum.lighter(0.2));
}

void clockIcon(Canvas& c, const Picture&) {
    double r = c.width() / 2.0 - 4;
    c.shape([&](Canvas& k) { k.circle(c.width() / 2.0, c.height() / 2.0, r); }, white);
    c.moveTo(c.width() / 2.0, c.height() / 2.0);
    c.lineTo(c.width() / 2.0, c.height() / 2.0 - r * 0.6);
    c.moveTo(c.width() / 2.0, c.height() / 2.0);
    c.lineTo(c.width() / 2.0 + r * 0.45, c.height() / 2.0 + r * 0.15);
    c.stroke(raspberry, 5);
    c.newPath();
    c.circle(c.width() / 2.0, c.height() / 2.0, 4);
    c.fill(plum);
}

void pauseButton(Canvas& c, const Picture&) {
    look::Box face =
        look::roundButton(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 2, lilac, false);
    drawIcon(c, Icon::PAUSE, face.cx(), face.cy(), face.w * 0.5);
}

// A starburst with the words on it; the canvas holds the whole star, points and outline.
void gameOver(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    double outer = std::min(w, h) / 2 - 16, inner = outer * 0.8;
    auto burst = [&](Canvas& k) { k.star(w / 2, h / 2, outer, inner, 16); };
    c.shadow(burst, 8, 0.18);
    c.shape(burst, butter, Look{5, true, true});
    c.newPath();
    c.circle(w / 2, h / 2, inner * 0.82);
    c.fill(white.withAlpha(0.35));
    for (auto [dx, dy, s] : {std::tuple{-0.52, -0.5, 22.0}, {0.55, -0.42, 16.0}, {0.5, 0.52, 20.0}}) {
        look::sparkle(c, w / 2 + dx * inner, h / 2 + dy * inner, s, white);
    }
    c.text("Game", w / 2, h / 2 - 50, 96, Canvas::Lettering{candyPink.lighter(0.3), plum, 7, 0});
    c.text("Over!", w / 2, h / 2 + 56, 96, Canvas::Lettering{raspberry.lighter(0.2), plum, 7, 0});
}

void pill(Canvas& c, const std::string& text, const Colour& colour) {
    look::Box face = look::pillButton(c, 4, 4, c.width() - 8, c.height() - 8, colour, false);
    c.text(text, face.cx(), face.cy(), face.h * 0.52, Canvas::Lettering{white, plum, 5, face.w - 30});
}

// The result dialog's panel. The dialog puts the score (its word at design y 750, the number at
// 710), the best or target (560 and 520) and Done (380) on it, and in a reporting round the verdict
// ribbon at 900. The panel is drawn round the first three only, so in a practice round it is full
// from edge to edge; the verdict ribbon then sits across its top edge like a header. The canvas
// stays 640 x 760 round design (400, 650): its upper part is clear.
constexpr double kDialogTop = 862;    // design y of the panel's top edge
constexpr double kDialogBottom = 296; // and of its bottom edge

void dialogBack(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    auto row = [&](double designY) { return 650 + h / 2 - designY; };
    double top = row(kDialogTop), bottom = row(kDialogBottom);
    look::panel(c, 0, top, w, bottom - top, 56, lilac);
    // dark wells behind the two white result numbers
    for (double y : {row(710), row(520)}) {
        c.newPath();
        c.pill(w / 2 - 120, y - 36, 240, 72);
        c.fill(plum.lighter(0.25));
    }
    // a few sparkles in the panel's upper corners, beside the score's word
    for (auto [x, y, s] :
         {std::tuple{90.0, 815.0, 22.0}, {140.0, 780.0, 12.0}, {w - 90, 815.0, 22.0}, {w - 140, 780.0, 12.0}})
        look::sparkle(c, x, row(y), s, butter);
    // hearts low at the sides, beside Done
    for (double x : {95.0, w - 95}) {
        c.newPath();
        c.heart(x, row(370), 34);
        c.fill(candyPink.withAlpha(0.55));
    }
}

void banner(Canvas& c, const std::string& text, const Colour& colour, bool happy) {
    double w = c.width(), h = c.height();
    look::ribbon(c, text, w / 2, h / 2 + 10, w - 110, colour, 100);
    for (int i = 0; i < 3; ++i)
        drawIcon(c, happy ? Icon::STAR : Icon::HEART, w / 2 - 70 + i * 70, 22, happy ? 44 : 30);
}

void countdown(Canvas& c, const Picture& p) {
    double w = c.width(), h = c.height();
    bool go = p.key == "go";
    Colour fill = go             ? leaf.lighter(0.3)
                  : p.key == "1" ? raspberry.lighter(0.2)
                  : p.key == "2" ? lilac
                                 : butter;
    c.newPath();
    c.circle(w / 2, h / 2, w * 0.44);
    c.fill(white.withAlpha(0.85));
    c.newPath();
    c.circle(w / 2, h / 2, w * 0.44);
    c.stroke(fill.darker(0.15), 12);
    c.text(go ? "Go!" : p.key, w / 2, h / 2, go ? 200 : 280, Canvas::Lettering{fill, plum, 10, w - 40});
}

// --- the games' backgrounds ---

void specialBack(Canvas& c, const Picture&) {
    look::sparkleBackground(c, candyPink.lighter(0.45), peach.lighter(0.4));
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 9; ++x) {
            c.newPath();
            c.circle(x * 100 + (y % 2) * 50, y * 100, 14);
            c.fill(white.withAlpha(0.35));
        }
}

void matchcardBack(Canvas& c, const Picture&) {
    look::sparkleBackground(c, lilac.lighter(0.35), sky.lighter(0.45));
    c.newPath();
    c.roundRect(70, 310, 660, 910, 40);
    c.fill(white.withAlpha(0.35));
}

// The sorting game's ground, and the lane the things come down. New things enter at y 1080 under
// the top band, so the lane begins in a hatch whose mouth opens just below the band: each thing
// comes out of the hatch rather than from behind a bar.
void sortBack(Canvas& c, const Picture&) {
    look::sparkleBackground(c, mint.lighter(0.45), butter.lighter(0.45));
    c.newPath();
    c.roundRect(330, 200, 140, 960, 60);
    c.fill(white.withAlpha(0.45));
    c.newPath();
    c.roundRect(-4, 1160, 808, 130, 0);
    c.fill(leaf.lighter(0.3));
    // the hatch (picture rows 150 to 290: design y 1130 down to 990)
    const double cx = 400, top = 150, mouth = 290, half = 100;
    c.shape(
        [&](Canvas& k) {
            k.moveTo(cx - half, top);
            k.lineTo(cx - half, mouth - 24);
            k.curveTo(cx - half, mouth + 6, cx + half, mouth + 6, cx + half, mouth - 24);
            k.lineTo(cx + half, top);
            k.close();
        },
        lilac.lighter(0.25), Look{4, true, true});
    c.newPath();
    c.moveTo(cx - half + 16, top);
    c.lineTo(cx - half + 16, mouth - 30);
    c.curveTo(cx - half + 16, mouth - 8, cx + half - 16, mouth - 8, cx + half - 16, mouth - 30);
    c.lineTo(cx + half - 16, top);
    c.close();
    c.fillVertical(plum.darker(0.2), plum.lighter(0.2), top, mouth);
}

void flappyBack(Canvas& c, const Picture&) {
    c.newPath();
    c.roundRect(-4, -4, 808, 1288, 0);
    c.fillVertical(sky.darker(0.05), sky.lighter(0.6), 0, 1280);
    for (auto [x, y, s] :
         {std::tuple{140.0, 300.0, 1.0}, {600.0, 420.0, 1.3}, {360.0, 640.0, 0.8}, {680.0, 800.0, 0.9}}) {
        c.newPath();
        c.ellipse(x, y, 90 * s, 32 * s);
        c.ellipse(x - 44 * s, y + 8 * s, 56 * s, 28 * s);
        c.ellipse(x + 40 * s, y - 16 * s, 54 * s, 38 * s);
        c.fill(white.withAlpha(0.9));
    }
    c.newPath();
    c.circle(680, 180, 60);
    c.fill(butter);
}

void dxballBack(Canvas& c, const Picture&) {
    look::sparkleBackground(c, plum.lighter(0.25), lilac.darker(0.1));
    for (int i = 0; i < 30; ++i)
        look::sparkle(c, std::fmod(i * 263.0, 800), std::fmod(i * 149.0, 1280), 6 + i % 3 * 4,
                      butter.withAlpha(0.7));
}

} // namespace

void addMiniGameFramePictures(Catalogue& c) {
    c.single("minigame_scorebar.png", {800, 340}, scoreBar);
    c.single("minigame_targetbar.png", {300, 130}, targetBar);
    c.single("minigame_targetscore.png", {200, 40},
             [](Canvas& k, const Picture&) { word(k, "TARGET", white); });
    c.single("minigame_score.png", {170, 50}, [](Canvas& k, const Picture&) { word(k, "SCORE", butter); });
    c.single("minigame_bar_clock.png", {70, 70}, clockIcon);
    c.single("minigame_pause.png", {90, 90}, pauseButton);
    c.single("minigame_gameover.png", {560, 560}, gameOver);
    c.single("minigame_gameover_ok.png", {260, 110}, [](Canvas& k, const Picture&) { pill(k, "OK", leaf); });
    c.single("minigame_dialog_back.png", {640, 760}, dialogBack);
    c.single("minigame_dialog_score.png", {300, 50},
             [](Canvas& k, const Picture&) { word(k, "Your score", candyPink); });
    c.single("minigame_dialog_targetscore.png", {300, 50},
             [](Canvas& k, const Picture&) { word(k, "Target", butter); });
    c.single("minigame_dialog_highscore.png", {300, 50},
             [](Canvas& k, const Picture&) { word(k, "Best score", mint); });
    c.single("minigame_dialog_done.png", {260, 110},
             [](Canvas& k, const Picture&) { pill(k, "Done", leaf); });
    c.single("minigame_dialog_success.png", {540, 170},
             [](Canvas& k, const Picture&) { banner(k, "You did it!", raspberry, true); });
    c.single("minigame_dialog_failed.png", {540, 170},
             [](Canvas& k, const Picture&) { banner(k, "Try again!", lilac.darker(0.15), false); });
    c.named("minigame_countdown%s.png", {"3", "2", "1", "go"}, {400, 400}, countdown);
    c.background("special_back.png", specialBack);
    c.background("matchcard_back.png", matchcardBack);
    c.background("sort_back.png", sortBack);
    c.background("flappy_back.png", flappyBack);
    c.background("dxball_back.png", dxballBack);
}
