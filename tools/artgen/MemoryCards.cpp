// SPDX-License-Identifier: MIT
// The memory game's cards: one back and sixteen faces, each a beauty thing on its own colour;
// about 158 x 222 so the 4 x 4 grid has a small gap between cards.
#include "Catalogue.h"
#include "Icons.h"

using namespace palette;

namespace {

// Draws the two kinds of card picture and hands them to the catalogue, which passes the picture's
// number on. Back and face use the same cardShape for shadow and card, so their outlines match
// when a card is turned over. On a face the number alone picks both icon and colour.
constexpr Size2 kCard{150, 212};

void cardShape(Canvas& k) {
    k.roundRect(4, 4, kCard.w - 8, kCard.h - 12, 18);
}

void cardBack(Canvas& c, const Picture&) {
    c.shadow(cardShape, 5, 0.2);
    c.shape(cardShape, raspberry.lighter(0.1));
    c.save();
    c.newPath();
    c.roundRect(16, 16, kCard.w - 32, kCard.h - 36, 12);
    // Without the clip the hearts would spill over the border: in odd rows the fifth is centred at
    // x 10 + 136 + 17 = 163, beyond the picture's own width of 150.
    c.clip();
    c.paint(candyPink.lighter(0.2));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x) {
            c.newPath();
            c.heart(10 + x * 34.0 + (y % 2) * 17, 18 + y * 26.0, 14);
            c.fill(white.withAlpha(0.35));
        }
    c.restore();
    c.newPath();
    c.roundRect(16, 16, kCard.w - 32, kCard.h - 36, 12);
    // Stroked after the restore, because the clip would cut off the outer half of the line.
    c.stroke(white, 4);
    c.shape([](Canvas& k) { k.circle(kCard.w / 2.0, kCard.h / 2.0 - 4, 34); }, white, kThin);
    c.text("?", kCard.w / 2.0, kCard.h / 2.0 - 4, 56, Canvas::Lettering{raspberry, plum, 0, 0, false});
}

void cardFace(Canvas& c, const Picture& p) {
    static const Icon faces[] = {Icon::LIPSTICK, Icon::NAIL_POLISH, Icon::DRESS,   Icon::HAIR_DRYER,
                                 Icon::COMB,     Icon::MIRROR,      Icon::PERFUME, Icon::BOW,
                                 Icon::CROWN,    Icon::FLOWER,      Icon::SHOE,    Icon::HANDBAG,
                                 Icon::RING,     Icon::SUNGLASSES,  Icon::HEART,   Icon::STAR};
    Colour colour = byNumber(p.n);
    c.shadow(cardShape, 5, 0.2);
    c.shape(cardShape, cream.lighter(0.3), Look{4, false, false});
    c.newPath();
    c.roundRect(14, 14, kCard.w - 28, kCard.h - 32, 12);
    c.fill(colour.lighter(0.55));
    c.newPath();
    c.circle(kCard.w / 2.0, kCard.h / 2.0 - 4, 56);
    c.fill(white.withAlpha(0.8));
    // Card 1 takes faces[0] and card 16 faces[15]; a number above 16 would repeat a face.
    drawIcon(c, faces[(p.n - 1) % 16], kCard.w / 2.0, kCard.h / 2.0 - 4, 96);
    look::sparkle(c, 30, 32, 9, colour.darker(0.1));
    look::sparkle(c, kCard.w - 30, kCard.h - 40, 9, colour.darker(0.1));
}

} // namespace

void addMemoryCardPictures(Catalogue& c) {
    c.single("matchcard_card_back.png", kCard, cardBack);
    c.numbered("matchcard_card%d.png", 1, 16, kCard, cardFace);
}
