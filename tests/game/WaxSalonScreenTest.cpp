// SPDX-License-Identifier: MIT
// The station template through the wax station, booted headless with the game's own art:
// tools and strip, items in hand, locks and coins, finishing and the saved pictures, what each
// tool does to the three layers' pixels, and the background / foreground round trip.
#include "Stations/WaxSalonScreen.h"

#include "Controls/CoinBar.h"
#include "Controls/ItemScrollView.h"
#include "Controls/NSPMenu.h"
#include "Controls/NSPMenuItemImage.h"
#include "GameState.h"
#include "Hall/FinishScreen.h"
#include "ScreenScene.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Notifications.h"
#include "support/GameHarness.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kToolX = 80;
constexpr float kToolY[] = {950, 820, 690, 560};

class WaxSalonScreenTest : public ::testing::Test {
protected:
    explicit WaxSalonScreenTest(GameHarness::Options options = {}) : game(options) {}

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        g_currentHall = 1;
        openStation();
    }

    void openStation() {
        Director::instance().pushScene(WaxSalonScreen::scene());
        game.frames(2);
        game.lookAtNewScreen();
        station = game.screen<WaxSalonScreen>();
        ASSERT_NE(station, nullptr);
    }

    // A tool tap, then time for the strip to slide and the menu's 800 ms window to pass.
    void tapTool(int n) {
        game.tap(kToolX, kToolY[n - 1]);
        game.advance(0.9);
    }

    NSPMenuItemImage* stripButton(int itemNumber) {
        NSPMenu* menu = station->itemStrip->getMenu();
        return menu ? dynamic_cast<NSPMenuItemImage*>(menu->getChildByTag(itemNumber)) : nullptr;
    }

    // What the strip's menu does when the item is pressed: the station's callback, with the
    // button as sender (a press that goes on into a stroke is tested on its own).
    void pickItem(int itemNumber) {
        NSPMenuItemImage* button = stripButton(itemNumber);
        ASSERT_NE(button, nullptr) << "item " << itemNumber;
        station->onItemClicked(button);
        game.advance(0.3);
    }

    // One touch across the picture, then time for the strip to come back and for the menus'
    // 800 ms window, which every touch restarts, to pass.
    void stroke(Vec2 from, Vec2 to) {
        game.drag(from.x, from.y, to.x, to.y, 0.3);
        game.advance(0.9);
    }
    void touchAt(Vec2 p) {
        game.tap(p.x, p.y);
        game.advance(0.9);
    }

    // Display pixels of a layer with any alpha, inside a design-space rectangle.
    static int shownIn(ScratchOffLayer* layer, Rect r) {
        if (!layer->displayTexture) return 0;
        int w = layer->displayTexture->getPixelsWide(), h = layer->displayTexture->getPixelsHigh();
        std::vector<uint8_t> px = layer->displayTexture->readPixels();
        Vec2 lo = layer->toMaskSpace(r.origin);
        int count = 0;
        for (int y = std::max(0, int(lo.y)); y < std::min(h, int(lo.y + r.size.height)); ++y)
            for (int x = std::max(0, int(lo.x)); x < std::min(w, int(lo.x + r.size.width)); ++x)
                count += px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] > 0;
        return count;
    }
    static Rect around(Vec2 p, float half) { return Rect(p.x - half, p.y - half, 2 * half, 2 * half); }

    GameHarness game;
    WaxSalonScreen* station = nullptr;
};

