// SPDX-License-Identifier: MIT
// The eye make-up station booted headless with the game's own art: the two phases with their
// Next and Back, the tweezers and the hairs, the curler and the lashes, what the three painting
// tools do to their layers' pixels, the eye colour, and the background / foreground round trip
// that rebuilds only the current tool's layer.
#include "Stations/EyelashScreen.h"

#include "Controls/ItemScrollView.h"
#include "Controls/NSPMenu.h"
#include "Controls/NSPMenuItemImage.h"
#include "GameState.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "support/GameFlow.h"
#include "support/StationPlay.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class EyelashScreenTest : public ::testing::Test {
protected:
    explicit EyelashScreenTest(GameHarness::Options options = {}) : game(options) {}

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        station = dynamic_cast<EyelashScreen*>(intoStation(game, STATION_EYELASH));
        ASSERT_NE(station, nullptr);
    }

    // Tools 1-4 stand in the left column (1-2 in the first phase, 3-4 in the second, at the same
    // places), 5-6 on the right.
    void tapTool(int n) { StationPlay(game, station).tapTool(n); }
    void pickItem(int itemNumber) { StationPlay(game, station).pickItem(itemNumber); }
    void stroke(Vec2 from, Vec2 to) { StationPlay(game, station).stroke(from, to); }
    // Into the make-up phase as a player goes: the tweezers (the hint stops), the curler (Next
    // shows), Next.
    void nextPhase() {
        tapTool(1);
        tapTool(2);
        game.tap(720, 1100);
        game.advance(0.9);
        ASSERT_TRUE(station->isSecondPhase());
    }

    GameHarness game;
    EyelashScreen* station = nullptr;
};

TEST_F(EyelashScreenTest, TweezersHideTheHintAndTheCurlerShowsNext) {
    EXPECT_FALSE(station->isSecondPhase());
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(station->toolButtons[size_t(n - 1)]->isVisible(), n <= 2) << "tool " << n;
    EXPECT_FALSE(station->nextButton->isVisible());

    tapTool(1);
    EXPECT_FALSE(station->toolHint->isVisible());
    EXPECT_EQ(station->toolHint->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(station->nextButton->isVisible()) << "the tweezers only hide the hint";
    EXPECT_EQ(station->currentTool, 0);
    EXPECT_EQ(station->itemStrip->getCategory(), 15);

    // The curler: no strip, the curler out at its resting place and its button selected.
    pickItem(1);
    tapTool(2);
    EXPECT_TRUE(station->nextButton->isVisible());
    EXPECT_EQ(station->currentTool, 1);
    EXPECT_FALSE(station->bItemInHand) << "the tweezers picked before are put down";
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278);
    ASSERT_NE(station->ruler, nullptr);
    EXPECT_TRUE(station->ruler->isVisible());
    EXPECT_EQ(station->ruler->getPosition(), EyelashScreen::kRulerRest);
    EXPECT_EQ(station->toolButtons[1]->getSelectedIndex(), 1u);
    EXPECT_EQ(station->toolButtons[0]->getSelectedIndex(), 0u);

    // Tapped again it goes away; the tweezers put it away too.
    tapTool(2);
    EXPECT_EQ(station->currentTool, -1);
    EXPECT_FALSE(station->ruler->isVisible());
    tapTool(2);
    tapTool(1);
    EXPECT_FALSE(station->ruler->isVisible());
    EXPECT_EQ(station->currentTool, 0);
    EXPECT_TRUE(station->nextButton->isVisible()) << "Next stays once shown";
}

