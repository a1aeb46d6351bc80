// SPDX-License-Identifier: MIT
// The hair colour station: the changing face, the restyle sequence with its stand and towel,
// dye painted through the scratch layer (kept for the same colour, restarted for another, gone
// with a restyle), and the dye kept over a background period, also one that falls mid-restyle.
#include "Stations/HairColorScreen.h"

#include "Controls/ItemScrollView.h"
#include "GameState.h"
#include "Stations/StationRegistry.h"
#include "engine/Input.h"
#include "support/GameFlow.h"
#include "support/StationChecks.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kToolX = 100;
constexpr float kToolY[] = {950, 770};
// Across the crown of the hair, clear of the face and the buttons.
const Vec2 kStrokeA1(330, 760), kStrokeA2(480, 760);
const Vec2 kStrokeB1(520, 760), kStrokeB2(670, 760);

class HairColorScreenTest : public ::testing::Test {
protected:
    // Style 4 and colours 3 and 4 won; styles 5 to 7 are priced.
    static GameHarness::Options withItemsWon() {
        GameHarness::Options options;
        options.presetStore = [](SettingsStore& store) {
            for (const char* key : {"OPENEDITEM302", "OPENEDITEM311", "OPENEDITEM312"})
                store.setBool(key, true);
            store.setInt("COIN", 40);
        };
        return options;
    }
    HairColorScreenTest() : game(withItemsWon()) {}

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        station = dynamic_cast<HairColorScreen*>(intoStation(game, STATION_HAIRCOLOR));
        ASSERT_NE(station, nullptr);
    }

    void tapTool(int n) {
        game.tap(kToolX, kToolY[n - 1]);
        game.advance(0.9);
    }

    void pickItem(int itemNumber) { pickStripItem(game, station, itemNumber); }

    void stroke(Vec2 from, Vec2 to) {
        game.drag(from.x, from.y, to.x, to.y, 0.3);
        game.advance(0.9);
    }

    void dye(int color, Vec2 from, Vec2 to) {
        tapTool(2);
        pickItem(color);
        stroke(from, to);
    }

    // Dye pixels with any alpha in a square around p.
    int dyedAround(Vec2 p, float half = 15) const { return paintedAround(station->dyeLayer, p, half); }
    int dyedAnywhere() const { return dyedAround(HairColorScreen::kHairPosition, 640); }

    // Picks style `style` and touches the picture away from every button.
    void restyleTo(int style) {
        tapTool(1);
        pickItem(style);
        game.tap(600, 300);
    }

    GameHarness game;
    HairColorScreen* station = nullptr;
};

TEST_F(HairColorScreenTest, AFreshScreenShowsStyleOneAndAChangingFace) {
    EXPECT_EQ(station->currentStyle, 1);
    EXPECT_TRUE(showsPicture(station->hairSprite, "haircolor_hair1_1.png"));
    EXPECT_EQ(station->hairSprite->getZOrder(), 2);
    ASSERT_TRUE(station->dyeLayer);
    EXPECT_EQ(station->dyeLayer->getParent(), station->background);
    EXPECT_EQ(station->dyeLayer->getZOrder(), 3);
    EXPECT_EQ(dyedAnywhere(), 0) << "no dye until the first stroke";
    Sprite* brush = station->dyeLayer->getBrushSprite();
    EXPECT_FLOAT_EQ(brush->getContentSize().width * brush->getScaleX(), 50);
    EXPECT_FALSE(station->towel->isVisible());
    EXPECT_EQ(station->stand->getPosition(), HairColorScreen::kStandRest);
    EXPECT_FALSE(station->nextButton->isVisible());

    EXPECT_TRUE(showsPicture(station->face, "haircolor_face1.png"));
    game.advance(HairColorScreen::kFaceFrameTime + 0.1);
    EXPECT_TRUE(showsPicture(station->face, "haircolor_face2.png")) << "a new expression every 3 s";
}

