// SPDX-License-Identifier: MIT
// The spa station booted headless with the game's own art: the face with its blinking eyes,
// spots and blackheads; the bowl and the towel on the pack layer's pixels; the spot remover's
// fading; the nose piece laid over the nose; an item dropped by a tool change; the background /
// foreground round trip with every tool.
#include "Stations/SpaScreen.h"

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

// A player who has won items 2 to 4 of the spa's four tools, so that every pack, towel, remover
// and nose piece of the free and won kinds can be picked.
GameHarness::Options withSpaItemsWon(GameHarness::Options options = {}) {
    options.presetStore = [](SettingsStore& store) {
        for (int category = 21; category <= 24; ++category)
            for (int slot = 0; slot < 3; ++slot)
                store.setBool(format("OPENEDITEM%d%d", category, slot), true);
    };
    return options;
}

class SpaScreenTest : public ::testing::Test {
protected:
    explicit SpaScreenTest(GameHarness::Options options = withSpaItemsWon()) : game(options) {}

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        station = dynamic_cast<SpaScreen*>(intoStation(game, STATION_SPA));
        ASSERT_NE(station, nullptr);
        play = StationPlay(game, station);
    }

    // A pack band across the face at height y, from x 300 to 500.
    void packStroke(int item, float y) {
        play.tapTool(1);
        play.pickItem(item);
        play.stroke({300, y}, {500, y});
    }

    GameHarness game;
    SpaScreen* station = nullptr;
    StationPlay play{game, nullptr};
};

TEST_F(SpaScreenTest, AFreshFaceBlinksAndShowsItsSpotsAndBlackheads) {
    for (int i = 0; i < SpaScreen::kSpotCount; ++i) {
        ASSERT_NE(station->spots[size_t(i)], nullptr);
        EXPECT_TRUE(station->spots[size_t(i)]->isVisible());
        EXPECT_EQ(station->spots[size_t(i)]->getPosition(), SpaScreen::SPOT_POSITION[i]);
        EXPECT_EQ(station->spots[size_t(i)]->getParent(), station->background);
    }
    EXPECT_EQ(station->blackNose->getPosition(), SpaScreen::kNosePosition);
    EXPECT_TRUE(station->blackNose->hasTexture());
    EXPECT_FALSE(station->nextButton->isVisible());
    EXPECT_TRUE(station->toolHint->isVisible());
    EXPECT_EQ(shownAnywhere(station->packLayer), 0) << "no pack before the first stroke";
    // The pack lies over the face and under the spots, the eyes and the nose.
    EXPECT_EQ(station->body->getZOrder(), 1);
    EXPECT_EQ(station->packLayer->getZOrder(), 2);
    EXPECT_EQ(station->eyes->getZOrder(), 3);
    EXPECT_EQ(station->blackNose->getZOrder(), 3);

    // The eyes change every second, through three pictures.
    const char* const blink[] = {"spa_eye1.png", "spa_eye2.png", "spa_eye3.png", "spa_eye1.png"};
    game.advance(0.5);
    for (const char* picture : blink) {
        EXPECT_TRUE(showsPicture(station->eyes, picture)) << picture;
        game.advance(1.0);
    }

    Json d = game.describe();
    EXPECT_EQ(d["class"], "SpaScreen");
    ASSERT_EQ(d["spots"].size(), 5u);
    EXPECT_EQ(d["spots"][4]["x"], 425);
    EXPECT_EQ(d["spots"][4]["visible"], true);
    EXPECT_EQ(d["tools"][2]["name"], "spot remover");
    EXPECT_EQ(d["tools"][2]["x"], 700);
    EXPECT_EQ(d["nosePiece"]["placed"], false);
    EXPECT_EQ(d["eyes"]["blinking"], true);
    EXPECT_EQ(d["inHand"], nullptr);
    EXPECT_EQ(d["nextVisible"], false);

    play.tapTool(1);
    EXPECT_TRUE(station->nextButton->isVisible()) << "the bowl shows Next";
}

