// SPDX-License-Identifier: MIT
// The album: its button on the title, its page, the frame a look's thumbnail sits in, the
// buttons of the full view and the confirmation panel.
#include "Catalogue.h"
#include "Icons.h"

using namespace palette;

namespace {

// A little framed picture: a photo card with a heart on it, tilted as if pinned to a wall.
void photoSymbol(Canvas& c, double cx, double cy, double size) {
    const double s = size / 100;
    c.save();
    c.translate(cx, cy);
    c.rotate(-8);
    c.shape([s](Canvas& k) { k.roundRect(-40 * s, -34 * s, 80 * s, 68 * s, 8 * s); }, white,
            Look{3, false, false});
    c.newPath();
    c.roundRect(-31 * s, -25 * s, 62 * s, 44 * s, 4 * s);
    c.fillVertical(sky.lighter(0.3), lilac.lighter(0.3), -25 * s, 19 * s);
    c.newPath();
    c.heart(0, -2 * s, 30 * s);
    c.fill(raspberry);
    c.restore();
}

// The arrow that points down into a tray: saving a look out.
void saveSymbol(Canvas& c, double cx, double cy, double size) {
    const double s = size / 100;
    c.shape(
        [=](Canvas& k) {
            k.polygon({{cx - 14 * s, cy - 40 * s},
                       {cx + 14 * s, cy - 40 * s},
                       {cx + 14 * s, cy - 2 * s},
                       {cx + 32 * s, cy - 2 * s},
                       {cx, cy + 26 * s},
                       {cx - 32 * s, cy - 2 * s},
                       {cx - 14 * s, cy - 2 * s}});
        },
        white, Look{3, false, false});
    c.newPath();
    c.moveTo(cx - 38 * s, cy + 22 * s);
    c.lineTo(cx - 38 * s, cy + 38 * s);
    c.lineTo(cx + 38 * s, cy + 38 * s);
    c.lineTo(cx + 38 * s, cy + 22 * s);
    c.stroke(white, 10 * s);
}

// A bin with its lid: deleting a look.
void deleteSymbol(Canvas& c, double cx, double cy, double size) {
    const double s = size / 100;
    c.shape(
        [=](Canvas& k) {
            k.polygon({{cx - 28 * s, cy - 22 * s},
                       {cx + 28 * s, cy - 22 * s},
                       {cx + 22 * s, cy + 40 * s},
                       {cx - 22 * s, cy + 40 * s}});
        },
        white, Look{3, false, false});
    c.shape([=](Canvas& k) { k.roundRect(cx - 38 * s, cy - 38 * s, 76 * s, 12 * s, 6 * s); }, white,
            Look{3, false, false});
    for (double x : {-11.0, 0.0, 11.0}) {
        c.newPath();
        c.moveTo(cx + x * s, cy - 12 * s);
        c.lineTo(cx + x * s, cy + 30 * s);
        c.stroke(plum.withAlpha(0.5), 4 * s);
    }
}

void albumButton(Canvas& c, const Picture& p) {
    const double r = c.width() / 2 - 6;
    static const Colour colours[] = {lilac, sea, raspberry, leaf, peach};
    look::Box face = look::roundButton(c, c.width() / 2, c.height() / 2, r, colours[p.n - 1], false);
    switch (p.n) {
    case 1:
        photoSymbol(c, face.cx(), face.cy(), face.w * 0.75);
        break;
    case 2:
        saveSymbol(c, face.cx(), face.cy(), face.w * 0.7);
        break;
    case 3:
        deleteSymbol(c, face.cx(), face.cy(), face.w * 0.7);
        break;
    case 4:
        drawIcon(c, Icon::CHECK, face.cx(), face.cy(), face.w * 0.7);
        break;
    default:
        drawIcon(c, Icon::CLOSE, face.cx(), face.cy(), face.w * 0.6);
        break;
    }
}

// The page behind the grid: a soft sky with a ribbon for the title.
void albumBackground(Canvas& c, const Picture&) {
    look::sparkleBackground(c, lilac.lighter(0.55), candyPink.lighter(0.6));
    look::ribbon(c, "My looks", 400, 90, 420, raspberry);
}

// The card a thumbnail (160 x 256) sits on, with a rim and a little shadow.
void thumbnailFrame(Canvas& c, const Picture&) {
    c.shadow([](Canvas& k) { k.roundRect(6, 6, 172, 268, 14); }, 4, 0.2);
    c.shape([](Canvas& k) { k.roundRect(6, 6, 172, 268, 14); }, cream, Look{3, false, false});
}

// The dialog that asks before a look is deleted.
void confirmPanel(Canvas& c, const Picture&) {
    look::panel(c, 8, 8, c.width() - 16, c.height() - 16, 36, raspberry);
}

} // namespace

void addAlbumPictures(Catalogue& c) {
    c.named("album_btn_%s.png", {"album", "save", "delete", "yes", "no"}, {124, 124}, albumButton);
    c.background("album_background.png", albumBackground);
    c.single("album_frame.png", {184, 280}, thumbnailFrame);
    c.single("album_panel.png", {560, 380}, confirmPanel);
}
