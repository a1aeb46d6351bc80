// SPDX-License-Identifier: MIT
#include "MiniGameArt.h"

#include "Characters.h"
#include "Icons.h"

#include <array>
#include <cmath>
#include <tuple>

using namespace palette;

// Gives each of the eight mini games its name, tip, theme colour and a small picture, all chosen
// by the same index k. The name, tip and colour come from tables that wrap k round with a
// remainder, so k should be 0 or more. The pictures are scene functions with fixed coordinates in
// a 200 x 160 frame, which drawMiniGameArt scales into the caller's box. The order of the three
// tables and of its switch must stay the same, or a game gets another one's text or picture.
const std::string& miniGameName(int k) {
    static const auto names = std::to_array<std::string>(
        {"Odd One Out", "Memory", "Sorting", "Tap Tap", "Jump Up", "Flappy", "Fishing", "Bricks"});
    // The array's length comes from its initialiser, so a forgotten name stops the build here; an
    // array declared with the full length would just hold an empty string.
    static_assert(std::tuple_size_v<decltype(names)> == kMiniGameCount, "a name for every game");
    return names[size_t(k % kMiniGameCount)];
}

const std::string& miniGameTip(int k) {
    static const auto tips = std::to_array<std::string>({
        "All the pictures are the same but one. Find the odd one out and tap it! A right tap gives 2 points.",
        "Turn over two cards at a time. Find all the pairs in as few moves as you can!",
        "Things come down the middle. Swipe each one left or right into the box that shows the same thing!",
        "Things pop up out of the tubes. Tap them quickly! A clock gives you time, a bomb takes it away.",
        "Tilt to move left and right. Bounce from block to block and climb as high as you can!",
        "Tap to fly up! Catch the hearts for more time and keep away from the lightning.",
        "Tap to cast the line. Catch fish and clams before the time runs out!",
        "Slide the paddle and keep the ball bouncing. Break every brick!",
    });
    static_assert(std::tuple_size_v<decltype(tips)> == kMiniGameCount, "a tip for every game");
    return tips[size_t(k % kMiniGameCount)];
}

Colour miniGameColour(int k) {
    static const auto colours = std::to_array<Colour>(
        {candyPink, lilac, mint, butter, peach, sky, sea.lighter(0.3), raspberry.lighter(0.2)});
    static_assert(std::tuple_size_v<decltype(colours)> == kMiniGameCount, "a colour for every game");
    return colours[size_t(k % kMiniGameCount)];
}

namespace {

// Each scene is drawn in a 200 x 160 frame.
void spot(Canvas& c) {
    // the game's own puzzle: a grid of tiles, every heart whole but one with a bite out of it
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Tile centres fall at x 50, 100, 150 and y 30, 80, 130; tiles 44 wide leave gaps of
            // 6.
            const double x = 50 + i * 50.0, y = 30 + j * 50.0;
            c.shape([=](Canvas& k) { k.roundRect(x - 22, y - 22, 44, 44, 12); }, byNumber(1).lighter(0.55),
                    Look{2, false, false});
            drawOddOneOutObject(c, 1, i == 2 && j == 1, x, y, 34);
        }
    // Rings the odd tile, i 2 and j 1, at (150, 80). It is drawn after the loop since it reaches
    // over the neighbouring tiles, which would otherwise cover part of it. Move the odd one and
    // this centre must follow.
    c.newPath();
    c.circle(150, 80, 30);
    c.stroke(leaf, 6);
}

void card(Canvas& c) {
    c.save();
    c.translate(60, 84);
    c.rotate(-12);
    c.shape([](Canvas& k) { k.roundRect(-38, -56, 76, 108, 12); }, lilac);
    c.newPath();
    c.star(0, -2, 22, 10);
    c.fill(white.withAlpha(0.8));
    c.restore();
    // The first card's turn and shift are undone before this one is placed, so both positions
    // count from the frame's corner. Each card is drawn round its own origin, which is why moving
    // comes before turning.
    c.save();
    c.translate(138, 80);
    c.rotate(10);
    c.shape([](Canvas& k) { k.roundRect(-38, -56, 76, 108, 12); }, cream);
    drawIcon(c, Icon::BOW, 0, -2, 56);
    c.restore();
}

