// SPDX-License-Identifier: MIT
// The lipstick station booted headless with the game's own art: the mouth with its marks, spots
// and hair; the lipstick and the light on the colour layer's pixels; the buttons stepping aside
// during a colour stroke; the paper, the tape and its four frames; coin items paid per stroke;
// an item dropped by a tool change; and the background / foreground round trip with every tool.
#include "Stations/LipstickScreen.h"

#include "Controls/CoinBar.h"
#include "GameState.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "support/GameFlow.h"
#include "support/StationPlay.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>

using namespace engine;

namespace {

bool showsPicture(const Sprite* sprite, const std::string& picture) {
    return sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with(picture);
}

// A player who has won items 2 to 4 of the five tools; items 5 to 7 of the lipstick and the
// light stay priced.
GameHarness::Options withLipstickItemsWon(GameHarness::Options options = {}) {
    options.presetStore = [](SettingsStore& store) {
        for (int category = 25; category <= 29; ++category)
            for (int slot = 0; slot < 3; ++slot)
                store.setBool(format("OPENEDITEM%d%d", category, slot), true);
    };
    return options;
}

class LipstickScreenTest : public ::testing::Test {
protected:
    explicit LipstickScreenTest(GameHarness::Options options = withLipstickItemsWon()) : game(options) {}

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        station = dynamic_cast<LipstickScreen*>(intoStation(game, STATION_LIPSTICK));
        ASSERT_NE(station, nullptr);
        play = StationPlay(game, station);
    }

    // A colour band across the lips at height y.
    void colourStroke(int tool, int item, float y) {
        if (station->currentTool != tool - 1) play.tapTool(tool);
        play.pickItem(item);
        play.stroke({280, y}, {480, y});
    }
    int visibleButtons() const {
        int n = 0;
        for (auto* button : station->toolButtons)
            n += button->isVisible();
        return n;
    }

    GameHarness game;
    LipstickScreen* station = nullptr;
    StationPlay play{game, nullptr};
};

TEST_F(LipstickScreenTest, AFreshMouthShowsItsMarksSpotsAndHair) {
    EXPECT_EQ(station->bareLips->getPosition(), LipstickScreen::kLipsPosition);
    for (int i = 0; i < LipstickScreen::kMarkCount; ++i) {
        EXPECT_TRUE(station->problemMarks[size_t(i)]->isVisible());
        EXPECT_EQ(station->problemMarks[size_t(i)]->getPosition(), LipstickScreen::PROBLEM_POS[i]);
        EXPECT_TRUE(showsPicture(station->problemMarks[size_t(i)], format("lipstick_problem%d.png", i + 1)));
    }
    for (int i = 0; i < LipstickScreen::kSpotCount; ++i)
        EXPECT_EQ(station->spots[size_t(i)]->getPosition(), LipstickScreen::SPOT_POS[i]);
    ASSERT_NE(station->lipHair, nullptr);
    EXPECT_EQ(station->lipHair->getPosition(), LipstickScreen::kHairPosition);
    // The colour lies over the bare lips and under the marks, the spots and the hair.
    EXPECT_EQ(station->bareLips->getZOrder(), 1);
    EXPECT_EQ(station->lipLayer->getZOrder(), 2);
    EXPECT_EQ(station->lipHair->getZOrder(), 3);
    EXPECT_EQ(shownAnywhere(station->lipLayer), 0);
    EXPECT_FALSE(station->nextButton->isVisible());
    EXPECT_TRUE(station->toolHint->isVisible());
    EXPECT_GT(station->toolHint->getNumberOfRunningActions(), 0) << "the hint blinks";
    const float toolY[] = {950, 800, 650, 950, 800};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(station->toolButtons[size_t(n - 1)]->getPosition(),
                  Vec2(n <= 3 ? 80.0f : 720.0f, toolY[n - 1]));

    // A touch on the face with no item in hand is not claimed.
    play.stroke({280, 560}, {480, 560});
    EXPECT_EQ(shownAnywhere(station->lipLayer), 0);
    EXPECT_EQ(station->lipstickTool, nullptr);

    Json d = game.describe();
    EXPECT_EQ(d["class"], "LipstickScreen");
    ASSERT_EQ(d["marks"].size(), 3u);
    EXPECT_EQ(d["marks"][2]["x"], 420);
    ASSERT_EQ(d["spots"].size(), 4u);
    EXPECT_EQ(d["hair"]["present"], true);
    EXPECT_EQ(d["tools"][3]["name"], "lipstick");
    EXPECT_EQ(d["lips"]["picture"], "lipstick_lip1.png");
    EXPECT_EQ(d["inHand"], nullptr);
}