TEST_F(WaxSalonScreenTest, ToolsToggleTheStripAndToolOneShowsNext) {
    EXPECT_EQ(station->currentTool, -1);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278);
    EXPECT_FALSE(station->nextButton->isVisible());
    EXPECT_TRUE(station->toolHint->isVisible());

    tapTool(2);
    EXPECT_EQ(station->currentTool, 1);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0);
    EXPECT_EQ(station->itemStrip->getCategory(), 12);
    EXPECT_EQ(station->toolButtons[1]->getSelectedIndex(), 1u);
    EXPECT_FALSE(station->nextButton->isVisible()) << "only tool 1 shows Next";
    EXPECT_TRUE(station->toolHint->isVisible());

    // Another tool: the strip parks (0.2 s) and comes back with the new tool's items.
    game.tap(kToolX, kToolY[2]);
    game.advance(0.1);
    EXPECT_LT(station->itemStrip->getPositionY(), 0);
    game.advance(0.8);
    EXPECT_EQ(station->currentTool, 2);
    EXPECT_EQ(station->itemStrip->getCategory(), 13);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0);
    EXPECT_EQ(station->toolButtons[1]->getSelectedIndex(), 0u);
    EXPECT_EQ(station->toolButtons[2]->getSelectedIndex(), 1u);

    // The selected tool again: no tool, strip parked.
    tapTool(3);
    EXPECT_EQ(station->currentTool, -1);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278);

    tapTool(1);
    EXPECT_FALSE(station->toolHint->isVisible());
    EXPECT_TRUE(station->nextButton->isVisible());
    EXPECT_EQ(station->toolHint->getNumberOfRunningActions(), 0);
}

TEST_F(WaxSalonScreenTest, AnItemInHandIsDroppedByAToolChange) {
    tapTool(1);
    pickItem(1);
    EXPECT_TRUE(station->bItemInHand);
    EXPECT_EQ(station->selectedItem, 1);
    EXPECT_EQ(station->currentTool, 0);
    EXPECT_EQ(station->toolButtons[0]->getSelectedIndex(), 0u) << "the toggle shows unselected";
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278);

    tapTool(2);
    EXPECT_FALSE(station->bItemInHand);
    EXPECT_EQ(station->selectedItem, 0);
    stroke({300, 500}, {530, 500});
    EXPECT_EQ(station->knifeTool.get(), nullptr) << "a touch on the leg claims nothing";
    EXPECT_EQ(shownIn(station->soapLayer, around({417, 500}, 100)), 0);

    // The same tool again brings its strip back with the item still in hand; tapping it off
    // then drops the item.
    pickItem(1);
    EXPECT_TRUE(station->bItemInHand);
    tapTool(2);
    EXPECT_EQ(station->currentTool, 1);
    EXPECT_TRUE(station->bItemInHand);
    tapTool(2);
    EXPECT_EQ(station->currentTool, -1);
    EXPECT_FALSE(station->bItemInHand);
}

TEST_F(WaxSalonScreenTest, PricedItemsChargeFourCoinsOnEveryUse) {
    tapTool(1);
    struct Case {
        int balance, after;
        bool inHand;
    };
    for (Case c : {Case{3, 0, false}, Case{4, 0, true}, Case{9, 5, true}}) {
        g_nCoin = c.balance;
        station->bItemInHand = false;
        // The wax categories have four items; a priced fifth one comes from the strip's rule.
        Ptr<NSPMenuItemImage> priced =
            NSPMenuItemImage::create("waxsalon_soaptool_icon1.png", "waxsalon_soaptool_icon1.png", nullptr);
        priced->setType(NSPMI_TYPE_COIN);
        priced->setCoin(4);
        priced->setTag(5);
        station->onItemClicked(priced);
        EXPECT_EQ(g_nCoin, c.after) << c.balance;
        EXPECT_EQ(game.store().getInt("COIN", -1), c.after) << c.balance;
        EXPECT_EQ(station->coinBar->getCoinText(), std::to_string(c.after)) << c.balance;
        EXPECT_EQ(station->bItemInHand, c.inHand) << c.balance;
    }
}

class WaxSalonScreenWonItemTest : public WaxSalonScreenTest {
protected:
    static GameHarness::Options withItem3Won() {
        GameHarness::Options options;
        options.presetStore = [](SettingsStore& store) { store.setBool("OPENEDITEM111", true); };
        return options;
    }
    WaxSalonScreenWonItemTest() : WaxSalonScreenTest(withItem3Won()) {}
};