// As the round shows it: two crates at the bottom, each with its kind lying on it, and the
// column coming down the middle, its lowest thing ringed and swiped into the crate of its kind.
void sort(Canvas& c) {
    c.newPath();
    c.roundRect(76, 0, 48, 118, 22);
    c.fill(mint.lighter(0.55));
    // Side 0 is the left crate with the lipstick, side 1 the right one with the flower. The ringed
    // thing below is a lipstick, so the swipe has to point left; swapping the kinds means turning
    // the arrow too.
    for (int side = 0; side < 2; ++side) {
        double x = side ? 130 : 0;
        drawSortCrate(c, x, 104, 70, 53);
        drawIcon(c, side ? Icon::FLOWER : Icon::LIPSTICK, x + 24, 118, 24);
    }
    drawIcon(c, Icon::FLOWER, 100, 26, 34);
    c.newPath();
    c.circle(100, 84, 25);
    c.stroke(butter, 5);
    drawIcon(c, Icon::LIPSTICK, 100, 84, 36);
    // the swipe: a finger's path from the lowest thing towards its crate
    c.moveTo(72, 80);
    c.curveTo(60, 80, 52, 84, 46, 90);
    c.stroke(plum, 5);
    c.newPath();
    // The arrowhead's tip is (38, 98); the middle of its opposite edge, (46, 89), meets the end of
    // the curve at (46, 90).
    c.polygon({{38, 98}, {40, 84}, {52, 94}});
    c.fill(plum);
}

void tap(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        double x = 40 + i * 60.0;
        c.shape([x](Canvas& k) { k.roundRect(x - 24, 100, 48, 54, 8); }, i == 1 ? butter : lilac);
        c.newPath();
        // As wide as the tube and centred on its top edge, so it reads as the open mouth.
        c.ellipse(x, 100, 24, 8);
        c.fill(plum.lighter(0.1));
    }
    drawIcon(c, Icon::COIN, 100, 66, 54);
    drawIcon(c, Icon::STAR, 40, 80, 36);
    look::sparkle(c, 132, 30, 12, butter);
}

// As the round shows it: the jumper in the sky over the cloud bank, bouncing up off candy blocks.
void jump(Canvas& c) {
    c.save();
    c.newPath();
    c.roundRect(0, 0, 200, 160, 18);
    // Keeps the sky and clouds inside the rounded frame: the outer cloud circles reach from x -20
    // to 220 and down to y 178.
    c.clip();
    c.paint(white);
    c.newPath();
    c.roundRect(0, 0, 200, 160, 0);
    c.fillVertical(lilac.lighter(0.55), sky.lighter(0.45), 0, 160);
    c.newPath();
    for (int i = 0; i < 6; ++i)
        c.circle(i * 40.0, 158, 20);
    c.fill(white);
    c.restore();
    // The list's type is deduced from the first element, so that one has to name std::tuple and
    // use doubles; the plain braces after it convert to the same type.
    for (auto [x, y, n] : {std::tuple{14.0, 112.0, 1}, {130.0, 104.0, 2}, {44.0, 56.0, 3}})
        c.shape([x = x, y = y](Canvas& k) { k.roundRect(x, y, 44, 24, 12); }, byNumber(n), kThin);
    // Placed to match the second block: 152 is its middle (130 + 22) and 8 + 96 = 104 its top
    // edge. Move them together.
    drawPerson(c, person(3), 152, 8, 96);
    for (int side = -1; side <= 1; side += 2) {
        c.moveTo(152 + side * 30.0, 100);
        c.lineTo(152 + side * 40.0, 92);
    }
    c.stroke(white, 4);
}

void flappy(Canvas& c) {
    c.newPath();
    c.ellipse(100, 140, 120, 30);
    c.fill(leaf.lighter(0.3));
    c.shape([](Canvas& k) { k.ellipse(90, 78, 40, 32); }, butter);
    c.shape([](Canvas& k) { k.ellipse(74, 82, 22, 12); }, butter.darker(0.1), kThin);
    c.newPath();
    c.circle(106, 70, 7);
    c.fill(white);
    c.newPath();
    c.circle(108, 70, 3.5);
    c.fill(plum);
    // The beak starts at x 126, inside the body's right edge at 130, so no gap shows between them.
    c.shape([](Canvas& k) { k.polygon({{126, 78}, {146, 84}, {126, 92}}); }, peach.darker(0.1), kThin);
    drawIcon(c, Icon::HEART, 168, 40, 34);
    drawIcon(c, Icon::HEART, 30, 34, 26);
}

