// SPDX-License-Identifier: MIT
// The nail pane on its own, shown full size on a scene above the title with an owner the test
// steers: which view and which tool category the pane sees. Pictures are the test's own: a
// 240 x 320 nail (opaque but for a bare 20-point margin), an opaque brush, patterns and
// decorations of one colour each.
#include "Surfaces/NailPane.h"

#include "PaintPictures.h"
#include "TestLayers.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

constexpr Color4B kNail{240, 200, 200, 255};
constexpr Color4B kClear{0, 0, 0, 0};

// The pane reads the view and tool through this interface, so a test can change either field
// between two touches without rebuilding the pane.
struct TestOwner : NailPaneOwner {
    SALON_MODE mode = SALON_MODE_NAIL;
    int category = -1;
    SALON_MODE getSalonMode() const override { return mode; }
    int getCurrentToolCategory() const override { return category; }
};

// Puts a fresh pane with nail 2 on the scene before each test. Members are built in declaration
// order and destroyed in reverse: the harness must exist before `pictures` asks for its data
// directory, and `pane` lets go of its node before the owner that the node points at goes away.
class NailPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a harness
        // that did not start.
        ASSERT_TRUE(game.started()) << game.error();
        // All eight shapes are written up front because tests change nailType and call init()
        // again, which needs the picture of the new type.
        for (int t = 1; t <= 8; ++t)
            pictures.write(NailPane::nailPicture(t), 240, 320, [](int x, int y) {
                return x < 20 || x >= 220 || y < 20 || y >= 300 ? kClear : kNail;
            });
        // The 10-point side makes brush scales easy to check: a brush size of 50 is a scale of 5.
        pictures.solid("brush.png", 10, 10, Color4B{255, 255, 255, 255});
        pictures.solid("pattern.png", 240, 320, Color4B{0, 0, 255, 255});
        pictures.solid("deco.png", 40, 40, Color4B{0, 255, 0, 255});
        pane = Ptr<NailPane>(new NailPane());
        // Owner and nail type are set before init(), which builds the layers for the type it
        // finds.
        pane->owner = &owner;
        pane->nailType = 2;
        pane->init();
        showOnTop(game, pane);
    }

    // Texture pixel of the polish under a point of the pane (the nail's picture is centred on
    // (400, 628), so its lower left corner is at (280, 468)).
    Color4B polishAt(float x, float y) {
        // The corner is the centre less half the picture: 400 - 120 = 280 and 628 - 160 = 468. So
        // (400, 628) reads texel (120, 160). Texture rows count upwards like the pane's y, so no
        // flip is needed; x must stay within 280 to 519 and y within 468 to 787.
        return pane->brushLayer->drawTexture->readPixel(int(x) - 280, int(y) - 468);
    }

    // Returns a plain pointer after the local Ptr is gone, so it is good only while the pane keeps
    // the item; init() empties the decorations.
    NailPaneItem* decorate(float x, float y) {
        Ptr<NailPaneItem> item = NailPaneItem::create("deco.png");
        item->setPosition(x, y);
        pane->addDecoration(item);
        return item;
    }

    GameHarness game;
    PaintPictures pictures{game.dataDir()};
    TestOwner owner;
    Ptr<NailPane> pane;
};

TEST_F(NailPaneTest, InitStacksTheNailWithEmptyPatternsAndStartsOverOnEveryCall) {
    const std::vector<Ptr<Node>>& children = pane->getChildren();
    // Child order is stacking order here: polish lowest, then texture, glaze and sticker.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].get(), pane->brushLayer.get());
    EXPECT_EQ(children[1].get(), pane->textureLayer.get());
    EXPECT_EQ(children[2].get(), pane->transparentLayer.get());
    EXPECT_EQ(children[3].get(), pane->stickerLayer.get());
    EXPECT_EQ(pane->brushLayer->drawTexture->getPosition(), NailPane::kNailPosition);
    EXPECT_FALSE(pane->textureLayer->maskedTexture);

    // Polish, a pattern and a decoration are all added first, so that the second init() has
    // something of each kind to drop.
    owner.category = NailPane::kPolishCategory;
    game.drag(300, 628, 500, 628, 0.2);
    pane->setTextureSprite(Sprite::create("pattern.png"));
    decorate(400, 628);
    pane->nailType = 5;
    pane->init();
    EXPECT_TRUE(pane->decorations.empty());
    EXPECT_EQ(pane->getChildrenCount(), 4);
    EXPECT_FALSE(pane->textureLayer->maskedTexture);
    EXPECT_TRUE(nearColor(polishAt(400, 628), kNail)) << "the polish is gone";
    EXPECT_EQ(pane->describe()["nailType"], 5);
}

