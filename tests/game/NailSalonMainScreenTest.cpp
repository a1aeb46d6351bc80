// SPDX-License-Identifier: MIT
// The nail station booted headless with the game's own art: the two views and what each shows,
// the eleven tools applied the moment an item is tapped, the ring and nail areas, the hand
// decorations, Reset, the hints, which pane takes touches, and the polish over a background
// period.
#include "Stations/NailSalonMainScreen.h"

#include "Controls/ItemScrollView.h"
#include "Controls/NSPMenu.h"
#include "Controls/NSPMenuItemImage.h"
#include "GameState.h"
#include "Stations/StationRegistry.h"
#include "TestLayers.h"
#include "engine/Director.h"
#include "support/GameFlow.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using namespace engine;
using Station = NailSalonMainScreen;

namespace {

// Tool n (1-based) sits here.
Vec2 toolPlace(int n) {
    static const Vec2 places[] = {{100, 900}, {100, 750}, {100, 600}, {100, 450}, {100, 900}, {100, 750},
                                  {100, 600}, {100, 450}, {100, 300}, {700, 900}, {700, 750}};
    return places[n - 1];
}

Vec2 centreOf(const Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

class NailSalonMainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        // Every item may be used here: the won ones are open and there are coins for the rest.
        for (bool& open : g_opendItems)
            open = true;
        g_nCoin = 1000;
        station = dynamic_cast<Station*>(intoStation(game, STATION_NAIL));
        ASSERT_NE(station, nullptr);
    }

    // A tool tap, then time for the strip to slide and the menu's 800 ms window to pass.
    void tapTool(int n) {
        game.tap(toolPlace(n).x, toolPlace(n).y);
        game.advance(0.9);
    }
    // What the strip's menu does when the item is pressed: the station's callback.
    void pickItem(int n) {
        NSPMenu* menu = station->itemStrip->getMenu();
        auto* button = menu ? dynamic_cast<NSPMenuItemImage*>(menu->getChildByTag(n)) : nullptr;
        ASSERT_NE(button, nullptr) << "item " << n;
        station->onItemClicked(button);
        game.advance(0.3);
    }
    // The strip stays up after an item, so the tool is tapped only when it is not the current one.
    void useTool(int tool, int item) {
        if (station->currentTool != tool - 1) tapTool(tool);
        pickItem(item);
    }
    void touchNail(int i) {
        Vec2 p = centreOf(Station::specialArea[i]);
        game.tap(p.x, p.y);
        game.advance(0.9);
    }
    void stroke(Vec2 from, Vec2 to) {
        game.drag(from.x, from.y, to.x, to.y, 0.3);
        game.advance(0.9);
    }
    std::vector<uint8_t> polishOf(int pane) {
        return station->panes[size_t(pane)]->brushLayer->drawTexture->readPixels();
    }
    bool stripUp() const { return station->itemStrip->getPositionY() > -1; }

    GameHarness game;
    Station* station = nullptr;
};

TEST_F(NailSalonMainScreenTest, StartsOnTheHandWithFiveSmallNailsOfOneRandomShapeOnTheirFingers) {
    EXPECT_EQ(station->salonMode, SALON_MODE_HAND);
    EXPECT_TRUE(station->handPicture->isVisible());
    EXPECT_FALSE(station->fingerPicture->isVisible());
    EXPECT_FALSE(station->resetButton->isVisible());
    EXPECT_FALSE(station->handButton->isVisible());
    EXPECT_FALSE(station->paintNowSign->isVisible());
    EXPECT_EQ(station->toolHint->getPosition(), Vec2(270, 900));
    for (int t = 1; t <= 11; ++t)
        EXPECT_EQ(station->toolButtons[size_t(t - 1)]->isVisible(), t <= 4) << "tool " << t;
    int shape = station->panes[0]->nailType;
    EXPECT_GE(shape, 1);
    EXPECT_LE(shape, 4);
    EXPECT_EQ(station->currentNailType, 1) << "the random start is not the chosen shape";
    for (int i = 0; i < Station::kPaneCount; ++i) {
        NailPane* pane = station->panes[size_t(i)];
        EXPECT_EQ(pane->nailType, shape);
        EXPECT_EQ(pane->getParent(), station->background);
        EXPECT_FLOAT_EQ(pane->getScale(), 0.25f);
        EXPECT_EQ(pane->getPosition(), Station::panePoint[i]);
        EXPECT_FLOAT_EQ(pane->getRotation(), Station::paneAngle[i]);
        // The small nail is drawn inside the area a touch opens it from.
        Vec2 nail = pane->convertToWorldSpace(NailPane::kNailPosition);
        EXPECT_TRUE(Station::specialArea[i].containsPoint(nail))
            << "nail " << i << " at " << nail.x << ", " << nail.y;
    }
    // The nail marks pulse one after another: mark 1 shows 2.8 s after mark 0.
    game.advance(1.0);
    EXPECT_TRUE(station->tipMarks[0]->isVisible());
    EXPECT_FALSE(station->tipMarks[1]->isVisible());
    game.advance(2.8);
    EXPECT_TRUE(station->tipMarks[1]->isVisible());
}

