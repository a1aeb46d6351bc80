// SPDX-License-Identifier: MIT
// The mini-game picker, the tip screens and the pause screen.
#include "Catalogue.h"
#include "Icons.h"
#include "MiniGameArt.h"

using namespace palette;

namespace {

std::vector<std::string> gameWords(const char* picturewords::Game::*word) {
    std::vector<std::string> words;
    for (const picturewords::Game& game : picturewords::kGames)
        words.emplace_back(game.*word);
    return words;
}

// The picker's list scrolls in a view whose bottom edge is at design y 100, so the lowest row of
// cards is cut there. Below it the background draws the front of a tray, its lip exactly on that
// edge: the cards read as standing in the tray, their lower parts behind its front.
constexpr double kTrayTop = 1280 - 100; // picture row of the list's bottom edge

void pickerBack(Canvas& c, const Picture&) {
    look::sparkleBackground(c, sky.lighter(0.35), lilac.lighter(0.4));
    double w = c.width(), h = c.height();
    c.newPath();
    c.roundRect(-10, kTrayTop, w + 20, h - kTrayTop + 10, 0);
    c.fillVertical(lilac.lighter(0.15), lilac.darker(0.05), kTrayTop, h);
    // a lighter band under the lip, as if the light fell on the tray's front
    c.newPath();
    c.roundRect(-10, kTrayTop + 5, w + 20, 10, 0);
    c.fill(white.withAlpha(0.35));
    // the lip itself, in the line colour; it lies wholly below the list's edge
    c.newPath();
    c.moveTo(-10, kTrayTop + 2.5);
    c.lineTo(w + 10, kTrayTop + 2.5);
    c.stroke(plum, 5, false);
    // a row of hearts and pearls along the front
    for (int i = 0; i < 9; ++i) {
        double x = 44 + i * 89.0;
        c.newPath();
        if (i % 2 == 0)
            c.heart(x, kTrayTop + 52, 30);
        else
            c.circle(x, kTrayTop + 52, 7);
        c.fill(i % 2 == 0 ? candyPink.lighter(0.2) : white.withAlpha(0.8));
    }
}

// The picker's and the tip screen's title ribbons are centred at x 400 and their round button
// (close, Play) stands at x 720: a ribbon this much narrower than its picture ends its folded
// tails about 17 points short of the button, so the tail shows whole.
constexpr double kRibbonInset = 140;

void guide(Canvas& c, const Picture& p) {
    bool unlock = p.key == "unlock";
    double w = c.width(), h = c.height();
    look::ribbon(c, unlock ? "Win a game to unlock!" : "Play for fun!", w / 2, h / 2 - 6, w - kRibbonInset,
                 unlock ? raspberry : lilac.darker(0.1), h * 0.72);
}

// A game button, anchored at its top left in the picker: a card with the game and its name.
void gameButton(Canvas& c, const Picture& p) {
    int k = p.n - 1;
    double w = c.width(), h = c.height();
    look::Box face = look::tileButton(c, 4, 4, w - 8, h - 8, 36, miniGameColour(k), false);
    c.shape([&](Canvas& kk) { kk.roundRect(face.x + 18, face.y + 16, face.w - 36, face.h - 90, 24); }, cream,
            Look{3, false, false});
    drawMiniGameArt(c, k, face.x + 26, face.y + 22, face.w - 52, face.h - 102);
    c.text(miniGameName(k), face.cx(), face.y + face.h - 40, 44,
           Canvas::Lettering{white, plum, 5, face.w - 30});
}

void roundButton(Canvas& c, Icon icon, const Colour& colour) {
    look::Box face =
        look::roundButton(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 2, colour, false);
    drawIcon(c, icon, face.cx() + (icon == Icon::PLAY ? 4 : 0), face.cy(), face.w * 0.55);
}

// The instructions: the game's picture above, the rule below, on a cream card.
void tip(Canvas& c, const Picture& p) {
    int k = p.n - 1;
    double w = c.width(), h = c.height();
    look::panel(c, 0, 0, w, h, 48, miniGameColour(k));
    c.shape([&](Canvas& kk) { kk.roundRect(60, 60, w - 120, 440, 30); }, white, Look{3, false, false});
    drawMiniGameArt(c, k, 80, 80, w - 160, 400);
    c.paragraph(miniGameTip(k), w / 2, 580, 46, w - 100, Canvas::Lettering{plum, plum, 0, 0, false});
    for (int i = 0; i < 3; ++i)
        drawIcon(c, Icon::STAR, w / 2 - 70 + i * 70, h - 70, 46);
}

void tipTitle(Canvas& c, const Picture& p) {
    double w = c.width(), h = c.height();
    look::ribbon(c, miniGameName(p.n - 1), w / 2, h / 2 - 6, w - kRibbonInset,
                 miniGameColour(p.n - 1).darker(0.1), h * 0.72);
}

void pauseBack(Canvas& c, const Picture&) {
    look::sparkleBackground(c, lilac.lighter(0.2), plum.lighter(0.45));
}

void pauseBar(Canvas& c, const Picture&) {
    double w = c.width(), h = c.height();
    c.shape([&](Canvas& k) { k.pill(4, 4, w - 8, h - 12); }, candyPink);
    c.text("Paused", w / 2 - 80, h / 2 - 2, 60, Canvas::Lettering{white, plum, 6, 0});
}

void pausePill(Canvas& c, const Picture& p) {
    bool restart = p.key == "restart";
    look::Box face = look::pillButton(c, 4, 4, c.width() - 8, c.height() - 8,
                                      restart ? butter.darker(0.05) : raspberry, false);
    double icon = face.h * 0.6;
    if (restart) {
        c.save();
        c.translate(face.x + 40, face.cy() - icon / 2);
        c.scale(icon / 100);
        drawIcon(c, Icon::RESTART, 50, 50, 100);
        c.restore();
    } else {
        drawIcon(c, Icon::HOME, face.x + 40 + icon / 2, face.cy(), icon);
    }
    c.text(restart ? "Restart" : "Quit", face.cx() + icon / 2, face.cy(), face.h * 0.46,
           Canvas::Lettering{white, plum, 5, face.w - icon - 70});
}

} // namespace

void addMiniGameMenuPictures(Catalogue& c) {
    c.background("minigame_background.png", pickerBack);
    c.named("minigame_guide_%s.png", {"practise", "unlock"}, {560, 120}, guide);
    c.named("minigame_btn_%s.png", gameWords(&picturewords::Game::button), {360, 300}, gameButton);
    c.single("minigame_close.png", {100, 100},
             [](Canvas& k, const Picture&) { roundButton(k, Icon::CLOSE, raspberry); });
    c.named("%s_tip.png", gameWords(&picturewords::Game::tip), {720, 900}, tip);
    c.named("%s_tip_title.png", gameWords(&picturewords::Game::tip), {540, 120}, tipTitle);
    c.single("minigame_play.png", {120, 120},
             [](Canvas& k, const Picture&) { roundButton(k, Icon::PLAY, leaf); });
    c.background("minigame_pause_background.png", pauseBack);
    c.single("minigame_pause_bar.png", {760, 130}, pauseBar);
    c.single("minigame_pause_cancel.png", {116, 116},
             [](Canvas& k, const Picture&) { roundButton(k, Icon::PLAY, leaf); });
    c.named("minigame_pause_%s.png", {"restart", "quit"}, {380, 130}, pausePill);
}
