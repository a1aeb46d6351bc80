// SPDX-License-Identifier: MIT
// The mini-game pictures, read back from the generated resources, fit the places and colours
// the rounds give them: the labels on the score bar can be read, the brick breaker's ball meets
// the paddle and the frame where it turns, the game-over burst is whole on its canvas, the
// result panel is full, and the picker's list ends on the tray drawn under it.
#include "GeneratedPictures.h"
#include "engine/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using engine::Color4B;
using engine::Image;

namespace {

// Relative luminance of an sRGB colour, and the contrast ratio of two luminances.
double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A picture placed centred at a design point; pixel() answers in design space (y up).
struct Placed {
    const Image& image;
    double cx, cy;
    int col(double x) const { return int(std::floor(x - cx + image.width / 2.0)); }
    int row(double y) const { return int(std::floor(cy + image.height / 2.0 - y)); }
    Color4B at(double x, double y) const {
        int c = col(x), r = row(y);
        if (c < 0 || r < 0 || c >= image.width || r >= image.height) return {0, 0, 0, 0};
        return image.pixel(c, r);
    }
};

bool opaque(Color4B p) {
    return p.a >= 128;
}

} // namespace

// The rounds' labels stand on "minigame_scorebar.png" (800 x 110 at design (400, 1110)): the
// clock at (130, 1120) and the score at (500, 1120), 50-point digits. The flappy game's are white,
// the other games' pink (249, 91, 180); every game draws the same bar over its own background.
// The lightest pixel behind a label decides whether it can be read.
TEST(MiniGamePictures, ScoreBarLabelsReadOnEveryGamesBackground) {
    struct Game {
        const char* background;
        double r, g, b; // the label colour
    };
    const Game games[] = {
        {"flappy_back.png", 255, 255, 255},   {"special_back.png", 249, 91, 180},
        {"matchcard_back.png", 249, 91, 180}, {"sort_back.png", 249, 91, 180},
        {"fish_back.png", 249, 91, 180},      {"dxball_back.png", 249, 91, 180},
    };
    std::optional<Image> bar = loadGenerated("minigame_scorebar.png");
    if (!bar) return;
    Placed placedBar{*bar, 400, 1110};
    for (const Game& game : games) {
        std::optional<Image> back = loadGenerated(game.background);
        if (!back) continue;
        Placed placedBack{*back, 400, 640};
        double lightest = 0;
        for (double labelX : {130.0, 500.0})
            for (double y = 1120 - 22; y <= 1120 + 22; ++y)
                for (double x = labelX - 45; x <= labelX + 45; ++x) {
                    Color4B over = placedBar.at(x, y), under = placedBack.at(x, y);
                    double a = over.a / 255.0;
                    auto mix = [&](uint8_t o, uint8_t u) { return o * a + u * (1 - a); };
                    lightest = std::max(lightest, luminance(mix(over.r, under.r), mix(over.g, under.g),
                                                            mix(over.b, under.b)));
                }
        EXPECT_GE(contrast(luminance(game.r, game.g, game.b), lightest), 4.5)
            << "labels on the score bar over " << game.background << ", lightest luminance " << lightest;
    }
}