void fishing(Canvas& c) {
    // the round's own scene: a girl in a boat, her rod's line down into the sea, a fish to catch
    c.save();
    c.newPath();
    c.roundRect(0, 0, 200, 160, 20);
    c.clip();
    c.newPath();
    c.roundRect(0, 56, 200, 104, 0);
    c.fillVertical(sea.lighter(0.35), sea, 56, 160);
    c.newPath();
    // Sky and sea overlap by 2, from y 56 to 58, so no seam shows; the sky is painted later, which
    // puts the waterline at 58, where the wave line runs.
    c.roundRect(0, 0, 200, 58, 0);
    c.fillVertical(sky.lighter(0.5), sky.lighter(0.2), 0, 58);
    c.restore();
    Person girl = person(2);
    girl.pose = Pose::SITTING;
    drawPerson(c, girl, 150, -2, 66);
    // The hull comes after the girl, so it hides whatever of her lies behind it and she seems to
    // sit inside.
    c.shape(
        [](Canvas& k) {
            k.moveTo(104, 48);
            k.lineTo(196, 46);
            k.curveTo(192, 66, 176, 72, 160, 72);
            k.lineTo(128, 72);
            k.curveTo(116, 70, 108, 60, 104, 48);
            k.close();
        },
        raspberry.lighter(0.25), kThin);
    c.moveTo(146, 38);
    c.curveTo(120, 22, 80, 16, 54, 18);
    c.stroke(wood.darker(0.2), 4);
    c.moveTo(54, 18);
    c.lineTo(60, 108);
    c.stroke(plum, 2);
    c.newPath();
    // With y pointing down, 0 to pi is the lower half of the circle, a hook open at the top whose
    // right end (61, 114) lies just under the line's end. The new path before it matters:
    // cairo_arc would otherwise draw a line from the current point.
    cairo_arc(c.cr(), 55, 114, 6, 0, M_PI);
    c.stroke(silver.darker(0.3), 3);
    c.shape(
        [](Canvas& k) {
            k.ellipse(96, 124, 26, 14);
            k.polygon({{118, 124}, {136, 110}, {136, 138}});
        },
        peach);
    c.newPath();
    c.circle(82, 120, 4);
    c.fill(plum);
    c.newPath();
    c.moveTo(0, 58);
    // Five waves of 40 span the 200 wide frame. Each leaves and arrives at the same slope, 6 up
    // over 10 along, so they join without a kink.
    for (int i = 0; i < 5; ++i)
        c.curveTo(i * 40 + 10, 52, i * 40 + 30, 64, i * 40 + 40, 58);
    c.stroke(white.withAlpha(0.85), 3);
}

void bricks(Canvas& c) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            // Numbers run from 1 to 6 and are equal along a diagonal, so bricks side by side or
            // above each other get different ones.
            Colour b = byNumber(i + j + 1);
            c.shape([i, j](Canvas& k) { k.roundRect(10 + i * 46.0, 10 + j * 26.0, 42, 22, 6); }, b, kThin);
        }
    c.shape([](Canvas& k) { k.circle(120, 110, 12); }, white);
    c.shape([](Canvas& k) { k.pill(60, 138, 90, 18); }, raspberry);
}

} // namespace

void drawMiniGameArt(Canvas& c, int k, double x, double y, double w, double h) {
    // The smaller ratio keeps the whole scene in the box, and the rest is split evenly: a 300 x
    // 160 box gives s = 1 and 50 free on each side. The shift comes before the scale because it is
    // in the caller's units. Width and height must be above zero.
    double s = std::min(w / 200.0, h / 160.0);
    c.save();
    c.translate(x + (w - 200 * s) / 2, y + (h - 160 * s) / 2);
    c.scale(s);
    // The length checks on the tables do not cover this switch, so a new or moved game has to be
    // changed here by hand; 7 and any number without a case draw the bricks.
    switch (k) {
    case 0:
        spot(c);
        break;
    case 1:
        card(c);
        break;
    case 2:
        sort(c);
        break;
    case 3:
        tap(c);
        break;
    case 4:
        jump(c);
        break;
    case 5:
        flappy(c);
        break;
    case 6:
        fishing(c);
        break;
    default:
        bricks(c);
        break;
    }
    c.restore();
}