// One colour picture at a time: the same item keeps the strokes, another item or the other tool
// starts the lips afresh at its first touch.
TEST_F(LipstickScreenTest, TheLipsShowOneColourAtATime) {
    colourStroke(4, 3, 560);
    colourStroke(4, 3, 610);
    EXPECT_GT(shownIn(station->lipLayer, around({380, 560}, 10)), 0);
    EXPECT_GT(shownIn(station->lipLayer, around({380, 610}, 10)), 0);
    EXPECT_TRUE(showsPicture(station->lipLayer->getTargetCopy(), "lipstick_lip3.png"));

    struct Case {
        int tool, item;
        const char* picture;
    };
    for (Case c : {Case{4, 5, "lipstick_lip5.png"}, Case{5, 5, "lipstick_light5.png"},
                   Case{4, 5, "lipstick_lip5.png"}}) {
        SCOPED_TRACE(c.picture);
        ASSERT_GT(shownAnywhere(station->lipLayer), 0);
        if (station->currentTool != c.tool - 1) play.tapTool(c.tool);
        g_nCoin = 4; // item 5 is priced
        play.pickItem(c.item);
        game.press(280, 585);
        EXPECT_EQ(shownAnywhere(station->lipLayer), 0) << "the colour before is gone at the first touch";
        EXPECT_TRUE(showsPicture(station->lipLayer->getTargetCopy(), c.picture));
        for (float x = 290; x <= 480; x += 10)
            game.move(x, 585);
        game.release(480, 585);
        game.advance(0.9);
        EXPECT_GT(shownIn(station->lipLayer, around({380, 585}, 10)), 0);
        EXPECT_EQ(shownIn(station->lipLayer, around({380, 630}, 5)), 0);
    }
}

TEST_F(LipstickScreenTest, TheButtonsStepAsideDuringAColourStrokeAndTheHintStaysAway) {
    play.tapTool(2); // not tool 1: the hint still blinks
    ASSERT_TRUE(station->toolHint->isVisible());
    play.tapTool(4);
    play.pickItem(1);
    game.press(280, 585);
    EXPECT_EQ(visibleButtons(), 0);
    EXPECT_FALSE(station->toolHint->isVisible());
    game.move(380, 585);
    EXPECT_EQ(game.describe()["tools"][0]["visible"], false);
    game.release(380, 585);
    EXPECT_EQ(visibleButtons(), 5) << "the buttons come back when the touch ends";
    EXPECT_FALSE(station->toolHint->isVisible()) << "the hint does not";
    EXPECT_FALSE(station->nextButton->isVisible()) << "only tool 1 shows Next";
    game.advance(0.9); // the menus' 800 ms window, which the touch restarted

    // Other tools leave the buttons where they are.
    play.tapTool(1);
    play.pickItem(1);
    game.press(600, 300);
    EXPECT_EQ(visibleButtons(), 5);
    game.release(600, 300);
    EXPECT_TRUE(station->nextButton->isVisible());
}

TEST_F(LipstickScreenTest, ThePaperWipesEveryMarkItCovers) {
    play.tapTool(1);
    play.pickItem(2);
    // The paper hangs 160 below and 40 above the finger: through mark 3, then mark 2.
    game.press(420, 700);
    game.move(420, 640);
    EXPECT_TRUE(station->problemMarks[2]->isVisible());
    game.move(420, 560);
    EXPECT_FALSE(station->problemMarks[2]->isVisible()) << "hidden at once, in the drag";
    for (float t = 0.1f; t <= 1.0f; t += 0.1f)
        game.move(420 + (701 - 420) * t, 560 + (760 - 560) * t);
    game.release(701, 760);
    EXPECT_FALSE(station->problemMarks[1]->isVisible());
    EXPECT_TRUE(station->problemMarks[0]->isVisible());
    EXPECT_EQ(game.describe()["marks"][1]["visible"], false);
}