TEST_F(WaxSalonScreenWonItemTest, LockedItemsOpenByTheirFlagOrByAWonRound) {
    tapTool(1);
    ASSERT_NE(stripButton(3), nullptr);
    EXPECT_FALSE(stripButton(3)->isLocked());
    pickItem(3);
    EXPECT_TRUE(station->bItemInHand) << "a won item behaves like a free one";
    EXPECT_EQ(station->selectedItem, 3);

    tapTool(1);
    ASSERT_TRUE(stripButton(4)->isLocked());
    pickItem(4);
    EXPECT_EQ(station->selectedItem, 3) << "a locked item is not chosen";
    EXPECT_EQ(station->pendingUnlockSlot, 2);
    EXPECT_TRUE(g_isGameForUnlock);
    EXPECT_TRUE(NotificationCenter::instance().isObserving(station, "ITEM_UNLOCKED"));
    game.advance(1);
    EXPECT_EQ(game.sceneClasses().back(), "MiniGameScreen") << "the picker opens in unlock mode";

    // A won round answers 1 and pops back to the station.
    game.log().clear();
    NotificationCenter::instance().post("ITEM_UNLOCKED", 1);
    Director::instance().popToSceneStackLevel(2);
    game.advance(1);
    EXPECT_FALSE(NotificationCenter::instance().isObserving(station, "ITEM_UNLOCKED"));
    EXPECT_TRUE(g_opendItems[11 * 3 + 2]);
    EXPECT_TRUE(game.store().getBool("OPENEDITEM112", false));
    EXPECT_FALSE(stripButton(4)->isLocked());
    EXPECT_EQ(station->selectedItem, 3) << "the won item waits for the next tap";
    EXPECT_TRUE(game.log().contains("showAdBannerAtTopSide"));

    // A closed picker (0) opens nothing.
    tapTool(2);
    pickItem(3);
    game.advance(1);
    NotificationCenter::instance().post("ITEM_UNLOCKED", 0);
    Director::instance().popToSceneStackLevel(2);
    game.advance(1);
    EXPECT_FALSE(g_opendItems[12 * 3 + 1]);
    EXPECT_TRUE(stripButton(3)->isLocked());
    EXPECT_FALSE(game.store().getBool("OPENEDITEM121", false));
    EXPECT_FALSE(NotificationCenter::instance().isObserving(station, "ITEM_UNLOCKED"));
}

TEST_F(WaxSalonScreenTest, FinishesPayAndRotateThePictureNames) {
    Director::instance().popScene();
    game.frames(2);
    for (int i = 0; i < 4; ++i) {
        openStation();
        tapTool(1);
        game.tap(720, 1100);
        game.frames(2);
        EXPECT_EQ(game.sceneClasses().back(), "FinishScreen") << i;
        Director::instance().popScene();
        game.frames(2);
    }
    std::vector<std::string> paths;
    for (const std::string& line : game.log().lines())
        if (line.rfind("fullpath = ", 0) == 0) paths.push_back(line.substr(line.find_last_of('/') + 1));
    EXPECT_EQ(paths, (std::vector<std::string>{"screenshot0.png", "screenshot1.png", "screenshot2.png",
                                               "screenshot0.png"}));
    EXPECT_EQ(game.log().count("processFile_Status::1"), 4);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(fs::exists(fs::path(game.dataDir()) / ("screenshot" + std::to_string(n) + ".png")));
    EXPECT_EQ(game.store().getInt("COIN", -1), 20);
    EXPECT_EQ(game.store().getInt("EXPERIENCE", -1), 4);

    // The picture is the whole design space: the leg and its layers, not the buttons.
    auto saved = Image::loadPng((fs::path(game.dataDir()) / "screenshot0.png").string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 800);
    EXPECT_EQ(saved->height, 1280);
}

TEST_F(WaxSalonScreenTest, APictureThatCannotBeWrittenLeavesThePlayerPaidOnTheStation) {
    // A directory where the picture should go: the write fails whoever runs the test.
    fs::create_directory(fs::path(game.dataDir()) / "screenshot0.png");
    tapTool(1);
    game.tap(720, 1100);
    game.frames(2);
    EXPECT_TRUE(game.log().contains("processFile_Status::0"));
    EXPECT_EQ(game.sceneClasses().back(), "WaxSalonScreen");
    EXPECT_EQ(game.screen<WaxSalonScreen>(), station);
    EXPECT_EQ(game.store().getInt("COIN", -1), 5);
    EXPECT_EQ(game.store().getInt("EXPERIENCE", -1), 1);
    EXPECT_TRUE(fs::is_directory(fs::path(game.dataDir()) / "screenshot0.png"));

    // The work is still there and the next Next goes on with the next name.
    game.advance(0.9);
    game.tap(720, 1100);
    game.frames(2);
    EXPECT_EQ(game.sceneClasses().back(), "FinishScreen");
    EXPECT_TRUE(fs::exists(fs::path(game.dataDir()) / "screenshot1.png"));
}