TEST_F(HairColorScreenTest, ARestyleRunsTheStandAndClearsTheDye) {
    dye(2, kStrokeA1, kStrokeA2);
    ASSERT_GT(dyedAround((kStrokeA1 + kStrokeA2) * 0.5f), 0);

    tapTool(1);
    pickItem(4);
    Ptr<Touch> touch(new Touch());
    touch->setTouchInfo(1, Vec2(60, 98), Vec2(600, 300), true);
    EXPECT_FALSE(station->onTouchBegan(touch)) << "the touch that starts a restyle is not claimed";
    EXPECT_FALSE(station->bItemInHand);
    EXPECT_TRUE(station->isRestyling());
    EXPECT_EQ(station->currentStyle, 4);
    EXPECT_TRUE(station->towel->isVisible());
    EXPECT_EQ(station->hairSprite, nullptr);
    EXPECT_FALSE(station->dyeLayer);
    for (MenuItemToggle* button : station->toolButtons)
        EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(station->toolHint->isVisible());

    // In, down, a small bounce; the stand's anchor point on its way, with the time since the touch.
    struct Stop {
        double at;
        Vec2 stand;
        bool towel;
    };
    double now = 0;
    for (Stop s : {Stop{0.5, {500, 1000}, true}, Stop{1.0, {500, 790}, true}, Stop{1.2, {500, 840}, true},
                   Stop{1.45, {500, 790 + 210 * 0.05f / 0.5f}, false}, Stop{1.9, {500, 1000}, false}}) {
        game.advance(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(station->stand->getPositionX(), s.stand.x, 25);
        EXPECT_NEAR(station->stand->getPositionY(), s.stand.y, 25);
        EXPECT_EQ(station->towel->isVisible(), s.towel);
    }
    EXPECT_TRUE(showsPicture(station->hairSprite, "haircolor_hair4_1.png"));
    ASSERT_TRUE(station->dyeLayer);
    EXPECT_EQ(dyedAnywhere(), 0) << "the old dye is gone";
    EXPECT_FALSE(station->toolButtons[0]->isVisible());

    game.advance(2.45 - now);
    EXPECT_EQ(station->stand->getPosition(), HairColorScreen::kStandRest);
    EXPECT_FALSE(station->isRestyling());
    for (MenuItemToggle* button : station->toolButtons)
        EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(station->toolHint->isVisible());
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278) << "the strip stays down";
    game.advance(2);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278);

    // The new style takes dye in its own pictures.
    dye(3, kStrokeA1, kStrokeA2);
    EXPECT_GT(dyedAround((kStrokeA1 + kStrokeA2) * 0.5f), 0);
    EXPECT_TRUE(showsPicture(station->dyeLayer->getTargetCopy(), "haircolor_hair4_3.png"));
}

TEST_F(HairColorScreenTest, TheSameColourAddsStrokesAndAnotherStartsAgain) {
    dye(2, kStrokeA1, kStrokeA2);
    // The strip is back after the stroke: colour 2 again from it keeps the first stroke.
    pickItem(2);
    stroke(kStrokeB1, kStrokeB2);
    EXPECT_GT(dyedAround((kStrokeA1 + kStrokeA2) * 0.5f), 0);
    EXPECT_GT(dyedAround((kStrokeB1 + kStrokeB2) * 0.5f), 0) << "colour 2 twice keeps both strokes";
    EXPECT_TRUE(showsPicture(station->dyeLayer->getTargetCopy(), "haircolor_hair1_2.png"));
    EXPECT_EQ(station->targetItem, 2);

    pickItem(3);
    game.press(kStrokeA1.x, kStrokeA1.y);
    EXPECT_EQ(dyedAnywhere(), 0) << "colour 3 clears colour 2 at the first touch";
    for (MenuItemToggle* button : station->toolButtons)
        EXPECT_FALSE(button->isVisible()) << "a colour stroke hides the tool buttons";
    ASSERT_TRUE(station->colorTool);
    EXPECT_TRUE(station->colorTool->isVisible());
    game.move(kStrokeA2.x, kStrokeA2.y);
    game.release(kStrokeA2.x, kStrokeA2.y);
    game.advance(0.9);
    EXPECT_GT(dyedAround((kStrokeA1 + kStrokeA2) * 0.5f), 0);
    EXPECT_EQ(dyedAround((kStrokeB1 + kStrokeB2) * 0.5f), 0);
    EXPECT_EQ(station->targetItem, 3);
    EXPECT_TRUE(station->toolButtons[1]->isVisible()) << "back after the stroke";
    EXPECT_FALSE(station->colorTool->isVisible());
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0) << "the strip comes back";
}