// The 40-point decoration covers x 380 to 420 and y 608 to 648, so (410, 640) hits it. (300, 500)
// is texel (20, 32), just inside the opaque nail and clear of the decoration.
TEST_F(NailPaneTest, TouchesByViewAndTool) {
    decorate(400, 628);
    struct Case {
        SALON_MODE mode;
        int category;
        Vec2 at;
        bool claimed;
        const char* what;
    } cases[] = {
        {SALON_MODE_HAND, NailPane::kPolishCategory, {400, 628}, false, "hand view, polish, on the nail"},
        {SALON_MODE_HAND, 9, {400, 628}, false, "hand view, on a decoration"},
        {SALON_MODE_NAIL, NailPane::kPolishCategory, {50, 50}, true, "polish claims far off the nail"},
        {SALON_MODE_NAIL, NailPane::kPolishLineCategory, {700, 1000}, true, "polish line likewise"},
        {SALON_MODE_NAIL, 9, {410, 640}, true, "bear tool on the decoration"},
        {SALON_MODE_NAIL, 9, {300, 500}, false, "bear tool on the bare nail"},
        {SALON_MODE_NAIL, 6, {300, 500}, false, "pattern tool on the bare nail"},
        {SALON_MODE_NAIL, -1, {410, 640}, true, "no tool, on the decoration"},
    };
    Ptr<TouchCatcher> below = TouchCatcher::create(1); // what the pane lets through
    pane->getParent()->addChild(below);
    game.frames(1);
    for (const Case& c : cases) {
        owner.mode = c.mode;
        owner.category = c.category;
        int before = below->began;
        game.tap(c.at.x, c.at.y);
        // The catcher's count stays the same only if the pane claimed the touch.
        EXPECT_EQ(below->began == before, c.claimed) << c.what;
    }
}

TEST_F(NailPaneTest, PolishLandsOnlyOnTheNailInTheChosenColour) {
    owner.category = NailPane::kPolishCategory;
    pane->setBrushColor(10);
    pane->setBrushSize(50);
    EXPECT_FLOAT_EQ(pane->brushLayer->getBrushSprite()->getScaleX(), 5.0f);
    // At size 50 the stroke covers y 603 to 653, which leaves y 700 bare. x 300 is texel 20, the
    // first opaque column, while x 285 is texel 5, in the margin.
    game.drag(200, 628, 600, 628, 0.3); // from off the nail to off the nail
    EXPECT_TRUE(nearColor(polishAt(400, 628), Color4B{250, 0, 250, 255})) << "magenta";
    EXPECT_TRUE(nearColor(polishAt(300, 628), Color4B{250, 0, 250, 255}));
    EXPECT_TRUE(nearColor(polishAt(285, 628), kClear)) << "the bare margin stays bare";
    EXPECT_TRUE(nearColor(polishAt(400, 700), kNail)) << "beyond the 50-point brush";
    EXPECT_FALSE(pane->brushLayer->bDrawing);

    // Every table colour is the brush's tint.
    for (int item = 1; item <= NailPane::kColorCount; ++item) {
        // Colour items count from 1 and the table from 0, hence `item - 1`.
        pane->setBrushColor(item);
        EXPECT_EQ(pane->brushLayer->getBrushSprite()->getColor(), NailPane::colors[item - 1]) << item;
    }
}

TEST_F(NailPaneTest, TheLaterOfTwoOverlappingDecorationsIsDragged) {
    owner.category = 10;
    NailPaneItem* first = decorate(400, 628);
    NailPaneItem* second = decorate(410, 628);
    // (405, 630) lies in both pictures. The finger moves by (50, 50), and the item keeps its
    // offset from the finger: (410, 628) becomes (460, 678) instead of jumping to the finger's end
    // point.
    game.drag(405, 630, 455, 680, 0.2);
    EXPECT_EQ(first->getPosition(), Vec2(400, 628));
    EXPECT_NEAR(second->getPositionX(), 460, 0.01);
    EXPECT_NEAR(second->getPositionY(), 678, 0.01);
    // -1 means that no decoration is held once the finger has lifted.
    EXPECT_EQ(pane->grabbedItem, -1);
    nlohmann::json state = pane->describe();
    ASSERT_EQ(state["decorations"].size(), 2u);
    EXPECT_EQ(state["decorations"][1]["picture"], "deco.png");
    EXPECT_NEAR(double(state["decorations"][1]["x"]), 460, 0.01);
}

