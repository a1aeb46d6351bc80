// SPDX-License-Identifier: MIT
// The coin-earning screen: its background, close button and the eight coin buttons, one per
// mini-game, each showing the game and the coins a won round pays.
#include "Catalogue.h"
#include "Icons.h"
#include "MiniGameArt.h"

#include <string>

using namespace palette;

namespace {

void coinBack(Canvas& c, const Picture&) {
    look::sparkleBackground(c, butter.lighter(0.35), peach.lighter(0.35));
    for (int i = 0; i < 12; ++i)
        drawIcon(c, Icon::COIN, 60 + (i * 137) % 700, 300 + (i * 211) % 900, 40);
    look::ribbon(c, "Win Coins!", 400, 190, 380, gold.darker(0.05));
}

void closeButton(Canvas& c, const Picture&) {
    look::Box face =
        look::roundButton(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 2, raspberry, false);
    drawIcon(c, Icon::CLOSE, face.cx(), face.cy(), face.w * 0.55);
}

// Button b starts mini-game b and shows what a won round of it pays.
void coinButton(Canvas& c, const Picture& p) {
    int k = p.n - 1;
    int reward = picturewords::kGames[size_t(k)].coinReward;
    look::Box face = look::pillButton(c, 4, 2, c.width() - 8, c.height() - 4, miniGameColour(k), false);
    c.shape([&](Canvas& kk) { kk.roundRect(face.x + 16, face.y + 8, 120, face.h - 16, 16); }, cream, kThin);
    drawMiniGameArt(c, k, face.x + 20, face.y + 10, 112, face.h - 20);
    c.text(miniGameName(k), face.x + 290, face.cy(), 42, Canvas::Lettering{white, plum, 5, 280});
    c.shape([&](Canvas& kk) { kk.pill(face.x + face.w - 170, face.y + 12, 150, face.h - 24); },
            plum.lighter(0.15), Look{3, false, false});
    drawIcon(c, Icon::COIN, face.x + face.w - 138, face.cy(), face.h - 34);
    c.text("+" + std::to_string(reward), face.x + face.w - 68, face.cy(), 40,
           Canvas::Lettering{butter, plum, 4, 0});
}

} // namespace

void addCoinScreenPictures(Catalogue& c) {
    c.background("coin_back.png", coinBack);
    c.single("coin_btn_close.png", {100, 100}, closeButton);
    c.numbered("coin_btn%d.png", 1, kMiniGameCount, {640, 108}, coinButton);
}