TEST_F(HairColorScreenTest, AnItemDroppedByAToolChangeDoesNothing) {
    for (int tool : {1, 2}) {
        SCOPED_TRACE(tool);
        tapTool(tool);
        pickItem(2);
        tapTool(3 - tool);
        const Json before = game.describe();
        stroke(kStrokeA1, kStrokeA2);
        EXPECT_FALSE(station->isRestyling());
        EXPECT_EQ(dyedAnywhere(), 0);
        EXPECT_EQ(game.describe()["currentStyle"], before["currentStyle"]);
        tapTool(3 - tool); // no tool again
    }
}

TEST_F(HairColorScreenTest, DyeSurvivesABackgroundPeriodOnABrushOfItsPicturesOwnSize) {
    dye(2, kStrokeA1, kStrokeA2);
    ScratchOffLayer* before = station->dyeLayer;
    const std::vector<uint8_t> pixels = before->displayTexture->readPixels();
    tapTool(1); // whatever the current tool
    game.background();
    game.foreground();
    game.advance(0.6);
    ASSERT_TRUE(station->dyeLayer);
    EXPECT_NE(station->dyeLayer.get(), before);
    EXPECT_EQ(station->dyeLayer->getParent(), station->background);
    EXPECT_EQ(station->dyeLayer->getZOrder(), 3);
    EXPECT_EQ(station->dyeLayer->displayTexture->readPixels(), pixels);
    EXPECT_TRUE(showsPicture(station->dyeLayer->getTargetCopy(), "haircolor_hair1_2.png"));
    EXPECT_FLOAT_EQ(station->dyeLayer->getBrushSprite()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(station->dyeLayer->getBrushSprite()->getScaleY(), 1);
}

// A background period mid-restyle: the restyle finishes and ends exactly as one without it.
TEST_F(HairColorScreenTest, ARestyleInterruptedByTheBackgroundFinishesWithNoOldDye) {
    auto restyledState = [this](bool away) {
        dye(2, kStrokeA1, kStrokeA2);
        // A background period before the restyle leaves a snapshot of the dye behind.
        game.background();
        game.foreground();
        game.advance(0.6);
        restyleTo(4);
        // Stand down, the new style not on yet: the rebuild 0.5 s after the return falls after it.
        game.advance(1.2);
        if (away) {
            game.background();
            game.advance(0.2); // nothing runs in the background
            game.foreground();
        }
        game.advance(3);
        Json d = game.describe();
        d["dyed"] = dyedAnywhere();
        d["hair"] = showsPicture(station->hairSprite, "haircolor_hair4_1.png");
        return d;
    };
    const Json plain = restyledState(false);
    EXPECT_EQ(plain["dyed"], 0);
    EXPECT_EQ(plain["hair"], true);
    EXPECT_EQ(plain["restyle"]["running"], false);

    // The same again on a fresh station, with the background period.
    Director::instance().popScene();
    game.frames(2);
    station = dynamic_cast<HairColorScreen*>(intoStation(game, STATION_HAIRCOLOR));
    ASSERT_NE(station, nullptr);
    Json away = restyledState(true);
    EXPECT_EQ(away, plain);
    EXPECT_EQ(station->dyeLayer->getBrushSprite()->getScaleX() *
                  station->dyeLayer->getBrushSprite()->getContentSize().width,
              50.0f)
        << "the layer the restyle made, not a restored one";
}

TEST_F(HairColorScreenTest, StateTellsTheStyleTheDyeAndTheRestyle) {
    dye(4, kStrokeA1, kStrokeA2);
    Json d = game.describe();
    EXPECT_EQ(d["class"], "HairColorScreen");
    EXPECT_EQ(d["currentStyle"], 1);
    EXPECT_EQ(d["dye"]["color"], 4);
    EXPECT_EQ(d["restyle"]["running"], false);
    restyleTo(2);
    game.advance(0.5);
    d = game.describe();
    EXPECT_EQ(d["currentStyle"], 2);
    EXPECT_EQ(d["restyle"]["running"], true);
    EXPECT_EQ(d["restyle"]["towel"], true);
    EXPECT_EQ(d["dye"]["present"], false);
    EXPECT_EQ(d["toolButtonsVisible"], false);
}

} // namespace