TEST_F(WaxSalonScreenTest, SoapShampooKnifeAndTapeOnTheLayers) {
    // Soap 1 along y = 500.
    tapTool(1);
    pickItem(1);
    stroke({300, 500}, {530, 500});
    EXPECT_GT(shownIn(station->soapLayer, around({417, 500}, 15)), 0);
    EXPECT_EQ(shownIn(station->soapLayer, around({417, 700}, 15)), 0);
    EXPECT_EQ(station->appliedItem, 1);
    EXPECT_FALSE(station->soapTool->isVisible());
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0) << "the strip comes back after a stroke";

    // Soap 2 starts the lather again: the first stroke is gone.
    game.advance(0.9);
    pickItem(2);
    stroke({300, 700}, {530, 700});
    EXPECT_EQ(shownIn(station->soapLayer, around({417, 500}, 15)), 0);
    EXPECT_GT(shownIn(station->soapLayer, around({417, 700}, 15)), 0);

    // Two shampoo touches: no line joins them.
    tapTool(3);
    pickItem(1);
    stroke({300, 400}, {530, 400});
    pickItem(1);
    stroke({300, 700}, {530, 700});
    EXPECT_GT(shownIn(station->shampooLayer, around({417, 400}, 15)), 0);
    EXPECT_GT(shownIn(station->shampooLayer, around({417, 700}, 15)), 0);
    // A line from the end of one stroke (530, 400) to the start of the next (300, 700).
    EXPECT_EQ(shownIn(station->shampooLayer, around({415, 550}, 30)), 0);

    // The knife takes soap, shampoo and hair off in one band.
    int hairBefore = shownIn(station->hairLayer, around({417, 550}, 150));
    ASSERT_GT(hairBefore, 0);
    tapTool(2);
    pickItem(1);
    stroke({417, 300}, {417, 800});
    Rect band(405, 350, 24, 400);
    EXPECT_EQ(shownIn(station->soapLayer, band), 0);
    EXPECT_EQ(shownIn(station->shampooLayer, band), 0);
    EXPECT_EQ(shownIn(station->hairLayer, band), 0);
    EXPECT_GT(shownIn(station->soapLayer, around({320, 700}, 10)), 0) << "soap outside the band stays";
    EXPECT_LT(shownIn(station->hairLayer, around({417, 550}, 150)), hairBefore);

    // A tape released at (x, y) rips the shape around (x - 55, y - 135) off all three layers.
    tapTool(4);
    pickItem(1);
    Rect rip = around({345, 700}, 6);
    EXPECT_GT(shownIn(station->soapLayer, rip), 0);
    EXPECT_GT(shownIn(station->shampooLayer, rip), 0);
    touchAt({400, 835});
    EXPECT_EQ(shownIn(station->soapLayer, rip), 0);
    EXPECT_EQ(shownIn(station->hairLayer, rip), 0);
    EXPECT_EQ(shownIn(station->shampooLayer, rip), 0);
    EXPECT_FLOAT_EQ(station->tapeStrip->getRotation(), 45);
    game.advance(1.6);
    EXPECT_EQ(station->tapeStrip->getOpacity(), 0) << "the strip vanishes 1.5 s after release";
}

