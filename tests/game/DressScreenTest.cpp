// SPDX-License-Identifier: MIT
// The dress-up station: pieces put on at once from the strips, one of each kind, priced pieces
// charged on every pick, and a figure that takes no touch.
#include "Stations/DressScreen.h"

#include "Controls/CoinBar.h"
#include "Controls/ItemScrollView.h"
#include "GameState.h"
#include "Stations/StationRegistry.h"
#include "support/GameFlow.h"
#include "support/StationChecks.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Tap points of the five tools, one column spaced 170 apart.
constexpr float kToolX = 100;
constexpr float kToolY[] = {950, 780, 610, 440, 270};

// Plays the dress station through the harness: tapTool() opens a tool's strip, pickItem() presses
// an item in it, and the tests then read the worn pieces, the sprites on the figure and the coins.
// Tools and items count from 1 but kinds count from 0, so tool 3 is kind 2, and a worn value of 0
// means nothing of that kind. The station pointer is borrowed from the running game and is found
// anew for each test in SetUp().
class DressScreenTest : public ::testing::Test {
protected:
    static GameHarness::Options withNecklace3Won() {
        GameHarness::Options options;
        // The store has to be filled through the options, because the constructor builds the game
        // before SetUp() runs.
        options.presetStore = [](SettingsStore& store) { store.setBool("OPENEDITEM341", true); };
        return options;
    }
    DressScreenTest() : game(withNecklace3Won()) {}

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        station = dynamic_cast<DressScreen*>(intoStation(game, STATION_DRESS));
        ASSERT_NE(station, nullptr);
    }

    // Takes tools 1 to 5; tool 3 taps kToolY[2], which is 610. The wait lets game time pass before
    // the caller looks at the strip or picks from it.
    void tapTool(int n) {
        game.tap(kToolX, kToolY[n - 1]);
        game.advance(0.9);
    }

    // The strip's button of the item, pressed as its menu would.
    void pickItem(int itemNumber) { pickStripItem(game, station, itemNumber); }

    // Pieces under `background` other than the body.
    int piecesOnTheFigure() const {
        // Counts real child sprites instead of asking worn(), so a replaced piece left behind on
        // the figure would be noticed.
        int count = 0;
        for (const auto& child : station->background->getChildren())
            if (child.get() != station->body && dynamic_cast<Sprite*>(child.get())) ++count;
        return count;
    }

    GameHarness game;
    DressScreen* station = nullptr;
};

TEST_F(DressScreenTest, SheArrivesInDressOneAndNothingElse) {
    EXPECT_EQ(station->worn(DressScreen::TOOL_DRESS), 1);
    for (int kind = DressScreen::TOOL_SHOES; kind < DressScreen::kKinds; ++kind)
        EXPECT_EQ(station->worn(kind), 0) << kind;
    Sprite* dress = station->wornSprite(DressScreen::TOOL_DRESS);
    ASSERT_NE(dress, nullptr);
    EXPECT_TRUE(dress->hasTexture());
    EXPECT_EQ(dress->getParent(), station->background);
    EXPECT_EQ(dress->getZOrder(), 5);
    EXPECT_EQ(dress->getPosition(), DressScreen::kFigurePosition);
    EXPECT_EQ(piecesOnTheFigure(), 1);
    EXPECT_FALSE(station->nextButton->isVisible());
    EXPECT_EQ(station->description().stripMode, NSPM_MODE_NORMAL);

    tapTool(1);
    EXPECT_TRUE(station->nextButton->isVisible()) << "the dress tool shows Next";
    EXPECT_FALSE(station->toolHint->isVisible());
}

