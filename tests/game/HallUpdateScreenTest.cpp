// SPDX-License-Identifier: MIT
// Hall furnishing, pushed from the salon hall by its furnishing button: picks go into the
// picture and the store at once, priced pieces are charged on every pick, and Back tells the
// hall below to redraw its furniture (and nothing else).
#include "Hall/HallUpdateScreen.h"

#include "Controls/CoinBar.h"
#include "Controls/ItemScrollView.h"
#include "GameState.h"
#include "Hall/HallScreen.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "support/GameFlow.h"
#include "support/StationChecks.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kToolX = 100;
// Tools are numbered from 1, top to bottom in one column, so tool 1 (bench) is at y 950, tool 2
// (sofas) at 780 and tool 3 (table) at 610.
constexpr float kToolY[] = {950, 780, 610};

class HallUpdateScreenTest : public ::testing::Test {
protected:
    // Static because the constructor calls it before game exists. The flag name is category 38
    // followed by slot 1, and slot 1 stands for item 3. Items 3 and 4 start locked in a fresh
    // store, so without this flag the tests could not pick sofa 3.
    static GameHarness::Options withSofa3Won() {
        GameHarness::Options options;
        options.presetStore = [](SettingsStore& store) { store.setBool("OPENEDITEM381", true); };
        return options;
    }
    HallUpdateScreenTest() : game(withSofa3Won()) {}

    // The hall is pushed first and furnishing is opened through the hall's own button, so the hall
    // stays underneath for the Back tests. A failed ASSERT here makes gtest skip the test body, so
    // the tests use hall and screen without null checks.
    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        g_currentHall = 2;
        Director::instance().pushScene(HallScreen::scene(2));
        game.frames(1);
        game.lookAtNewScreen();
        hall = game.screen<HallScreen>();
        ASSERT_NE(hall, nullptr);
        tapMenu(game, HallScreen::kUpdatePosition);
        screen = game.screen<HallUpdateScreen>();
        ASSERT_NE(screen, nullptr);
    }

    // n must be 1 to 3, as it indexes kToolY directly. The 0.9 s wait outlasts the menus' 800 ms
    // window, so the next tap is not lost.
    void tapTool(int n) {
        game.tap(kToolX, kToolY[n - 1]);
        game.advance(0.9);
    }

    // Call tapTool before each pick, because a pick sends the strip back down.
    void pickItem(int itemNumber) { pickStripItem(game, screen, itemNumber); }

    GameHarness game;
    HallScreen* hall = nullptr;
    // Raw pointers that own nothing. After Back has popped the furnishing scene, use only hall.
    HallUpdateScreen* screen = nullptr;
};

TEST_F(HallUpdateScreenTest, OpensOverTheHallShowingItsFurniture) {
    EXPECT_EQ(game.sceneClasses(),
              (std::vector<std::string>{"StartScreen", "HallScreen", "HallUpdateScreen"}));
    EXPECT_TRUE(NotificationCenter::instance().isObserving(hall, "HALL_UPDATE"));
    EXPECT_TRUE(showsPicture(screen->background, "hall2.png")) << "the hall being furnished";
    for (size_t i = 0; i < screen->sofas.size(); ++i) {
        EXPECT_TRUE(showsPicture(screen->sofas[i], "hall_sofa_icon1.png"));
        EXPECT_EQ(screen->sofas[i]->getPosition(), CHAIR_POS[i]);
        EXPECT_EQ(screen->sofas[i]->getZOrder(), 1);
    }
    EXPECT_TRUE(showsPicture(screen->tableSprite, "hall_table1.png"));
    EXPECT_EQ(screen->tableSprite->getZOrder(), 3);
    EXPECT_TRUE(showsPicture(screen->benchSprite, "hall_bench1.png"));
    EXPECT_EQ(screen->benchSprite->getZOrder(), 4);
    EXPECT_EQ(screen->nextButton, nullptr) << "no Next";
    EXPECT_EQ(screen->topMenu->getChildrenCount(), 2) << "coin bar and Back";
}

TEST_F(HallUpdateScreenTest, OnlyTheBenchButtonHidesTheHint) {
    // Tool 1 has to come last: once it hides the hint, the other two taps could no longer show
    // that they leave it alone.
    tapTool(2);
    tapTool(3);
    EXPECT_TRUE(screen->toolHint->isVisible());
    tapTool(1);
    EXPECT_FALSE(screen->toolHint->isVisible());
    EXPECT_EQ(screen->itemStrip->getCategory(), 37);
    EXPECT_EQ(game.describe()["nextVisible"], false);
}