TEST_F(WaxSalonScreenTest, TheFirstKnifeTouchBringsAllTheHairBack) {
    // The stamp's turned rectangle holds this square around its centre.
    Vec2 ripped(417 - 55, 600 - 135);
    auto rip = [&] { return around(ripped, 35); };
    int full = shownIn(station->hairLayer, rip());
    ASSERT_GT(full, 0) << "the hair picture should cover the middle of the leg";
    tapTool(4);
    pickItem(1);
    touchAt({417, 600});
    EXPECT_EQ(shownIn(station->hairLayer, rip()), 0);
    EXPECT_TRUE(station->bResetHairs);

    tapTool(2);
    pickItem(1);
    touchAt({200, 1000}); // far from the rip, and no move: nothing is scraped
    EXPECT_FALSE(station->bResetHairs);
    EXPECT_EQ(shownIn(station->hairLayer, rip()), full);

    // Only the first knife touch does it.
    tapTool(4);
    pickItem(1);
    touchAt({417, 600});
    tapTool(2);
    pickItem(1);
    touchAt({200, 1000});
    EXPECT_EQ(shownIn(station->hairLayer, rip()), 0);
}

// Where the tape lies on the leg when it is released is where it rips: the tape picture's opaque
// part and the area its stamp clears have the same box, at two turns of the finger's place.
TEST_F(WaxSalonScreenTest, TheTapePictureLiesOverTheAreaItRips) {
    struct Box {
        int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
        void add(int x, int y) {
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
    };
    // Pixels of an 800 x 1280 design-space picture (row 0 at the bottom) whose alpha passes.
    auto boxOf = [](const std::vector<uint8_t>& px, bool (*pass)(uint8_t)) {
        Box b;
        for (int y = 0; y < 1280; ++y)
            for (int x = 0; x < 800; ++x)
                if (pass(px[(size_t(y) * 800 + size_t(x)) * 4 + 3])) b.add(x, y);
        return b;
    };
    tapTool(4);
    for (Vec2 finger : {Vec2(420, 860), Vec2(330, 700)}) {
        SCOPED_TRACE(testing::Message() << "finger at " << finger.x << ", " << finger.y);
        pickItem(1);
        game.press(finger.x, finger.y);
        ASSERT_TRUE(station->tapeStrip && station->tapeStrip->hasTexture());

        Ptr<RenderTexture> drawn = RenderTexture::create(800, 1280);
        drawn->beginWithClear(0, 0, 0, 0);
        station->tapeStrip->visit(station->tapeStrip->getParent()->nodeToWorldTransform());
        drawn->end();
        Box tape = boxOf(drawn->readPixels(), [](uint8_t a) { return a >= 128; });

        // The same stamp on a layer that shows an opaque picture over the whole design space.
        Ptr<ScratchOffLayer> layer(new ScratchOffLayer());
        Ptr<Sprite> opaque = Sprite::create("waxsalon_back.png");
        ASSERT_TRUE(opaque && opaque->hasTexture());
        opaque->setPosition(400, 640);
        layer->setTargetSprite(opaque, true, false);
        layer->doStamp(station->tapeStrip, true);
        Box ripped = boxOf(layer->getMaskTexture()->readPixels(), [](uint8_t a) { return a < 128; });

        testing::Message boxes;
        boxes << "tape picture (" << tape.left << ", " << tape.bottom << ") - (" << tape.right << ", "
              << tape.top << "), ripped (" << ripped.left << ", " << ripped.bottom << ") - (" << ripped.right
              << ", " << ripped.top << ")";
        SCOPED_TRACE(boxes);
        ASSERT_GE(ripped.right, 0) << "the stamp cleared nothing";
        EXPECT_NEAR(tape.left, ripped.left, 4);
        EXPECT_NEAR(tape.right, ripped.right, 4);
        EXPECT_NEAR(tape.bottom, ripped.bottom, 4);
        EXPECT_NEAR(tape.top, ripped.top, 4);
        std::printf("%s\n", boxes.GetString().c_str());
        game.release(finger.x, finger.y);
        game.advance(1.8);
    }
}

// A tape item whose pictures are missing shows nothing under the finger, so its release rips
// nothing either: only the strip comes back.
TEST_F(WaxSalonScreenTest, ATapeWithoutItsPictureRipsNothing) {
    Rect rip = around({417 - 55, 600 - 135}, 35);
    int full = shownIn(station->hairLayer, rip);
    ASSERT_GT(full, 0);
    tapTool(4);
    pickItem(1);
    station->selectedItem = 9; // no "waxsalon_tape9_1.png"
    touchAt({417, 600});
    EXPECT_FALSE(station->tapeStrip->hasTexture());
    EXPECT_EQ(shownIn(station->hairLayer, rip), full);
    EXPECT_FALSE(station->bItemInHand);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0);
}