TEST_F(NailSalonMainScreenTest, ATouchOnASmallNailOpensItsCloseUpAndTheHandButtonBringsTheHandBack) {
    tapTool(5 - 4); // tool 1 shows Next in the hand view
    station->panes[3]->setTouchEnabled(true);
    touchNail(3);
    EXPECT_EQ(station->salonMode, SALON_MODE_NAIL);
    EXPECT_EQ(station->selectedPane, 3);
    EXPECT_FALSE(stripUp());
    for (int i = 0; i < Station::kPaneCount; ++i) {
        EXPECT_EQ(station->panes[size_t(i)]->isVisible(), i == 3) << i;
        EXPECT_EQ(station->panes[size_t(i)]->isTouchEnabled(), i == 3) << i;
    }
    NailPane* shown = station->panes[3];
    EXPECT_EQ(shown->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(shown->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(shown->getRotation(), 0.0f);
    EXPECT_FALSE(station->handPicture->isVisible());
    EXPECT_TRUE(station->fingerPicture->isVisible());
    for (int t = 1; t <= 11; ++t)
        EXPECT_EQ(station->toolButtons[size_t(t - 1)]->isVisible(), t >= 5) << "tool " << t;
    EXPECT_TRUE(station->handButton->isVisible());
    EXPECT_FALSE(station->backButton->isVisible());
    EXPECT_FALSE(station->nextButton->isVisible());
    EXPECT_FALSE(station->resetButton->isVisible());
    EXPECT_FALSE(station->toolHint->isVisible());
    for (int i = 0; i < Station::kPaneCount; ++i)
        EXPECT_FALSE(station->tipMarks[size_t(i)]) << "the nail marks stop for good";

    game.tap(100, 1100); // the hand button
    game.advance(0.9);
    EXPECT_EQ(station->salonMode, SALON_MODE_HAND);
    EXPECT_EQ(shown->getPosition(), Station::panePoint[3]);
    EXPECT_FLOAT_EQ(shown->getScale(), 0.25f);
    for (int i = 0; i < Station::kPaneCount; ++i) {
        EXPECT_TRUE(station->panes[size_t(i)]->isVisible());
        EXPECT_EQ(station->panes[size_t(i)]->isTouchEnabled(), i == 3)
            << "only the selected pane, both views";
    }
    EXPECT_TRUE(station->resetButton->isVisible());
    EXPECT_TRUE(station->backButton->isVisible());
    EXPECT_TRUE(station->nextButton->isVisible());
    EXPECT_FALSE(station->handButton->isVisible());
    for (int t = 1; t <= 11; ++t)
        EXPECT_EQ(station->toolButtons[size_t(t - 1)]->isVisible(), t <= 4) << "tool " << t;
}

// In the close-up a nail area means nothing (the small nails are not on screen): the shown
// nail stays the one the tools act on, and the hand button brings that nail back.
TEST_F(NailSalonMainScreenTest, OnlyTheShownNailTakesPaintInTheCloseUp) {
    touchNail(1);
    useTool(5, 10);
    EXPECT_TRUE(station->paintNowSign->isVisible());
    std::vector<std::vector<uint8_t>> before;
    for (int i = 0; i < Station::kPaneCount; ++i)
        before.push_back(polishOf(i));
    Vec2 otherNail = centreOf(Station::specialArea[2]);
    stroke({300, 628}, otherNail); // across the close-up and over where nail 2 lies on the hand
    stroke({400, 500}, {400, 760});
    EXPECT_EQ(station->selectedPane, 1);
    EXPECT_NE(polishOf(1), before[1]);
    for (int i : {0, 2, 3, 4})
        EXPECT_EQ(polishOf(i), before[size_t(i)]) << "hidden pane " << i << " was painted";
    Color4B mid = station->panes[1]->brushLayer->drawTexture->readPixel(120, 160);
    EXPECT_EQ(mid.r, 250);
    EXPECT_EQ(mid.g, 0);
    EXPECT_EQ(mid.b, 250);

    // A new shape re-enables every pane's touches in init(); they stay with the selected one.
    game.tap(100, 1100);
    game.advance(0.9);
    useTool(1, 2);
    for (int i = 0; i < Station::kPaneCount; ++i)
        EXPECT_EQ(station->panes[size_t(i)]->isTouchEnabled(), i == 1) << i;
}

TEST_F(NailSalonMainScreenTest, EachCloseUpToolActsOnTheShownNailAtOnceAndTheStripStaysUp) {
    touchNail(0);
    NailPane* pane = station->panes[0];
    struct Case {
        int tool, item;
        std::function<bool()> applied;
        const char* what;
    } cases[] = {
        {5, 3, [&] { return pane->brushLayer->getBrushSprite()->getColor() == NailPane::colors[2]; },
         "polish colour"},
        {6, 1, [&] { return pane->brushLayer->getBrushSprite()->getScaleX() * 64 == 25; },
         "polish line size"},
        {7, 1, [&] { return bool(pane->textureLayer->maskedTexture); }, "texture"},
        {8, 1, [&] { return bool(pane->transparentLayer->maskedTexture); }, "glaze"},
        {9, 1, [&] { return bool(pane->stickerLayer->maskedTexture); }, "sticker"},
        {10, 1, [&] { return pane->decorations.size() == 1; }, "bear"},
        {11, 1, [&] { return pane->decorations.size() == 2; }, "fimo"},
    };
    for (const Case& c : cases) {
        useTool(c.tool, c.item);
        EXPECT_TRUE(c.applied()) << c.what;
        EXPECT_TRUE(stripUp()) << c.what;
        EXPECT_FALSE(station->bItemInHand) << c.what;
        EXPECT_EQ(station->paintNowSign->isVisible(), c.tool == 5 || c.tool == 6) << c.what;
    }
    EXPECT_EQ(pane->decorations[0]->getPosition(), Vec2(400, 640));
    EXPECT_EQ(pane->decorations[1]->getPicture(), "nailsalon_fimos1.png");
    for (int i = 1; i < Station::kPaneCount; ++i) {
        EXPECT_TRUE(station->panes[size_t(i)]->decorations.empty());
        EXPECT_FALSE(station->panes[size_t(i)]->textureLayer->maskedTexture);
    }
    // The sign goes with the strip: tapping the polish tool off parks both.
    tapTool(5);
    EXPECT_TRUE(station->paintNowSign->isVisible());
    tapTool(5);
    EXPECT_FALSE(stripUp());
    EXPECT_FALSE(station->paintNowSign->isVisible());
}

TEST_F(NailSalonMainScreenTest, APatternToolTouchThatHitsNothingParksTheStripAndNobodyClaimsIt) {
    touchNail(2);
    useTool(10, 1); // a bear at (400, 640) on the close-up nail
    useTool(7, 1);
    ASSERT_TRUE(stripUp());
    Ptr<TouchCatcher> below = TouchCatcher::create(1);
    station->addChild(below);
    game.frames(1);
    game.tap(650, 500);
    game.advance(0.5);
    EXPECT_FALSE(stripUp());
    EXPECT_EQ(below->began, 1) << "claimed by nobody";
    EXPECT_EQ(station->salonMode, SALON_MODE_NAIL);

    // On the bear the pane claims the touch and drags it.
    game.advance(0.5);
    stroke({405, 645}, {455, 705});
    EXPECT_EQ(below->began, 1);
    EXPECT_NEAR(station->panes[2]->decorations[0]->getPositionX(), 450, 0.01);
}

TEST_F(NailSalonMainScreenTest, ShapeFiveRebuildsEveryNailAndResetKeepsIt) {
    touchNail(0);
    useTool(5, 1);
    stroke({300, 628}, {500, 628});
    useTool(10, 1);
    std::vector<uint8_t> painted = polishOf(0);
    game.tap(100, 1100);
    game.advance(0.9);

    useTool(1, 5);
    EXPECT_EQ(station->currentNailType, 5);
    for (const Ptr<NailPane>& pane : station->panes) {
        EXPECT_EQ(pane->nailType, 5);
        EXPECT_TRUE(pane->decorations.empty());
        EXPECT_TRUE(pane->isVisible());
    }
    EXPECT_NE(polishOf(0), painted);
    std::vector<uint8_t> bare = polishOf(0);

    useTool(3, 2);
    Vec2 ringArea = centreOf(Station::specialArea[7]);
    game.tap(ringArea.x, ringArea.y);
    game.advance(0.9);
    useTool(4, 1);
    useTool(2, 1);
    game.tap(700, 400); // on nothing: only parks the strip
    EXPECT_FALSE(stripUp());
    game.advance(0.9);
    game.tap(700, 900); // Reset
    game.advance(0.9);
    EXPECT_EQ(station->currentNailType, 5);
    for (const Ptr<NailPane>& pane : station->panes)
        EXPECT_EQ(pane->nailType, 5);
    EXPECT_EQ(polishOf(0), bare);
    for (const Ptr<Sprite>& ring : station->rings)
        EXPECT_FALSE(ring);
    EXPECT_FALSE(station->bracelet);
    EXPECT_TRUE(station->handDecorations.empty());
    EXPECT_EQ(station->salonMode, SALON_MODE_HAND);
    // Butterflies can be placed again afterwards.
    useTool(2, 3);
    EXPECT_EQ(station->handDecorations.size(), 1u);
}

TEST_F(NailSalonMainScreenTest, ResetBeforeAnyShapeWasChosenGivesShapeOne) {
    touchNail(4);
    game.tap(100, 1100);
    game.advance(0.9);
    station->onBtnReset(nullptr);
    for (const Ptr<NailPane>& pane : station->panes)
        EXPECT_EQ(pane->nailType, 1);
}

TEST_F(NailSalonMainScreenTest, RingsGoWhereThePlayerTouchesReplacingTheRingOnThatFinger) {
    useTool(3, 4);
    EXPECT_TRUE(station->tipMarks[5]->getNumberOfRunningActions() > 0) << "the ring marks pulse";
    EXPECT_FALSE(station->tipMarks[0]) << "the nail marks stop";
    Vec2 area7 = centreOf(Station::specialArea[7]);
    game.tap(area7.x, area7.y);
    game.advance(0.9);
    Ptr<Sprite> first = station->rings[2]; // held here to see it leave
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), Vec2(521, 497));
    EXPECT_EQ(first->getParent(), station->background);
    EXPECT_FALSE(station->tipMarks[5]) << "the ring marks stop at the first ring";

    pickItem(6);
    game.tap(area7.x + 30, area7.y);
    game.advance(0.9);
    EXPECT_EQ(first->getParent(), nullptr) << "the old ring is gone";
    ASSERT_NE(station->rings[2], nullptr);
    EXPECT_EQ(station->rings[2]->getPosition(), Vec2(521, 497));
    EXPECT_EQ(station->currentRingType, 6);
    for (int place : {0, 1, 3})
        EXPECT_FALSE(station->rings[size_t(place)]) << place;

    // Rings, bracelet and butterflies belong to the hand view.
    useTool(4, 2);
    useTool(2, 1);
    touchNail(0);
    EXPECT_FALSE(station->rings[2]->isVisible());
    EXPECT_FALSE(station->bracelet->isVisible());
    EXPECT_FALSE(station->handDecorations[0]->isVisible());
    EXPECT_EQ(station->bracelet->getPosition(), Vec2(433, 89));
}

