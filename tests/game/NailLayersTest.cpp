// SPDX-License-Identifier: MIT
// Pixels of the brush and mask layers, drawn through the headless GL context on small pictures
// each test makes: a nail with an opaque body, a soft edge and a transparent outside; brushes
// and patterns whose every pixel is known. Render-texture rows count from the bottom.
#include "PaintPictures.h"
#include "Surfaces/DrawScratchLayer.h"
#include "Surfaces/MaskLayer.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr Color4B kClear{0, 0, 0, 0};
constexpr Color4B kNailPink{250, 200, 210, 255};
constexpr Color4B kWhiteOpaque{255, 255, 255, 255};

// A 40 x 20 nail: opaque for x < 20, a soft edge of alpha 128 for 20 <= x < 24, bare outside.
Color4B nailPixel(int x, int) {
    if (x < 20) return kNailPink;
    if (x < 24) return Color4B{250, 200, 210, 128};
    return kClear;
}

class NailLayersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.started()) << game.error(); }

    // A brush layer on `parent` whose nail is the picture `nail`, centred at `at`.
    Ptr<DrawScratchLayer> brushLayerOn(const std::string& nail, Vec2 at) {
        Ptr<DrawScratchLayer> layer(new DrawScratchLayer());
        parent->addChild(layer);
        Ptr<Sprite> crop = Sprite::create(nail);
        crop->setPosition(at);
        layer->setCropSprite(crop);
        return layer;
    }

    // One touch: the brush placed at the first point, then moves with bDrawing set.
    static void stroke(DrawScratchLayer* layer, std::initializer_list<Vec2> points) {
        auto it = points.begin();
        layer->bDrawing = false;
        layer->doScratch(*it);
        layer->bDrawing = true;
        for (++it; it != points.end(); ++it)
            layer->doScratch(*it);
        layer->bDrawing = false;
    }

    GameHarness game;
    PaintPictures pictures{game.dataDir()};
    Ptr<Node> parent = Node::create();
};

TEST_F(NailLayersTest, TheCropBecomesAnExactCopyOfTheNailAndAMoveWithoutDrawingPaintsNothing) {
    pictures.write("nail.png", 40, 20, nailPixel);
    pictures.solid("brush.png", 6, 6, kWhiteOpaque);
    Ptr<DrawScratchLayer> layer = brushLayerOn("nail.png", Vec2(100, 50));
    ASSERT_TRUE(layer->drawTexture);
    EXPECT_EQ(layer->drawTexture->getPixelsWide(), 40);
    EXPECT_EQ(layer->drawTexture->getPosition(), Vec2(100, 50));
    EXPECT_EQ(layer->drawTexture->getZOrder(), 1);

    layer->setColor(Color3B{0, 0, 255});
    layer->doScratch(Vec2(85, 50)); // bDrawing false: the brush only moves there
    EXPECT_EQ(layer->getBrushPosition(), Vec2(5, 10));
    layer->doScratch(Vec2(110, 50));
    EXPECT_EQ(layer->getBrushPosition(), Vec2(30, 10));
    for (int x : {0, 5, 19, 21, 30, 39}) {
        Color4B want = nailPixel(x, 0);
        // premultiplied in the texture
        want = Color4B{uint8_t(want.r * want.a / 255), uint8_t(want.g * want.a / 255),
                       uint8_t(want.b * want.a / 255), want.a};
        EXPECT_TRUE(nearColor(layer->drawTexture->readPixel(x, 10), want)) << "x " << x;
    }

    // clear() leaves nothing to show until the next crop.
    layer->clear();
    EXPECT_FALSE(layer->drawTexture);
    EXPECT_EQ(layer->getChildrenCount(), 0);
}