TEST_F(EyelashScreenTest, TweezersPluckTheHairsTheyPassOver) {
    tapTool(1);
    pickItem(1);
    Vec2 hair3 = EyelashScreen::kHairPositions[2];
    game.press(hair3.x - 100, hair3.y - 200);
    game.move(hair3.x, hair3.y);
    game.move(hair3.x + 2, hair3.y + 2);
    ASSERT_NE(station->tweezerTool, nullptr);
    EXPECT_EQ(station->tweezerTool->getPosition(), Vec2(hair3.x + 2, hair3.y + 2));
    EXPECT_GT(station->tweezerTool->getNumberOfRunningActions(), 0) << "the tweezers pinch";
    game.advance(0.8);
    EXPECT_TRUE(station->hairs[2]->isVisible()) << "the hair shows for its first second";
    game.advance(0.4);
    EXPECT_FALSE(station->hairs[2]->isVisible());
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(station->hairs[size_t(i)]->isVisible()) << "hair " << i + 1;
    game.release(hair3.x, hair3.y);
    EXPECT_FALSE(station->tweezerTool->isVisible());
    EXPECT_FALSE(station->bItemInHand);
    game.advance(0.9);

    // A hidden hair is not caught again.
    pickItem(1);
    game.press(hair3.x, hair3.y - 100);
    game.move(hair3.x, hair3.y);
    EXPECT_EQ(station->hairs[2]->getNumberOfRunningActions(), 0);
    game.release(hair3.x, hair3.y);
}

TEST_F(EyelashScreenTest, TheCurlerCurlsTheLashesItPassesOver) {
    tapTool(2);
    EXPECT_FLOAT_EQ(station->eyelashPicture->getScale(), EyelashScreen::kUncurledScale);

    // Away from the curler a touch picks up nothing.
    game.press(600, 300);
    EXPECT_FALSE(station->bItemInHand);
    game.release(600, 300);
    game.advance(0.9);

    game.press(EyelashScreen::kRulerRest.x, EyelashScreen::kRulerRest.y + 20);
    EXPECT_TRUE(station->bItemInHand);
    game.move(465, 500);
    game.move(465, 581);
    EXPECT_EQ(station->ruler->getPosition(), Vec2(465, 581));
    game.advance(0.4);
    EXPECT_FALSE(station->lashesCurled()) << "the lashes take 0.5 s";
    game.advance(0.2);
    EXPECT_TRUE(station->lashesCurled());
    EXPECT_FLOAT_EQ(station->eyelashPicture->getScale(), 1.0f);
    game.release(465, 581);
    EXPECT_EQ(station->ruler->getPosition(), EyelashScreen::kRulerRest);
    game.advance(0.3);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0) << "the curler's empty strip comes up";
    EXPECT_EQ(station->itemStrip->getCategory(), 16);
}

TEST_F(EyelashScreenTest, NextAndBackActByPhaseAndTheBackKeyAlwaysLeaves) {
    tapTool(2);
    ASSERT_TRUE(station->nextButton->isVisible());
    game.tap(720, 1100);
    game.advance(0.9);
    EXPECT_TRUE(station->isSecondPhase());
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(station->toolButtons[size_t(n - 1)]->isVisible(), n >= 3) << "tool " << n;
    EXPECT_TRUE(station->lashesCurled()) << "the first Next leaves the lashes curled";
    EXPECT_FALSE(station->ruler->isVisible());
    EXPECT_EQ(game.store().getInt("COIN", -1), -1) << "nothing is paid yet";
    EXPECT_EQ(game.sceneClasses().back(), "EyelashScreen");
    // The curler put away by Next is not there to pick up.
    game.press(EyelashScreen::kRulerRest.x, EyelashScreen::kRulerRest.y + 20);
    EXPECT_FALSE(station->bItemInHand);
    game.release(EyelashScreen::kRulerRest.x, EyelashScreen::kRulerRest.y + 20);

    // Back in the second phase returns to the first and keeps the work.
    station->hairs[0]->setVisible(false);
    game.advance(0.9);
    game.tap(80, 1100);
    game.advance(0.9);
    EXPECT_FALSE(station->isSecondPhase());
    EXPECT_EQ(game.sceneClasses().back(), "EyelashScreen");
    EXPECT_TRUE(station->lashesCurled());
    EXPECT_FALSE(station->hairs[0]->isVisible());

    // Next again, then Next in the second phase pays and saves.
    game.tap(720, 1100);
    game.advance(0.9);
    ASSERT_TRUE(station->isSecondPhase());
    game.tap(720, 1100);
    game.frames(2);
    EXPECT_EQ(game.sceneClasses().back(), "FinishScreen");
    EXPECT_EQ(game.store().getInt("COIN", -1), 5);
    EXPECT_EQ(game.store().getInt("EXPERIENCE", -1), 1);
    EXPECT_TRUE(fs::exists(fs::path(game.dataDir()) / "screenshot0.png"));
}