TEST_F(NailSalonMainScreenTest, OfTwoButterfliesOnOneSpotADragMovesTheFirstPlaced) {
    useTool(2, 1);
    useTool(2, 2);
    ASSERT_EQ(station->handDecorations.size(), 2u);
    stroke({400, 640}, {450, 690}); // not a nail area, not a ring area
    EXPECT_EQ(station->handDecorations[0]->getPosition(), Vec2(450, 690));
    EXPECT_EQ(station->handDecorations[1]->getPosition(), Vec2(400, 640));
    EXPECT_EQ(station->grabbedDecoration, -1);
}

TEST_F(NailSalonMainScreenTest, ThePolishIsBackPixelForPixelAfterABackgroundPeriodAndPaintingGoesOn) {
    touchNail(2);
    useTool(5, 9);
    stroke({300, 600}, {500, 680});
    game.advance(0.5);
    Image before = game.frame();
    std::vector<uint8_t> polish = polishOf(2);
    game.background();
    game.foreground();
    game.advance(0.6);
    EXPECT_TRUE(game.log().contains("loadFinalTexture ------ "));
    EXPECT_EQ(polishOf(2), polish);
    Image after = game.frame();
    EXPECT_EQ(after.rgba, before.rgba) << "the close-up looks exactly as before";

    stroke({400, 500}, {400, 760});
    EXPECT_NE(polishOf(2), polish) << "painting goes on";
    Color4B old = station->panes[2]->brushLayer->drawTexture->readPixel(20 + 100, 160 - 20);
    EXPECT_GT(old.a, 0);
}

} // namespace