TEST_F(NailPaneTest, EachNailShapeShiftsItsStickerByItsOwnOffset) {
    struct Case {
        int nailType;
        int down;
    } cases[] = {{1, 159}, {2, 21}, {3, 24}, {4, -5}, {5, 98}, {6, 29}, {7, -5}, {8, -5}};
    for (const Case& c : cases) {
        pane->nailType = c.nailType;
        pane->init();
        pane->setStickerSprite(Sprite::create("pattern.png"));
        ASSERT_TRUE(pane->stickerLayer->maskedTexture) << c.nailType;
        EXPECT_EQ(pane->stickerLayer->yOffset, c.down) << c.nailType;
        // An unshifted copy sits at the centre of the 240 x 320 texture, (120, 160). A positive
        // offset lowers it, so type 2 gives y 139; the negative -5 raises it to 165.
        EXPECT_EQ(pane->stickerLayer->targetCopy->getPosition(), Vec2(120, 160 - float(c.down)))
            << c.nailType;
    }
    // On type 3 the blue sticker starts 24 rows below the top of the nail: row 30 from the top
    // is sticker, row 22 still the bare nail.
    pane->nailType = 3;
    pane->init();
    pane->setStickerSprite(Sprite::create("pattern.png"));
    RenderTexture* sticker = pane->stickerLayer->maskedTexture;
    // readPixel counts rows from the bottom, hence 319 minus the row from the top. Row 22 is
    // chosen with care: rows 0 to 19 are the transparent margin, so only rows 20 to 23 can show
    // the bare nail above the sticker.
    EXPECT_TRUE(nearColor(sticker->readPixel(120, 319 - 22), kNail));
    EXPECT_TRUE(nearColor(sticker->readPixel(120, 319 - 30), Color4B{0, 0, 255, 255}));
    // Texture and glaze are never shifted; a new pattern replaces the old.
    pane->setTextureSprite(Sprite::create("pattern.png"));
    // Set twice on purpose: the single child checked below shows that the first pattern was
    // removed, not covered.
    pane->setTextureSprite(Sprite::create("pattern.png"));
    pane->setTransparentSprite(Sprite::create("pattern.png"));
    EXPECT_EQ(pane->textureLayer->yOffset, 0);
    EXPECT_EQ(pane->transparentLayer->yOffset, 0);
    EXPECT_EQ(pane->textureLayer->getChildrenCount(), 1);
    EXPECT_EQ(pane->describe()["texture"], "pattern.png");
}

TEST_F(NailPaneTest, ThePolishComesBackAfterABackgroundPeriodAndPaintingGoesOn) {
    owner.category = NailPane::kPolishCategory;
    pane->setBrushColor(8);
    pane->setBrushSize(30);
    // This slanted stroke passes through (400, 625), the point read again after the second stroke.
    game.drag(300, 600, 500, 650, 0.3);
    std::vector<uint8_t> before = pane->brushLayer->drawTexture->readPixels();
    LogCapture log;

    pane->saveFinalTexture();
    pane->loadFinalTexture();
    EXPECT_TRUE(log.contains("loadFinalTexture ------ "));
    EXPECT_EQ(pane->brushLayer->drawTexture->readPixels(), before) << "pixel for pixel";

    pane->setBrushColor(1);
    // With a 30-point brush this stroke reaches up to about y 575, well short of the first one at
    // x 400, so both colours can be checked separately.
    game.drag(400, 500, 400, 560, 0.2);
    EXPECT_TRUE(nearColor(polishAt(400, 530), Color4B{168, 228, 65, 255}));
    EXPECT_TRUE(nearColor(polishAt(400, 625), Color4B{246, 96, 48, 255})) << "the old polish stays";

    // A return with no snapshot taken leaves the polish alone rather than wiping it.
    std::vector<uint8_t> painted = pane->brushLayer->drawTexture->readPixels();
    // The second stroke came after the only save, so putting that old snapshot back again would
    // erase it and fail the comparison.
    pane->loadFinalTexture();
    EXPECT_EQ(pane->brushLayer->drawTexture->readPixels(), painted);
}

} // namespace