TEST_F(SpaScreenTest, ThePackKeepsItsStrokesUntilAnotherPackStartsAgain) {
    packStroke(2, 650);
    play.pickItem(2);
    EXPECT_EQ(game.describe()["inHand"]["tool"], "bowl");
    play.stroke({300, 520}, {500, 520});
    EXPECT_GT(shownIn(station->packLayer, around({400, 650}, 10)), 0) << "the first stroke stays";
    EXPECT_GT(shownIn(station->packLayer, around({400, 520}, 10)), 0);
    EXPECT_EQ(shownIn(station->packLayer, around({400, 700}, 5)), 0);
    EXPECT_EQ(station->targetItem, 2);
    EXPECT_FALSE(station->brushTool->isVisible());
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0) << "the strip comes back after a stroke";

    // Pack 3: both strokes of pack 2 are gone at the first touch.
    play.pickItem(3);
    game.press(300, 600);
    EXPECT_EQ(shownAnywhere(station->packLayer), 0);
    EXPECT_EQ(station->targetItem, 3);
    EXPECT_TRUE(showsPicture(station->packLayer->getTargetCopy(), "spa_bowlpack3.png"));
    for (float x = 310; x <= 500; x += 10)
        game.move(x, 600);
    game.release(500, 600);
    EXPECT_GT(shownIn(station->packLayer, around({400, 600}, 10)), 0);
    EXPECT_EQ(shownIn(station->packLayer, around({400, 650}, 10)), 0);
}

TEST_F(SpaScreenTest, TheTowelWipesABandAsWideAsTheBrushAndTheBowlStartsAfresh) {
    for (float y : {560.0f, 590.0f, 620.0f, 650.0f, 680.0f})
        packStroke(1, y);
    ASSERT_EQ(shownIn(station->packLayer, Rect(340, 580, 120, 60)), 120 * 60) << "a solid pack";

    play.tapTool(2);
    play.pickItem(3);
    play.stroke({400, 520}, {400, 720});
    ASSERT_NE(station->towelTool, nullptr);
    EXPECT_FALSE(station->towelTool->isVisible());
    // Along y = 610 the pack is gone exactly in the 50 points of the brush's width.
    std::vector<uint8_t> px = station->packLayer->displayTexture->readPixels();
    const int w = station->packLayer->displayTexture->getPixelsWide();
    int wiped = 0, firstWiped = -1;
    for (int x = 340; x < 460; ++x) {
        Vec2 m = station->packLayer->toMaskSpace({float(x) + 0.5f, 610.5f});
        bool shows = px[(size_t(m.y) * size_t(w) + size_t(m.x)) * 4 + 3] > 0;
        if (!shows && firstWiped < 0) firstWiped = x;
        wiped += !shows;
    }
    EXPECT_EQ(wiped, 50);
    EXPECT_EQ(firstWiped, 375);
    EXPECT_GT(shownIn(station->packLayer, around({440, 610}, 8)), 0);

    // The bowl after the towel: the rest of the pack goes at the first touch.
    play.tapTool(1);
    play.pickItem(1);
    game.press(300, 500);
    EXPECT_EQ(shownAnywhere(station->packLayer), 0);
    game.release(300, 500);
}