// The paddle's centre runs along y 80 and a ball turns when its centre comes down to y 145
// (then it moves back up); the walls turn it at centre x 90 and 710 and y 930. Where it turns,
// the ball's opaque pixels must meet the pictures it turns on, not stop short in the air.
TEST(MiniGamePictures, TheBrickBreakersBallTurnsWhereItMeetsThePaddleAndTheFrame) {
    std::optional<Image> ball = loadGenerated("dxball_ball.png");
    std::optional<Image> pad = loadGenerated("dxball_pad.png");
    std::optional<Image> board = loadGenerated("dxball_board.png");
    if (!ball || !pad || !board) return;

    // The ball's radius: half its opaque extent across its middle row.
    int left = ball->width, right = -1;
    for (int x = 0; x < ball->width; ++x)
        if (opaque(ball->pixel(x, ball->height / 2))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    ASSERT_GT(right, left);
    const double radius = (right - left + 1) / 2.0;

    // Paddle: for the ball centred at 145 anywhere over the paddle's span, the vertical gap from
    // each ball column's lowest opaque pixel to the paddle's highest one below it.
    Placed placedPad{*pad, 400, 80};
    const double padLeft = 400 - pad->width / 2.0, padRight = 400 + pad->width / 2.0;
    double widest = -1e9, deepest = 1e9; // over the ball's places along the paddle
    for (double bx = padLeft + radius + 1; bx <= padRight - radius - 1; bx += 4) {
        Placed placedBall{*ball, bx, 145};
        double gap = 1e9;
        for (double x = bx - radius + 2; x <= bx + radius - 2; ++x) {
            double ballBottom = 1e9, padTop = -1e9;
            for (double y = 0; y <= 170; ++y) {
                if (opaque(placedBall.at(x + 0.5, y + 0.5))) ballBottom = std::min(ballBottom, y);
                if (opaque(placedPad.at(x + 0.5, y + 0.5))) padTop = std::max(padTop, y + 1);
            }
            if (ballBottom < 1e9 && padTop > -1e9) gap = std::min(gap, ballBottom - padTop);
        }
        widest = std::max(widest, gap);
        deepest = std::min(deepest, gap);
    }
    EXPECT_LE(widest, 4) << "the turning ball stops up to " << widest << " points above the paddle";
    EXPECT_GE(deepest, -4) << "the turning ball sinks up to " << -deepest << " points into the paddle";

    // Frame: the rails' inner edges, found from the board's middle outwards, at a ball's radius
    // beyond the centres where the walls turn it.
    Placed placedBoard{*board, 400, 485};
    for (double y : {300.0, 600.0, 850.0}) {
        double leftRail = 400, rightRail = 400;
        while (leftRail > 0 && !opaque(placedBoard.at(leftRail - 0.5, y)))
            --leftRail;
        while (rightRail < 800 && !opaque(placedBoard.at(rightRail + 0.5, y)))
            ++rightRail;
        EXPECT_NEAR(leftRail, 90 - radius, 4) << "the left rail at y " << y;
        EXPECT_NEAR(rightRail, 710 + radius, 4) << "the right rail at y " << y;
    }
    for (double x : {250.0, 400.0, 550.0}) {
        double topRail = 485;
        while (topRail < 1280 && !opaque(placedBoard.at(x, topRail + 0.5)))
            ++topRail;
        EXPECT_NEAR(topRail, 930 + radius, 4) << "the top rail at x " << x;
    }
}

// A picture cut by its own canvas shows a straight edge where its shape should go on.
TEST(MiniGamePictures, BurstsAreWholeOnTheirCanvas) {
    for (const char* name :
         {"minigame_gameover.png", "minigame_countdown3.png", "minigame_countdowngo.png"}) {
        std::optional<Image> image = loadGenerated(name);
        if (!image) continue;
        int cut = 0;
        for (int x = 0; x < image->width; ++x)
            cut += (image->pixel(x, 0).a > 16) + (image->pixel(x, image->height - 1).a > 16);
        for (int y = 0; y < image->height; ++y)
            cut += (image->pixel(0, y).a > 16) + (image->pixel(image->width - 1, y).a > 16);
        EXPECT_EQ(cut, 0) << name << " touches its canvas's edge";
    }
}

// A practice round's dialog puts its highest piece, the "Your score" word, at y 750 (the word
// picture 50 high) and Done at 380 (110 high): the panel must close round them rather than leave
// a band of empty panel above.
TEST(MiniGamePictures, TheResultPanelClosesRoundWhatAPracticeRoundShows) {
    std::optional<Image> back = loadGenerated("minigame_dialog_back.png");
    if (!back) return;
    Placed placed{*back, 400, 650};
    double top = 0, bottom = 1280;
    for (double y = 0; y < 1280; ++y)
        if (opaque(placed.at(400, y + 0.5))) {
            top = std::max(top, y + 1);
            bottom = std::min(bottom, y);
        }
    EXPECT_GE(top, 775 + 20) << "the word touches the panel's top";
    EXPECT_LE(top, 775 + 110) << "empty panel above the score";
    EXPECT_LE(bottom, 325 - 20) << "Done touches the panel's bottom";
    EXPECT_GE(bottom, 325 - 80) << "empty panel below Done";
}

// The picker's list is clipped at design y 100; the background draws a tray's dark lip right
// below that edge, across the whole width, so the cut cards stand in the tray.
TEST(MiniGamePictures, ThePickersListEndsOnTheTraysLip) {
    std::optional<Image> back = loadGenerated("minigame_background.png");
    if (!back) return;
    Placed placed{*back, 400, 640};
    int light = 0;
    for (double x = 0.5; x < 800; ++x) {
        Color4B p = placed.at(x, 98.5);
        if (luminance(p.r, p.g, p.b) > 0.1) ++light;
    }
    EXPECT_EQ(light, 0) << "columns without the lip under the list's edge";
}