TEST_F(EyelashScreenTest, BackInTheFirstPhaseAndTheBackKeyInEitherLeaveForTheHall) {
    struct Case {
        const char* name;
        bool secondPhase, backKey;
    };
    for (Case c : {Case{"button, first phase", false, false}, Case{"key, first phase", false, true},
                   Case{"key, second phase", true, true}}) {
        Director::instance().replaceScene(EyelashScreen::scene());
        settle(game);
        station = game.screen<EyelashScreen>();
        ASSERT_NE(station, nullptr) << c.name;
        if (c.secondPhase) nextPhase();
        ASSERT_EQ(station->isSecondPhase(), c.secondPhase) << c.name;
        if (c.backKey)
            game.back();
        else
            game.tap(80, 1100);
        game.frames(2);
        EXPECT_EQ(game.sceneClasses().back(), "HallScreen") << c.name;
    }
}

// Each painting tool paints its own item's picture onto its own layer, and choosing another item
// of the same tool starts that layer again at the first touch.
TEST_F(EyelashScreenTest, EachPaintingToolPaintsItsLayerAndANewItemStartsItAgain) {
    nextPhase();
    struct Case {
        int tool;
        ScratchOffLayer* (*layer)(EyelashScreen*);
        float y; // a line across the layer's picture
    };
    const Case cases[] = {
        {3, [](EyelashScreen* s) -> ScratchOffLayer* { return s->eyelashLayer; }, 650},
        {4, [](EyelashScreen* s) -> ScratchOffLayer* { return s->eyelinerLayer; }, 630},
        {5, [](EyelashScreen* s) -> ScratchOffLayer* { return s->eyeshadowLayer; }, 680},
    };
    for (const Case& c : cases) {
        tapTool(c.tool);
        pickItem(1);
        stroke({260, c.y}, {400, c.y});
        ScratchOffLayer* layer = c.layer(station);
        const Rect left(270, c.y - 40, 120, 80), right(470, c.y - 40, 120, 80);
        EXPECT_GT(shownIn(layer, left), 0) << "tool " << c.tool;
        EXPECT_EQ(shownIn(layer, right), 0) << "tool " << c.tool;
        EXPECT_EQ(station->appliedItem, 1);
        // The other layers are not touched by this tool.
        for (const Case& other : cases) {
            if (other.tool != c.tool && other.tool > c.tool) {
                EXPECT_EQ(shownAnywhere(other.layer(station)), 0) << "tool " << c.tool;
            }
        }

        pickItem(2);
        stroke({460, c.y}, {600, c.y});
        layer = c.layer(station);
        EXPECT_EQ(shownIn(layer, left), 0) << "tool " << c.tool << ": the first item's strokes go";
        EXPECT_GT(shownIn(layer, right), 0) << "tool " << c.tool;
        EXPECT_EQ(station->appliedItem, 2);
    }
}

// Mascara 3 (won) and then mascara 5 (priced): the second item's first touch clears the first's
// strokes, and a priced item costs 4 coins each time it is picked.
class EyelashScreenWonItemTest : public EyelashScreenTest {
protected:
    static GameHarness::Options withMascara3AndCoins() {
        GameHarness::Options options;
        options.presetStore = [](SettingsStore& store) {
            store.setBool("OPENEDITEM171", true);
            store.setInt("COIN", 10);
        };
        return options;
    }
    EyelashScreenWonItemTest() : EyelashScreenTest(withMascara3AndCoins()) {}
};