TEST_F(LipstickScreenTest, TheTapeSnapsOverTheHairAndPlaysItsFourFramesEvenWithoutHair) {
    for (int pull = 1; pull <= 2; ++pull) {
        SCOPED_TRACE("pull " + std::to_string(pull));
        play.tapTool(2);
        play.pickItem(1);
        game.press(600, 500);
        game.move(560, 560);
        game.move(520, 620);
        ASSERT_TRUE(station->bItemInHand);
        game.move(480, 690); // the 180 x 120 tape now covers (414, 752)
        EXPECT_FALSE(station->bItemInHand);
        EXPECT_EQ(station->lipHair, nullptr);
        EXPECT_EQ(station->tapeTool->getPosition(), LipstickScreen::kHairPosition);
        EXPECT_EQ(game.describe()["hair"]["present"], false);
        game.move(450, 700);
        EXPECT_EQ(station->tapeTool->getPosition(), LipstickScreen::kHairPosition) << "it stays put";
        game.release(450, 700);
        for (int frame = 1; frame <= 4; ++frame) {
            EXPECT_TRUE(showsPicture(station->tapeTool, format("lipstick_sticker%d.png", frame))) << frame;
            EXPECT_TRUE(station->tapeTool->isVisible());
            game.advance(0.5);
        }
        game.advance(0.1);
        EXPECT_FALSE(station->tapeTool->isVisible()) << "hidden after 2 s";
        EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278) << "the strip stays down";
        EXPECT_EQ(station->currentTool, LipstickScreen::TOOL_TAPE);
    }
}

TEST_F(LipstickScreenTest, ACoinItemCostsFourCoinsForEveryStroke) {
    g_nCoin = 9;
    play.tapTool(4);
    ASSERT_EQ(play.stripButton(5)->getType(), NSPMI_TYPE_COIN);
    struct Case {
        int after;
        bool inHand;
    };
    for (Case c : {Case{5, true}, Case{1, true}, Case{0, false}}) {
        play.pickItem(5);
        EXPECT_EQ(g_nCoin, c.after);
        EXPECT_EQ(game.store().getInt("COIN", -1), c.after);
        EXPECT_EQ(station->coinBar->getCoinText(), std::to_string(c.after));
        EXPECT_EQ(station->bItemInHand, c.inHand);
        if (!c.inHand) break;
        play.stroke({280, 585}, {480, 585});
        EXPECT_FALSE(station->bItemInHand) << "one pick serves one stroke";
        EXPECT_TRUE(showsPicture(station->lipLayer->getTargetCopy(), "lipstick_lip5.png"));
    }
}

// An item picked and not used is dropped when another tool is tapped: the next touch on the face
// claims nothing.
TEST_F(LipstickScreenTest, AnItemPickedThenAnotherToolTappedDoesNothingOnTheFace) {
    struct Case {
        int picked, tapped;
    };
    for (Case c : {Case{4, 5}, Case{2, 1}, Case{5, 3}}) {
        SCOPED_TRACE("tool " + std::to_string(c.picked) + " then " + std::to_string(c.tapped));
        play.tapTool(c.picked);
        play.pickItem(1);
        play.tapTool(c.tapped);
        EXPECT_FALSE(station->bItemInHand);
        play.stroke({600, 500}, {300, 585});
        EXPECT_EQ(shownAnywhere(station->lipLayer), 0);
        EXPECT_NE(station->lipHair, nullptr);
        EXPECT_TRUE(station->problemMarks[2]->isVisible());
        EXPECT_EQ(station->lipstickTool, nullptr);
        EXPECT_EQ(station->lightTool, nullptr);
        EXPECT_EQ(station->tapeTool, nullptr);
        EXPECT_EQ(visibleButtons(), 5);
        play.tapTool(c.tapped); // off again
    }
}