TEST_F(WaxSalonScreenTest, APressOnAnItemGoesOnIntoAStroke) {
    tapTool(1);
    // The strip's menu fires at once on the press; the same touch then paints.
    game.press(100, 80);
    EXPECT_TRUE(station->bItemInHand);
    for (int y = 100; y <= 500; y += 20)
        game.move(300, float(y));
    game.move(530, 500);
    game.release(530, 500);
    EXPECT_FALSE(station->bItemInHand);
    EXPECT_GT(shownIn(station->soapLayer, around({417, 500}, 10)), 0);
}

// Strokes of every layer survive a background period: the layers are rebuilt from their
// snapshots, the soap layer only while the soap tool is current.
TEST_F(WaxSalonScreenTest, BackgroundAndForegroundRebuildTheLayers) {
    tapTool(1);
    pickItem(1);
    stroke({300, 500}, {530, 500});
    tapTool(2);
    pickItem(1);
    stroke({417, 300}, {417, 800});
    tapTool(1);
    pickItem(2); // soap 2 in hand, soap 1 still on the leg
    ScratchOffLayer* hair = station->hairLayer;
    ScratchOffLayer* soap = station->soapLayer;
    ScratchOffLayer* shampoo = station->shampooLayer;
    std::vector<uint8_t> hairPixels = hair->displayTexture->readPixels();
    std::vector<uint8_t> soapPixels = soap->displayTexture->readPixels();

    game.background();
    game.foreground();
    game.advance(0.4);
    EXPECT_EQ(station->hairLayer.get(), hair) << "the restore waits 0.5 s";
    game.advance(0.2);
    EXPECT_NE(station->hairLayer.get(), hair);
    EXPECT_NE(station->soapLayer.get(), soap);
    EXPECT_NE(station->shampooLayer.get(), shampoo);
    EXPECT_EQ(station->hairLayer->displayTexture->readPixels(), hairPixels);
    EXPECT_EQ(station->soapLayer->displayTexture->readPixels(), soapPixels);
    EXPECT_EQ(station->hairLayer->getParent(), station->background);
    EXPECT_EQ(station->soapLayer->getZOrder(), 4);

    // With another tool current the soap layer is left as it is.
    tapTool(3);
    soap = station->soapLayer;
    hair = station->hairLayer;
    game.background();
    game.foreground();
    game.advance(0.6);
    EXPECT_EQ(station->soapLayer.get(), soap);
    EXPECT_NE(station->hairLayer.get(), hair);
    EXPECT_EQ(station->soapLayer->displayTexture->readPixels(), soapPixels);

    // A foreground with no background before it has nothing to restore and keeps the work.
    hair = station->hairLayer;
    game.foreground();
    game.advance(0.6);
    EXPECT_EQ(station->hairLayer.get(), hair);
}

TEST_F(WaxSalonScreenTest, BackgroundOverAPushedScreenOrDuringATransitionSavesNothing) {
    Director::instance().pushScene(Scene::create());
    game.frames(2);
    game.background();
    game.foreground();
    EXPECT_TRUE(station->hairSnapshot.empty());
    Director::instance().popScene();
    game.advance(1);
    EXPECT_TRUE(station->hairSnapshot.empty());

    Director::instance().replaceScene(TransitionFade::create(0.5f, WaxSalonScreen::scene()));
    game.frames(2);
    auto* fade = dynamic_cast<TransitionScene*>(game.runningScene());
    ASSERT_NE(fade, nullptr);
    auto* incoming = dynamic_cast<WaxSalonScreen*>(screenIn(fade->getInScene()));
    ASSERT_NE(incoming, nullptr);
    game.background();
    game.foreground();
    EXPECT_TRUE(incoming->hairSnapshot.empty());
    game.advance(1);
    EXPECT_TRUE(incoming->hairSnapshot.empty());
}

} // namespace