TEST_F(SpaScreenTest, TheSpotRemoverFadesOnlyTheSpotsUnderTheFinger) {
    play.tapTool(3);
    play.pickItem(1);
    // The remover's picture hangs below the finger and covers the first spot; the finger does not.
    Sprite* first = station->spots[0];
    game.press(250, 560);
    for (float x = 255; x <= 330; x += 5)
        game.move(x, 560);
    ASSERT_TRUE(station->spotRemoverTool->getBoundingBox().intersectsRect(first->getBoundingBox()));
    game.release(330, 560);
    game.advance(2);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getOpacity(), 255);

    // Through the spot: it waits 0.5 s, fades for 1 s and is hidden; a second pass leaves the
    // fading alone.
    play.pickItem(1);
    game.press(288, 560);
    for (float y = 550; y >= 505; y -= 5)
        game.move(288, y);
    EXPECT_EQ(first->getNumberOfRunningActions(), 1);
    EXPECT_EQ(game.describe()["spots"][0]["fading"], true);
    game.advance(0.3);
    EXPECT_EQ(first->getOpacity(), 255);
    game.move(288, 515);
    game.move(289, 516);
    EXPECT_EQ(first->getNumberOfRunningActions(), 1);
    game.release(289, 516);
    game.advance(1.2);
    EXPECT_FALSE(first->isVisible());
    for (size_t i = 1; i < station->spots.size(); ++i)
        EXPECT_TRUE(station->spots[i]->isVisible()) << "spot " << i + 1;
}

TEST_F(SpaScreenTest, ANosePieceIsLaidAsSoonAsItCoversTheNose) {
    play.tapTool(4);
    play.pickItem(2);
    game.press(600, 300);
    game.move(560, 340);
    game.move(520, 380);
    EXPECT_EQ(station->placedNosePiece, nullptr);
    game.move(480, 420); // the 150 x 120 piece now covers (410, 475)
    ASSERT_NE(station->placedNosePiece, nullptr) << "laid in the middle of the drag";
    EXPECT_EQ(station->placedNosePiece->getPosition(), SpaScreen::kNosePosition);
    EXPECT_EQ(station->placedNosePiece->getParent(), station->background);
    EXPECT_TRUE(showsPicture(station->placedNosePiece, "spa_nose2.png"));
    EXPECT_FALSE(station->nosePieceTool->isVisible());
    EXPECT_FALSE(station->bItemInHand);
    game.move(450, 450);
    game.release(450, 450);
    game.advance(1.5);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278) << "the strip stays down";
    EXPECT_EQ(station->currentTool, SpaScreen::TOOL_NOSE);

    // A tool tap brings the strip back; a second piece replaces the first.
    Ptr<Sprite> firstPiece = station->placedNosePiece;
    play.tapTool(4);
    EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), 0);
    play.pickItem(4);
    play.stroke({410, 700}, {410, 480});
    EXPECT_EQ(firstPiece->getParent(), nullptr);
    EXPECT_TRUE(showsPicture(station->placedNosePiece, "spa_nose4.png"));
    Json nose = game.describe()["nosePiece"];
    EXPECT_EQ(nose["placed"], true);
    EXPECT_EQ(nose["item"], 4);
}

// An item picked and not used is dropped when another tool is tapped: the next touch on the face
// claims nothing.
TEST_F(SpaScreenTest, AnItemPickedThenAnotherToolTappedDoesNothingOnTheFace) {
    struct Case {
        int picked, tapped;
    };
    for (Case c : {Case{1, 2}, Case{4, 3}, Case{2, 1}}) {
        SCOPED_TRACE("tool " + std::to_string(c.picked) + " then " + std::to_string(c.tapped));
        play.tapTool(c.picked);
        play.pickItem(1);
        play.tapTool(c.tapped);
        EXPECT_FALSE(station->bItemInHand);
        play.stroke({300, 700}, {480, 420});
        EXPECT_EQ(shownAnywhere(station->packLayer), 0);
        EXPECT_EQ(station->placedNosePiece, nullptr);
        EXPECT_EQ(station->brushTool, nullptr);
        EXPECT_EQ(station->towelTool, nullptr);
        EXPECT_EQ(station->nosePieceTool, nullptr);
        play.tapTool(c.tapped); // off again
    }
}