TEST_F(EyelashScreenWonItemTest, MascaraThreeThenMascaraFiveClearsTheFirstStrokes) {
    nextPhase();
    tapTool(3);
    pickItem(3);
    stroke({260, 650}, {400, 650});
    const Rect left(270, 610, 120, 80), right(470, 610, 120, 80);
    ASSERT_GT(shownIn(station->eyelashLayer, left), 0);
    game.advance(0.9);
    // Item 5 is on the strip's second page; the strip's rule makes it a priced item.
    Ptr<NSPMenuItemImage> priced =
        NSPMenuItemImage::create("eye_eyelash_icon5.png", "eye_eyelash_icon5.png", nullptr);
    priced->setType(NSPMI_TYPE_COIN);
    priced->setCoin(4);
    priced->setTag(5);
    station->onItemClicked(priced);
    EXPECT_EQ(g_nCoin, 6);
    EXPECT_EQ(game.store().getInt("COIN", -1), 6);
    ASSERT_TRUE(station->bItemInHand);
    stroke({460, 650}, {600, 650});
    EXPECT_EQ(shownIn(station->eyelashLayer, left), 0);
    EXPECT_GT(shownIn(station->eyelashLayer, right), 0);
    EXPECT_EQ(station->appliedItem, 5);
}

TEST_F(EyelashScreenTest, AnItemPickedAndThenAnotherToolTappedPaintsNothing) {
    nextPhase();
    tapTool(3);
    pickItem(1);
    tapTool(4);
    EXPECT_FALSE(station->bItemInHand);
    stroke({260, 650}, {600, 650});
    EXPECT_EQ(shownAnywhere(station->eyelashLayer), 0);
    EXPECT_EQ(shownAnywhere(station->eyelinerLayer), 0);
    EXPECT_EQ(station->eyelinerTool, nullptr);

    // Nor does an item picked in one phase reach into the other.
    pickItem(1);
    station->onBtnBack(nullptr);
    game.advance(0.9);
    EXPECT_FALSE(station->bItemInHand);
}

TEST_F(EyelashScreenTest, TheEyeColourReplacesTheEye) {
    nextPhase();
    tapTool(6);
    EXPECT_EQ(station->itemStrip->getCategory(), 20);
    pickItem(2);
    game.tap(419, 548);
    game.advance(0.3);
    ASSERT_NE(station->eyePicture, nullptr);
    EXPECT_EQ(station->eyeColour, 2);
    EXPECT_EQ(station->eyePicture->getParent(), station->background);
    EXPECT_EQ(station->eyePicture->getZOrder(), 4);
    EXPECT_EQ(station->eyePicture->getPosition(), EyelashScreen::kEyePosition);
    ASSERT_TRUE(station->eyePicture->hasTexture());
    EXPECT_NE(station->eyePicture->getTexture()->getPath().find("eye_eye2.png"), std::string::npos);
    EXPECT_FALSE(station->bItemInHand);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0);
}

// The screen compared pixel for pixel at the size a phone draws it.
class EyelashScreenFullFrameTest : public EyelashScreenTest {
protected:
    EyelashScreenFullFrameTest() : EyelashScreenTest(GameHarness::fullFrame()) {}
};