// Over a background period the colour is rebuilt from its snapshot only while the lipstick or the
// light is current with an item chosen; with any other tool the layer is left as it is. The
// marks, spots and hair are never rebuilt.
TEST_F(LipstickScreenTest, BackgroundAndForegroundRebuildTheColourOnlyForAColourTool) {
    colourStroke(5, 2, 585);
    Sprite* hair = station->lipHair;
    Sprite* mark = station->problemMarks[0];

    struct Case {
        const char* name;
        int tool; // tapped before going away, 0 for none
        int pick; // item picked after it, 0 for none
        bool rebuilt;
        const char* picture;
    };
    for (Case c :
         {Case{"light with an item", 5, 2, true, "lipstick_light2.png"}, Case{"paper", 1, 1, false, ""},
          Case{"tape", 2, 0, false, ""}, Case{"spot remover", 3, 1, false, ""},
          Case{"no tool", 0, 0, false, ""}, Case{"lipstick without an item", 4, 0, false, ""},
          Case{"lipstick with an item", 4, 3, true, "lipstick_lip3.png"}}) {
        SCOPED_TRACE(c.name);
        if (c.tool > 0 && station->currentTool != c.tool - 1) play.tapTool(c.tool);
        if (c.tool == 0 && station->currentTool >= 0) play.tapTool(station->currentTool + 1);
        if (c.pick) play.pickItem(c.pick);
        ScratchOffLayer* before = station->lipLayer;
        std::vector<uint8_t> display = before->displayTexture->readPixels();
        std::vector<uint8_t> mask = before->getMaskTexture()->readPixels();
        ASSERT_GT(shownAnywhere(before), 0);

        game.background();
        game.foreground();
        game.advance(0.6);
        EXPECT_EQ(station->lipLayer.get() != before, c.rebuilt);
        EXPECT_EQ(station->lipLayer->displayTexture->readPixels(), display);
        EXPECT_EQ(station->lipLayer->getMaskTexture()->readPixels(), mask);
        EXPECT_EQ(station->lipLayer->getParent(), station->background);
        EXPECT_EQ(station->lipLayer->getZOrder(), 2);
        if (c.rebuilt) {
            EXPECT_TRUE(showsPicture(station->lipLayer->getTargetCopy(), c.picture));
        }
        EXPECT_EQ(station->lipHair.get(), hair);
        EXPECT_EQ(station->problemMarks[0], mark);
    }
}

class LipstickFullFrame : public LipstickScreenTest {
protected:
    LipstickFullFrame() : LipstickScreenTest(withLipstickItemsWon(GameHarness::fullFrame())) {}
};

// What the player sees after a background period is what she saw before it, pixel for pixel.
TEST_F(LipstickFullFrame, TheScreenLooksTheSameAfterABackgroundPeriod) {
    play.tapTool(4);
    play.pickItem(2);
    // Colour drawn straight onto the layer: the frames of a player's strokes are slow at this size
    // and are not what this test is about. The hint goes with the first colour touch.
    game.press(280, 560);
    game.release(280, 560);
    ScratchOffLayer* lips = station->lipLayer;
    for (auto [from, to] :
         {std::pair{Vec2(260, 560), Vec2(500, 560)}, std::pair{Vec2(260, 610), Vec2(500, 610)}}) {
        lips->bDrawing = false;
        lips->doScratch(from, false);
        lips->bDrawing = true;
        lips->doScratch(to, false);
        lips->bDrawing = false;
    }
    play.pickItem(2);
    game.frames(1);
    Image before = game.frame();

    game.background();
    game.foreground();
    game.advance(0.6);
    ASSERT_NE(station->lipLayer.get(), lips) << "the colour was rebuilt";
    Image after = game.frame();
    ASSERT_EQ(before.width, after.width);
    EXPECT_TRUE(before.rgba == after.rgba);
}

} // namespace