TEST_F(HallUpdateScreenTest, PicksGoIntoThePictureAndTheStoreAtOnce) {
    struct Pick {
        int tool, item;
        const char* key;
        const char* picture;
    };
    // Item 2 of a category is open in a fresh store, while sofa 3 relies on the flag set by the
    // fixture.
    for (Pick p : {Pick{1, 2, "HALLBENCH", "hall_bench2.png"}, Pick{2, 3, "HALLCHAIR", "hall_sofa_icon3.png"},
                   Pick{3, 2, "HALLTABLE", "hall_table2.png"}}) {
        SCOPED_TRACE(p.key);
        tapTool(p.tool);
        pickItem(p.item);
        // The default of -1 is no item number, so a key that was never written fails here.
        EXPECT_EQ(game.store().getInt(p.key, -1), p.item);
        EXPECT_FALSE(screen->bItemInHand);
        EXPECT_FLOAT_EQ(screen->itemStrip->getPositionY(), -278);
    }
    EXPECT_EQ(g_hallBench, 2);
    EXPECT_EQ(g_hallChair, 3);
    EXPECT_EQ(g_hallTable, 2);
    EXPECT_TRUE(showsPicture(screen->benchSprite, "hall_bench2.png"));
    EXPECT_TRUE(showsPicture(screen->tableSprite, "hall_table2.png"));
    EXPECT_EQ(screen->tableSprite->getPosition(), HallUpdateScreen::kTablePosition);
    int sofasShown = 0;
    // Counts the picture's real children, not the sofas array, so the new sprites must truly have
    // been added to the scene.
    for (const Ptr<Node>& child : screen->background->getChildren())
        sofasShown += showsPicture(dynamic_cast<Sprite*>(child.get()), "hall_sofa_icon3.png");
    EXPECT_EQ(sofasShown, 4) << "all four places, the old sofas gone";
    // Four sofas, one table and one bench. A replaced sprite left behind would make it more than
    // 6.
    EXPECT_EQ(screen->background->getChildrenCount(), 6);
    const Json d = game.describe();
    EXPECT_EQ(d["furniture"], (Json{{"bench", 2}, {"chair", 3}, {"table", 2}}));
}

TEST_F(HallUpdateScreenTest, PricedPiecesAreChargedOnEveryPickAndTooFewCoinsChangeNothing) {
    // Item 5 costs 4 coins, so the balance goes from 10 to 6 to 2. If a piece already in place
    // were free, 6 would be left.
    g_nCoin = 10;
    tapTool(3);
    pickItem(5);
    tapTool(3);
    pickItem(5);
    EXPECT_EQ(g_nCoin, 2) << "the same table twice costs 8 coins";
    EXPECT_EQ(game.store().getInt("HALLTABLE", -1), 5);

    // With 2 coins a priced sofa (or table) takes them and changes no furniture.
    for (int tool : {2, 3}) {
        SCOPED_TRACE(tool);
        // Reset on each pass, since the pass before emptied the purse. 2 is below the price of 4,
        // and the balance must stop at 0, not go to -2.
        g_nCoin = 2;
        const int chair = g_hallChair, table = g_hallTable;
        tapTool(tool);
        pickItem(5);
        EXPECT_EQ(g_nCoin, 0);
        EXPECT_EQ(game.store().getInt("COIN", -1), 0);
        EXPECT_EQ(screen->coinBar->getCoinText(), "0");
        EXPECT_EQ(g_hallChair, chair);
        EXPECT_EQ(g_hallTable, table);
    }
    EXPECT_TRUE(showsPicture(screen->sofas[0], "hall_sofa_icon1.png"));
    // Table 5 comes from the paid picks above, so the failed pick neither replaced nor removed it.
    EXPECT_TRUE(showsPicture(screen->tableSprite, "hall_table5.png"));
}

TEST_F(HallUpdateScreenTest, BackRedrawsTheHallsFurnitureAndNothingElse) {
    // Kept as pointers so that the checks after Back compare identity: a customer or hint that was
    // rebuilt with the same picture would still be noticed.
    Sprite* customer = hall->getCustomer(0);
    Sprite* hint = hall->getHint();
    const int suggested = hall->getSuggestedStation();
    tapTool(2);
    pickItem(3);
    game.tap(680, 640); // the hall picture takes no touch
    game.advance(0.9);
    EXPECT_EQ(game.screen<HallUpdateScreen>(), screen);

    game.log().clear();
    tapMenu(game, Vec2(80, 1100));
    ASSERT_EQ(game.screen<HallScreen>(), hall) << "popped back to the same hall";
    // The registration seen while furnishing was open is gone once the hall is on top again.
    EXPECT_FALSE(NotificationCenter::instance().isObserving(hall, "HALL_UPDATE"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(showsPicture(hall->getSeat(i), "hall_sofa_icon3.png")) << i;
    EXPECT_EQ(hall->getCustomer(0), customer);
    EXPECT_EQ(hall->getHint(), hint);
    EXPECT_EQ(hall->getSuggestedStation(), suggested);
    EXPECT_EQ(game.describe()["furniture"]["chair"], 3);
}

TEST_F(HallUpdateScreenTest, TheBackKeyLeavesTheSameWay) {
    tapTool(3);
    pickItem(2);
    game.back();
    game.advance(0.7);
    ASSERT_EQ(game.screen<HallScreen>(), hall);
    // Only the table was changed, so the seats still show sofa 1 after the redraw.
    EXPECT_TRUE(showsPicture(hall->getSeat(0), "hall_sofa_icon1.png"));
    EXPECT_EQ(game.describe()["furniture"]["table"], 2);
}

} // namespace