// After a background period only the layer of the current tool is rebuilt, pixel for pixel; the
// others stay the very same layers with the same pixels, and the screen looks the same.
TEST_F(EyelashScreenFullFrameTest, AReturnFromTheBackgroundRebuildsOnlyTheCurrentToolsLayer) {
    nextPhase();
    const std::pair<int, float> strokes[] = {{3, 650}, {4, 630}, {5, 680}};
    for (auto [tool, y] : strokes) {
        tapTool(tool);
        pickItem(1);
        stroke({260, y}, {600, y});
    }
    auto layers = [&] {
        return std::vector<ScratchOffLayer*>{station->eyelashLayer, station->eyelinerLayer,
                                             station->eyeshadowLayer};
    };
    struct Case {
        int tool;  // the tool current when the game goes to the background; 0 for none
        int layer; // which of layers() is rebuilt, -1 for none
    };
    for (Case c : {Case{3, 0}, Case{4, 1}, Case{5, 2}, Case{6, -1}, Case{0, -1}}) {
        // Choose the tool (and leave the strip up), or put every tool down.
        if (c.tool > 0) {
            tapTool(c.tool);
            if (station->currentTool != c.tool - 1) tapTool(c.tool);
        } else if (station->currentTool >= 0) {
            tapTool(station->currentTool + 1);
        }
        ASSERT_EQ(station->currentTool, c.tool - 1) << "tool " << c.tool;
        std::vector<ScratchOffLayer*> before = layers();
        std::vector<std::vector<uint8_t>> pixels;
        for (ScratchOffLayer* layer : before)
            pixels.push_back(layer->displayTexture->readPixels());
        Image shotBefore = game.frame();

        game.background();
        game.foreground();
        game.advance(0.6);
        std::vector<ScratchOffLayer*> after = layers();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(after[size_t(i)] != before[size_t(i)], i == c.layer)
                << "tool " << c.tool << ", layer " << i;
            EXPECT_EQ(after[size_t(i)]->displayTexture->readPixels(), pixels[size_t(i)])
                << "tool " << c.tool << ", layer " << i;
            EXPECT_EQ(after[size_t(i)]->getParent(), station->background);
        }
        EXPECT_TRUE(game.frame().rgba == shotBefore.rgba) << "tool " << c.tool;
    }
    EXPECT_EQ(station->eyelashLayer->getZOrder(), 6);
    EXPECT_EQ(station->eyelinerLayer->getZOrder(), 7);
    EXPECT_EQ(station->eyeshadowLayer->getZOrder(), 2);

    // A stroke after the rebuild goes on from the restored mask: the tool is current and its
    // item unchanged, so nothing painted before goes.
    tapTool(3);
    pickItem(1);
    stroke({260, 650}, {400, 650});
    const Rect left(270, 610, 120, 80), right(470, 610, 120, 80);
    ASSERT_EQ(shownIn(station->eyelashLayer, right), 0);
    game.background();
    game.foreground();
    game.advance(0.6);
    pickItem(1);
    stroke({460, 650}, {600, 650});
    EXPECT_GT(shownIn(station->eyelashLayer, left), 0);
    EXPECT_GT(shownIn(station->eyelashLayer, right), 0);
}

// What a script reads to play the station: the phase and its tools, what is in hand, the hairs
// left, the lashes and the curler.
TEST_F(EyelashScreenTest, StateDescribesWhatABotNeedsToPlay) {
    Json d = game.describe();
    EXPECT_EQ(d["class"], "EyelashScreen");
    EXPECT_EQ(d["phase"], 1);
    ASSERT_EQ(d["tools"].size(), 2u);
    EXPECT_EQ(d["tools"][1]["number"], 2);
    EXPECT_EQ(d["tools"][1]["y"], 770);
    ASSERT_EQ(d["hairs"].size(), 5u);
    EXPECT_EQ(d["hairs"][2]["x"], 450);
    EXPECT_EQ(d["inHand"], nullptr);
    EXPECT_EQ(d["nextVisible"], false);

    station->hairs[2]->setVisible(false);
    tapTool(2);
    game.press(EyelashScreen::kRulerRest.x, EyelashScreen::kRulerRest.y + 20);
    d = game.describe();
    EXPECT_EQ(d["inHand"], "curler");
    EXPECT_EQ(d["curler"]["out"], true);
    EXPECT_EQ(d["hairs"][2]["visible"], false);
    EXPECT_EQ(d["hairs"][3]["visible"], true);
    EXPECT_EQ(d["lashes"]["curled"], false);
    EXPECT_EQ(d["nextVisible"], true);
    EXPECT_EQ(d["tools"][1]["selected"], true);
    game.release(EyelashScreen::kRulerRest.x, EyelashScreen::kRulerRest.y + 20);

    nextPhase();
    d = game.describe();
    EXPECT_EQ(d["phase"], 2);
    EXPECT_EQ(d["lashes"]["curled"], true);
    EXPECT_EQ(d["curler"]["out"], false);
    std::vector<int> numbers;
    for (const Json& tool : d["tools"])
        numbers.push_back(tool["number"]);
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(d["eyeColour"], 1);
}

} // namespace