TEST_F(NailLayersTest, PolishColoursOnlyTheNailAndKeepsItsSoftEdge) {
    pictures.write("nail.png", 40, 20, nailPixel);
    pictures.solid("brush.png", 6, 6, kWhiteOpaque);
    Ptr<DrawScratchLayer> layer = brushLayerOn("nail.png", Vec2(20, 10)); // texture = parent space
    layer->setColor(Color3B{255, 0, 0});
    stroke(layer, {Vec2(2, 10), Vec2(39, 10)}); // right across the outline

    struct Case {
        int x;
        Color4B want;
        const char* what;
    } cases[] = {
        {5, Color4B{255, 0, 0, 255}, "opaque nail: the polish's own colour"},
        {19, Color4B{255, 0, 0, 255}, "last opaque column"},
        {21, Color4B{128, 0, 0, 128}, "soft edge: polish weighed by the nail's alpha, alpha kept"},
        {23, Color4B{128, 0, 0, 128}, "soft edge"},
        {26, kClear, "outside the nail stays transparent"},
        {36, kClear, "outside"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(nearColor(layer->drawTexture->readPixel(c.x, 10), c.want))
            << c.what << " (x " << c.x << ")";
    // Rows the 6-point brush never reached keep the bare nail.
    EXPECT_TRUE(nearColor(layer->drawTexture->readPixel(5, 1), Color4B{250, 200, 210, 255}));
}

TEST_F(NailLayersTest, HalfTransparentPolishMixesWithTheNailAndBuildsUpStrokeByStroke) {
    pictures.solid("nail.png", 20, 20, kWhiteOpaque);
    pictures.solid("brush.png", 4, 4, Color4B{255, 255, 255, 128});
    Ptr<DrawScratchLayer> layer = brushLayerOn("nail.png", Vec2(10, 10));
    layer->setColor(Color3B{0, 0, 255});

    // A move of 1.5 points stamps exactly once, at the brush position, and leaves it there.
    auto oneStamp = [&] { stroke(layer, {Vec2(10, 10), Vec2(11.5f, 10)}); };
    oneStamp();
    // B = (0, 0, 128, 128) over white: each channel is B + D * (1 - 128/255).
    EXPECT_TRUE(nearColor(layer->drawTexture->readPixel(10, 10), Color4B{127, 127, 255, 255}));
    int previousRed = 255;
    for (int k = 2; k <= 8; ++k) {
        oneStamp();
        Color4B now = layer->drawTexture->readPixel(10, 10);
        EXPECT_LT(now.r, previousRed) << "stamp " << k << " moves towards the polish";
        EXPECT_EQ(now.a, 255);
        previousRed = now.r;
    }
    EXPECT_TRUE(nearColor(layer->drawTexture->readPixel(10, 10), Color4B{0, 0, 255, 255}, 4));
}

TEST_F(NailLayersTest, StampsOnePointApartEndingOnTheLastStamp) {
    pictures.solid("nail.png", 60, 10, kWhiteOpaque);
    pictures.solid("brush.png", 1, 1, kWhiteOpaque);
    Ptr<DrawScratchLayer> layer = brushLayerOn("nail.png", Vec2(30, 5));
    layer->setColor(Color3B{0, 0, 0});
    stroke(layer, {Vec2(10.5f, 5.5f), Vec2(20.5f, 5.5f)});
    // Ten stamps, at 10.5 to 19.5: pixels 10 to 19 black, pixel 20 untouched.
    for (int x = 10; x <= 19; ++x)
        EXPECT_TRUE(nearColor(layer->drawTexture->readPixel(x, 5), Color4B{0, 0, 0, 255})) << x;
    EXPECT_TRUE(nearColor(layer->drawTexture->readPixel(20, 5), kWhiteOpaque));
    EXPECT_EQ(layer->getBrushPosition(), Vec2(19.5f, 5.5f));
}

TEST_F(NailLayersTest, BrushSizeIsAbsolute) {
    pictures.solid("brush.png", 100, 100, kWhiteOpaque);
    Ptr<DrawScratchLayer> layer(new DrawScratchLayer());
    for (auto [w, h] : {std::pair{200.f, 30.f}, std::pair{50.f, 50.f}}) // the earlier size never counts
        layer->setBrushSize(w, h);
    EXPECT_FLOAT_EQ(layer->getBrushSprite()->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(layer->getBrushSprite()->getScaleY(), 0.5f);
}

TEST_F(NailLayersTest, AMissingNailPictureLeavesAnEmptyLayerThatStrokesLeaveAlone) {
    pictures.solid("brush.png", 4, 4, kWhiteOpaque);
    Ptr<DrawScratchLayer> layer = brushLayerOn("no-such-nail.png", Vec2(10, 10));
    EXPECT_FALSE(layer->drawTexture);
    stroke(layer, {Vec2(0, 0), Vec2(30, 30)});
    EXPECT_FALSE(layer->drawTexture);
}

// A 20 x 60 pattern whose rows are told apart by their red channel (row 0 at the top).
Color4B patternRow(int, int yFromTop) {
    return Color4B{uint8_t(yFromTop * 4), 40, 200, 255};
}

// The nail for the masks: bare for x < 4, alpha 128 for 4 <= x < 8, opaque beyond.
Color4B maskPixel(int x, int) {
    if (x < 4) return kClear;
    if (x < 8) return Color4B{255, 255, 255, 128};
    return kNailPink;
}

TEST_F(NailLayersTest, AShiftedPatternIsCutToTheNailAndLeavesTheBareNailAboveIt) {
    pictures.write("pattern.png", 20, 60, patternRow);
    pictures.write("nail.png", 20, 60, maskPixel);
    Ptr<MaskLayer> layer(new MaskLayer());
    parent->addChild(layer);
    layer->maskSprite = Sprite::create("nail.png");
    Ptr<Sprite> pattern = Sprite::create("pattern.png");
    pattern->setPosition(400, 628);
    layer->setTargetSprite(pattern, 29);
    ASSERT_TRUE(layer->maskedTexture);
    EXPECT_EQ(layer->maskedTexture->getPosition(), Vec2(400, 628));
    EXPECT_EQ(layer->yOffset, 29);
    RenderTexture* out = layer->maskedTexture;
    auto at = [&](int x, int yFromTop) { return out->readPixel(x, 59 - yFromTop); };

    for (int y : {0, 14, 28}) { // the top 29 rows: the nail picture itself (premultiplied)
        EXPECT_TRUE(nearColor(at(2, y), kClear)) << y;
        EXPECT_TRUE(nearColor(at(5, y), Color4B{128, 128, 128, 128})) << y;
        EXPECT_TRUE(nearColor(at(12, y), kNailPink)) << y;
    }
    for (int y : {29, 40, 59}) { // below: pattern row y - 29, times the nail's alpha
        Color4B p = patternRow(0, y - 29);
        EXPECT_TRUE(nearColor(at(2, y), kClear)) << y;
        EXPECT_TRUE(nearColor(at(5, y), Color4B{uint8_t(p.r / 2), uint8_t(p.g / 2), uint8_t(p.b / 2), 128}))
            << y;
        EXPECT_TRUE(nearColor(at(12, y), p)) << y;
    }

    // A new pattern replaces the old one, unshifted.
    Ptr<Sprite> again = Sprite::create("pattern.png");
    again->setPosition(400, 628);
    layer->setTargetSprite(again, 0);
    EXPECT_EQ(layer->getChildrenCount(), 1);
    EXPECT_TRUE(nearColor(layer->maskedTexture->readPixel(12, 59), patternRow(0, 0)));

    layer->clear();
    EXPECT_FALSE(layer->maskedTexture);
    EXPECT_FALSE(layer->maskSprite);
    EXPECT_EQ(layer->getChildrenCount(), 0);
    // Without a mask a new pattern shows nothing rather than an uncut square.
    layer->setTargetSprite(again, 0);
    EXPECT_FALSE(layer->maskedTexture);
}

} // namespace