// Over a background period the pack is rebuilt from its snapshot with the picture of targetItem,
// whatever the tool; the spots and the nose piece are not rebuilt.
TEST_F(SpaScreenTest, BackgroundAndForegroundRebuildThePackWithEveryTool) {
    packStroke(2, 600);
    play.tapTool(4);
    play.pickItem(1);
    play.stroke({410, 700}, {410, 480});
    Sprite* piece = station->placedNosePiece;
    ASSERT_NE(piece, nullptr);

    struct Case {
        const char* name;
        int tool; // tapped before going away, 0 for none (the last one tapped off)
        bool pick;
    };
    for (Case c : {Case{"bowl with an item in hand", 1, true}, Case{"towel", 2, false},
                   Case{"spot remover", 3, true}, Case{"nose", 4, false}, Case{"no tool", 0, false}}) {
        SCOPED_TRACE(c.name);
        if (c.tool > 0 && station->currentTool != c.tool - 1) play.tapTool(c.tool);
        if (c.tool == 0 && station->currentTool >= 0) play.tapTool(station->currentTool + 1);
        if (c.pick) play.pickItem(1);
        ScratchOffLayer* before = station->packLayer;
        std::vector<uint8_t> display = before->displayTexture->readPixels();
        std::vector<uint8_t> mask = before->getMaskTexture()->readPixels();

        game.background();
        game.foreground();
        game.advance(0.4);
        EXPECT_EQ(station->packLayer.get(), before) << "the restore waits 0.5 s";
        game.advance(0.2);
        ASSERT_NE(station->packLayer.get(), before);
        EXPECT_EQ(station->packLayer->displayTexture->readPixels(), display);
        EXPECT_EQ(station->packLayer->getMaskTexture()->readPixels(), mask);
        EXPECT_EQ(station->packLayer->getParent(), station->background);
        EXPECT_EQ(station->packLayer->getZOrder(), 2);
        EXPECT_TRUE(showsPicture(station->packLayer->getTargetCopy(), "spa_bowlpack2.png"));
        EXPECT_EQ(station->placedNosePiece.get(), piece);
        EXPECT_EQ(station->spots[0]->getParent(), station->background);
    }

    // The next bowl stroke of the same pack goes on over the restored pack.
    play.tapTool(1);
    play.pickItem(2);
    station->appliedItem = 2; // as it was before going away
    play.stroke({300, 680}, {500, 680});
    EXPECT_GT(shownIn(station->packLayer, around({400, 600}, 10)), 0);
    EXPECT_GT(shownIn(station->packLayer, around({400, 680}, 10)), 0);

    // A foreground with no background before it has nothing to restore and keeps the work.
    ScratchOffLayer* kept = station->packLayer;
    game.foreground();
    game.advance(0.6);
    EXPECT_EQ(station->packLayer.get(), kept);
}

class SpaFullFrame : public SpaScreenTest {
protected:
    SpaFullFrame() : SpaScreenTest(withSpaItemsWon(GameHarness::fullFrame())) {}
};

// What the player sees after a background period is what she saw before it, pixel for pixel.
TEST_F(SpaFullFrame, TheScreenLooksTheSameAfterABackgroundPeriod) {
    play.tapTool(1); // the hint stops blinking
    // Pack and towel strokes drawn straight onto the layer: the frames a player's strokes take
    // are slow at this size and are not what this test is about.
    ScratchOffLayer* pack = station->packLayer;
    for (auto [from, to, erase] : {std::tuple{Vec2(300, 600), Vec2(500, 600), false},
                                   std::tuple{Vec2(300, 640), Vec2(500, 640), false},
                                   std::tuple{Vec2(400, 560), Vec2(400, 680), true}}) {
        pack->bDrawing = false;
        pack->doScratch(from, erase);
        pack->bDrawing = true;
        pack->doScratch(to, erase);
        pack->bDrawing = false;
    }
    game.frames(1);
    Image before = game.frame();
    ASSERT_GT(shownAnywhere(pack), 0);

    game.background();
    game.foreground();
    // The eyes blink every 3 s: the second picture is taken at the same point of the blink.
    game.advance(3.0);
    ASSERT_NE(station->packLayer.get(), pack) << "the pack was rebuilt";
    Image after = game.frame();
    ASSERT_EQ(before.width, after.width);
    EXPECT_TRUE(before.rgba == after.rgba);
}

} // namespace