TEST_F(DressScreenTest, EachPickReplacesThePieceOfItsKindAtItsLayer) {
    g_nCoin = 20;
    struct Pick {
        int tool, item, z;
    };
    // Necklaces come twice in a row to test replacement, and the dress comes last to replace the
    // one she arrives in. Layers belong to the kind, not to the item or the order of picking.
    for (Pick p :
         {Pick{3, 3, 2}, Pick{3, 5, 2}, Pick{2, 2, 6}, Pick{4, 1, 3}, Pick{5, 6, 4}, Pick{1, 7, 5}}) {
        tapTool(p.tool);
        // Each tool has its own strip category: tool 1 opens 32 and tool 5 opens 36.
        EXPECT_EQ(station->itemStrip->getCategory(), 31 + p.tool);
        pickItem(p.item);
        const int kind = p.tool - 1;
        EXPECT_EQ(station->worn(kind), p.item) << "tool " << p.tool;
        Sprite* piece = station->wornSprite(kind);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->hasTexture()) << "tool " << p.tool << " item " << p.item;
        EXPECT_EQ(piece->getZOrder(), p.z);
        EXPECT_EQ(piece->getPosition(), DressScreen::kFigurePosition);
        EXPECT_FALSE(station->bItemInHand) << "a piece is put on at once";
        EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278);
    }
    // Necklace 3 then 5 leaves only 5; five kinds, five pieces.
    EXPECT_EQ(station->worn(DressScreen::TOOL_NECKLACE), 5);
    // Six picks on top of the first dress would make seven sprites if nothing were replaced.
    EXPECT_EQ(piecesOnTheFigure(), 5);
    // Three priced picks at 4 coins each leave 8; necklace 3 costs nothing here.
    EXPECT_EQ(g_nCoin, 20 - 4 * 3) << "necklace 5, bracelet 6 and dress 7 are priced";
}

TEST_F(DressScreenTest, PricedPiecesAreChargedOnEveryPickAndTooFewCoinsAreLost) {
    g_nCoin = 10;
    tapTool(2);
    pickItem(5);
    tapTool(2);
    pickItem(5);
    // Wearing the item already does not make it free: 10 - 4 - 4 = 2.
    EXPECT_EQ(g_nCoin, 2) << "the same shoes twice cost 8 coins";
    EXPECT_EQ(game.store().getInt("COIN", -1), 2);
    EXPECT_EQ(station->worn(DressScreen::TOOL_SHOES), 5);

    tapTool(2);
    pickItem(6);
    // The 2 coins left do not cover item 6. They are taken all the same, and the global, the store
    // and the coin bar must agree on 0.
    EXPECT_EQ(g_nCoin, 0);
    EXPECT_EQ(game.store().getInt("COIN", -1), 0);
    EXPECT_EQ(station->coinBar->getCoinText(), "0");
    EXPECT_EQ(station->worn(DressScreen::TOOL_SHOES), 5) << "not paid, not worn";
}

TEST_F(DressScreenTest, TheFigureTakesNoTouch) {
    tapTool(3);
    pickItem(2);
    // The whole description is compared, and over three seconds pass during the drags, so a value
    // that changes with time alone would also fail the test.
    const Json before = game.describe();
    for (Vec2 p : {Vec2(400, 640), Vec2(400, 900), Vec2(600, 300)}) {
        game.drag(p.x, p.y, p.x + 60, p.y - 60, 0.2);
        game.advance(0.9);
    }
    EXPECT_EQ(game.describe(), before);
    // The first dress and necklace 2.
    EXPECT_EQ(piecesOnTheFigure(), 2);
}

TEST_F(DressScreenTest, StateNamesTheWornPieces) {
    tapTool(5);
    pickItem(2);
    const Json d = game.describe();
    EXPECT_EQ(d["class"], "DressScreen");
    EXPECT_EQ(d["worn"]["dress"], 1);
    EXPECT_EQ(d["worn"]["bracelet"], 2);
    EXPECT_EQ(d["worn"]["shoes"], 0);
    // The state gives the tool counted from 0, so tool 5 reads as 4.
    EXPECT_EQ(d["currentTool"], 4);
}

} // namespace
