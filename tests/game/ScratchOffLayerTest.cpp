// SPDX-License-Identifier: MIT
// Pixels of the scratch-off layer, drawn through the headless GL context on small pictures
// that each test makes itself (brush, stamp and target), so that every expected value can be
// worked out by hand.
#include "Surfaces/ScratchOffLayer.h"

#include "engine/Files.h"
#include "engine/Textures.h"
#include "support/GameHarness.h"
#include "support/PixelImages.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using PixelFn = std::function<Color4B(int x, int yFromTop)>;

Color4B solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return Color4B{r, g, b, a};
}

class ScratchOffLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.error();
        root = fs::path(game.dataDir()) / "pictures";
        fs::create_directories(root / "images");
        FileUtils::instance().setResourceRoot(root.string());
        FileUtils::instance().setSearchPaths({"images"});
        // An opaque white 10 x 10 brush and stamp unless a test draws its own.
        writePicture("fire.png", 10, 10, [](int, int) { return solid(255, 255, 255, 255); });
        writePicture("waxsalon_stamp.png", 10, 10, [](int, int) { return solid(255, 255, 255, 255); });
    }
    void TearDown() override {
        TextureCache::instance().removeAllTextures();
        FileUtils::instance().setResourceRoot(GameHarness::resourcesDir());
        FileUtils::instance().setSearchPaths({"fonts", "images"});
    }

    void writePicture(const std::string& name, int w, int h, const PixelFn& fn) {
        Image image;
        image.width = w;
        image.height = h;
        image.rgba.resize(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = fn(x, y);
                uint8_t* p = &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        std::string error;
        ASSERT_TRUE(image.savePng((root / "images" / name).string(), &error)) << error;
        // The cache keeps pictures by name: the next use must see this one.
        TextureCache::instance().removeAllTextures();
    }

    // A layer on a parent node, with a target of `picture` whose texture pixels equal the
    // parent's points (the target is centred on half its size).
    Ptr<ScratchOffLayer> layerWith(const std::string& picture, bool fillNow, float scale = 1) {
        Ptr<ScratchOffLayer> layer(new ScratchOffLayer());
        parent->addChild(layer, 3);
        Ptr<Sprite> target = Sprite::create(picture);
        Size size = target->getContentSize();
        target->setPosition(size.width / 2, size.height / 2);
        target->setScale(scale);
        layer->setTargetSprite(target, fillNow, false);
        return layer;
    }

    // One touch: place the brush, then the moves with bDrawing set.
    static void stroke(ScratchOffLayer* layer, std::vector<Vec2> points, bool erase) {
        layer->bDrawing = false;
        layer->doScratch(points.front(), false);
        layer->bDrawing = true;
        for (size_t i = 1; i < points.size(); ++i)
            layer->doScratch(points[i], erase);
        layer->bDrawing = false;
    }

    static int alphaAt(RenderTexture* texture, int x, int y) { return texture->readPixel(x, y).a; }

    GameHarness game;
    fs::path root;
    Ptr<Node> parent = Node::create();
};

TEST_F(ScratchOffLayerTest, BrushMovesWithoutDrawingUntilTheTouchDraws) {
    writePicture("target.png", 100, 100, [](int, int) { return solid(255, 0, 0, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", false);
    LogCapture log;

    layer->doScratch(Vec2(30, 40), false);
    EXPECT_EQ(layer->getBrushPosition(), Vec2(30, 40));
    layer->doScratch(Vec2(70, 40), false); // still not drawing: a jump, no line
    EXPECT_EQ(layer->getBrushPosition(), Vec2(70, 40));
    for (int x = 0; x < 100; x += 5)
        EXPECT_EQ(alphaAt(layer->getMaskTexture(), x, 40), 0) << x;
    EXPECT_EQ(log.count("bDrawing :"), 0); // placing the brush is not a stroke

    // Points are in the parent's space: a target at (200, 300) puts that point at its centre.
    Ptr<ScratchOffLayer> moved(new ScratchOffLayer());
    parent->addChild(moved);
    Ptr<Sprite> target = Sprite::create("target.png");
    target->setPosition(200, 300);
    moved->setTargetSprite(target, false, false);
    moved->doScratch(Vec2(200, 300), true);
    EXPECT_EQ(moved->getBrushPosition(), Vec2(50, 50));

    // A stroke logs once, on its first drawing move, however many moves it makes.
    stroke(moved, {Vec2(200, 300), Vec2(210, 300), Vec2(220, 300), Vec2(230, 300)}, true);
    stroke(moved, {Vec2(200, 300), Vec2(210, 300), Vec2(220, 300)}, false);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"bDrawing : 1, bErase : 1", "bDrawing : 1, bErase : 0"}));
}

TEST_F(ScratchOffLayerTest, StampsOnePointApartAndLeavesTheBrushOnTheLastStamp) {
    // Each stamp of this faint 20 x 20 brush adds 10 to the mask's alpha, so a pixel under
    // every stamp counts them.
    writePicture("fire.png", 20, 20, [](int, int) { return solid(255, 255, 255, 10); });
    writePicture("target.png", 100, 100, [](int, int) { return solid(0, 0, 255, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", false);

    layer->doScratch(Vec2(50, 50), false);
    layer->bDrawing = true;
    layer->doScratch(Vec2(60.5f, 50), false);
    // Stamps at 50, 51, ..., 59 cover x 40..68; pixel 55 lies under all ten.
    EXPECT_NEAR(alphaAt(layer->getMaskTexture(), 55, 50), 100, 2);
    EXPECT_NEAR(alphaAt(layer->getMaskTexture(), 40, 50), 10, 1); // under the first stamp only
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 69, 50), 0);       // past the last stamp
    EXPECT_NEAR(layer->getBrushPosition().x, 59, 1e-4);
    EXPECT_NEAR(layer->getBrushPosition().y, 50, 1e-4);
    // The display shows the target times the mask's alpha.
    Color4B shown = layer->displayTexture->readPixel(55, 50);
    EXPECT_NEAR(shown.b, 100, 2);
    EXPECT_NEAR(shown.a, 100, 2);
    EXPECT_EQ(shown.r, 0);

    // The next call continues from the last stamp: stamps at 59 and 60 only.
    layer->doScratch(Vec2(61.5f, 50), false);
    EXPECT_NEAR(alphaAt(layer->getMaskTexture(), 69, 50), 10, 1);
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 70, 50), 0);
    EXPECT_NEAR(layer->getBrushPosition().x, 60, 1e-4);
}

TEST_F(ScratchOffLayerTest, AMoveUnderOnePointDrawsNothingButRecomposes) {
    writePicture("target.png", 100, 100, [](int, int) { return solid(0, 255, 0, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", false);
    layer->doScratch(Vec2(50, 50), false);
    layer->bDrawing = true;

    // Something drawn into the mask behind the layer's back shows only after a recompose.
    Ptr<Sprite> patch = Sprite::create("fire.png");
    patch->setPosition(20, 20);
    layer->getMaskTexture()->begin();
    patch->visit();
    layer->getMaskTexture()->end();
    EXPECT_EQ(layer->displayTexture->readPixel(20, 20).a, 0);

    layer->doScratch(Vec2(50.6f, 50.6f), false); // length 0.85
    EXPECT_EQ(layer->getBrushPosition(), Vec2(50, 50));
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 50, 50), 0);
    EXPECT_EQ(layer->displayTexture->readPixel(20, 20), (Color4B{0, 255, 0, 255}));
}

TEST_F(ScratchOffLayerTest, ErasingWithASoftRoundBrushClearsASquareBand) {
    // A round brush fading to nothing at its rim and corners.
    writePicture("fire.png", 32, 32, [](int x, int y) {
        float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
        return solid(255, 255, 255, uint8_t(d >= 1 ? 0 : 255 * (1 - d)));
    });
    writePicture("target.png", 100, 100, [](int, int) { return solid(255, 255, 255, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", true);
    layer->setBrushSize(20, 20);
    ASSERT_EQ(alphaAt(layer->displayTexture, 50, 50), 255);

    stroke(layer, {Vec2(30, 50), Vec2(70, 50)}, true);
    // Stamps at 30..69, each 20 x 20: the band is x 20..78, y 40..59, corners included.
    for (int y : {40, 45, 50, 59})
        for (int x : {20, 21, 50, 78}) {
            EXPECT_EQ(alphaAt(layer->getMaskTexture(), x, y), 0) << x << "," << y;
            EXPECT_EQ(alphaAt(layer->displayTexture, x, y), 0) << x << "," << y;
        }
    for (Vec2 outside : {Vec2(50, 39), Vec2(50, 60), Vec2(19, 50), Vec2(80, 50)})
        EXPECT_EQ(alphaAt(layer->displayTexture, int(outside.x), int(outside.y)), 255)
            << outside.x << "," << outside.y;
}

TEST_F(ScratchOffLayerTest, PaintingAddsUpAndSaturates) {
    writePicture("fire.png", 10, 10, [](int, int) { return solid(255, 255, 255, 128); });
    writePicture("target.png", 100, 100, [](int, int) { return solid(255, 128, 0, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", false);

    stroke(layer, {Vec2(50, 50), Vec2(51.5f, 50)}, false); // one stamp
    EXPECT_NEAR(alphaAt(layer->getMaskTexture(), 50, 50), 128, 1);
    stroke(layer, {Vec2(50, 50), Vec2(54.5f, 50)}, false); // four more over it
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 50, 50), 255);
    EXPECT_EQ(layer->displayTexture->readPixel(50, 50), (Color4B{255, 128, 0, 255}));
}

TEST_F(ScratchOffLayerTest, NothingChangesOutsideTheClipBoxOfAScaledTarget) {
    // A 41 x 41 target at half scale covers 10.25 .. 30.75: the box is x, y 11 .. 29.
    writePicture("target.png", 41, 41, [](int, int) { return solid(255, 255, 255, 255); });
    writePicture("fire.png", 60, 60, [](int, int) { return solid(255, 255, 255, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", false, 0.5f);
    int box[4];
    layer->clipBox(box);
    EXPECT_EQ(box[0], 11);
    EXPECT_EQ(box[1], 11);
    EXPECT_EQ(box[2], 19);
    EXPECT_EQ(box[3], 19);

    stroke(layer, {Vec2(0, 20), Vec2(41, 20)}, false);
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 10, 20), 0);
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 11, 20), 255);
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 29, 29), 255);
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 30, 20), 0);
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 20, 30), 0);
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 20, 10), 0);

    // A stamp across the box edge is clipped the same way.
    Ptr<Sprite> tape = Sprite::create();
    tape->setPosition(55 + 5, 135 + 5); // the stamp lands on (5, 5)
    writePicture("waxsalon_stamp.png", 20, 20, [](int, int) { return solid(255, 255, 255, 255); });
    Ptr<ScratchOffLayer> fresh = layerWith("target.png", false, 0.5f); // takes the new stamp
    fresh->doStamp(tape, false);
    EXPECT_EQ(alphaAt(fresh->getMaskTexture(), 5, 5), 0);
    EXPECT_EQ(alphaAt(fresh->getMaskTexture(), 11, 11), 255);
    EXPECT_EQ(alphaAt(fresh->getMaskTexture(), 14, 14), 255);
    EXPECT_EQ(alphaAt(fresh->getMaskTexture(), 16, 16), 0);
}

TEST_F(ScratchOffLayerTest, ANewTargetDiscardsTheStrokes) {
    writePicture("target.png", 100, 100, [](int, int) { return solid(255, 255, 255, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", false);
    stroke(layer, {Vec2(20, 50), Vec2(80, 50)}, false);
    ASSERT_EQ(alphaAt(layer->displayTexture, 50, 50), 255);

    Ptr<Sprite> target = Sprite::create("target.png");
    target->setPosition(50, 50);
    layer->setTargetSprite(target, false, false);
    EXPECT_EQ(alphaAt(layer->displayTexture, 50, 50), 0);
    EXPECT_EQ(alphaAt(layer->getMaskTexture(), 50, 50), 0);
    EXPECT_EQ(layer->getChildrenCount(), 1); // only the new display texture
}

TEST_F(ScratchOffLayerTest, FillNowShowsTheTargetWithSquaredEdgeAlpha) {
    // Opaque inside, half-transparent in a 2-pixel rim.
    writePicture("target.png", 20, 20, [](int x, int y) {
        bool rim = x < 2 || y < 2 || x >= 18 || y >= 18;
        return solid(200, 100, 50, rim ? 128 : 255);
    });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", true);
    EXPECT_EQ(layer->displayTexture->readPixel(10, 10), (Color4B{200, 100, 50, 255}));
    // The rim: premultiplied (100, 50, 25, 128), times its own alpha again.
    Color4B rim = layer->displayTexture->readPixel(0, 10);
    EXPECT_NEAR(rim.a, 64, 1);
    EXPECT_NEAR(rim.r, 50, 1);
    EXPECT_NEAR(rim.g, 25, 1);
    EXPECT_NEAR(alphaAt(layer->getMaskTexture(), 0, 10), 128, 1);

    // Shown unmasked, the rim keeps its alpha.
    Ptr<ScratchOffLayer> plain(new ScratchOffLayer());
    parent->addChild(plain);
    Ptr<Sprite> target = Sprite::create("target.png");
    target->setPosition(10, 10);
    plain->setTargetSprite(target, true, true);
    EXPECT_NEAR(plain->displayTexture->readPixel(0, 10).a, 128, 1);
}

TEST_F(ScratchOffLayerTest, ARestoredLayerShowsItsPixelsAndStrokesContinueFromItsMask) {
    writePicture("target.png", 100, 100, [](int x, int) { return solid(uint8_t(x * 2), 80, 160, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", true);
    layer->setBrushSize(20, 20);
    stroke(layer, {Vec2(10, 30), Vec2(90, 30)}, true); // a band erased at y 20..39
    std::vector<uint8_t> before = layer->displayTexture->readPixels();
    ScratchSnapshot snapshot;
    takeSnapshot(layer, snapshot);
    ASSERT_FALSE(snapshot.empty());

    // Whatever happens to the GL context in the background, the referenced pixels survive.
    game.platform().loseAndRestoreContext();
    Ptr<ScratchOffLayer> restored = restoreSnapshot(layer, snapshot, "target.png", Vec2(50, 50), true, 3);
    ASSERT_NE(restored.get(), layer.get());
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(restored->getParent(), parent.get());
    EXPECT_EQ(restored->getZOrder(), 3);
    EXPECT_EQ(restored->displayTexture->readPixels(), before);

    // A second erased band: the display is rebuilt from the restored mask, so the first band
    // stays erased and the rest of the leg stays shown.
    stroke(restored, {Vec2(10, 70), Vec2(90, 70)}, true);
    EXPECT_EQ(alphaAt(restored->displayTexture, 50, 30), 0);
    EXPECT_EQ(alphaAt(restored->displayTexture, 50, 70), 0);
    EXPECT_EQ(restored->displayTexture->readPixel(50, 50), (Color4B{100, 80, 160, 255}));
}

TEST_F(ScratchOffLayerTest, NothingIsRestoredWithoutASnapshotOrAPicture) {
    writePicture("target.png", 100, 100, [](int, int) { return solid(255, 255, 255, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", true);
    ScratchSnapshot none;
    EXPECT_EQ(restoreSnapshot(layer, none, "target.png", Vec2(50, 50), true, 3).get(), layer.get());

    ScratchSnapshot snapshot;
    takeSnapshot(layer, snapshot);
    LogCapture log;
    EXPECT_EQ(restoreSnapshot(layer, snapshot, "missing.png", Vec2(50, 50), true, 3).get(), layer.get());
    EXPECT_EQ(layer->getParent(), parent.get());
    EXPECT_TRUE(log.contains("missing.png"));

    // A layer whose target picture is missing stays empty and takes strokes without harm.
    Ptr<ScratchOffLayer> empty = layerWith("missing.png", true);
    stroke(empty, {Vec2(0, 0), Vec2(50, 50)}, false);
    EXPECT_FALSE(empty->displayTexture);
}

TEST_F(ScratchOffLayerTest, ClearEndsTheLayerForGood) {
    writePicture("target.png", 40, 40, [](int, int) { return solid(255, 255, 255, 255); });
    Ptr<ScratchOffLayer> layer = layerWith("target.png", true);
    ASSERT_EQ(layer->getChildrenCount(), 1);
    layer->clear();
    EXPECT_FALSE(layer->displayTexture);
    EXPECT_EQ(layer->getChildrenCount(), 0);
    EXPECT_EQ(layer->getBrushSprite(), nullptr);
    // An owner that scratches after all must not bring anything back (nor crash).
    stroke(layer, {Vec2(0, 20), Vec2(40, 20)}, false);
    Ptr<Sprite> tape = Sprite::create();
    layer->doStamp(tape, true);
    EXPECT_EQ(layer->getChildrenCount(), 0);
}

// Fixed strokes on soft pictures, hashed pixel by pixel: the layer's drawing may get faster,
// but every pixel of its mask and display must stay what this drawing has always given.
TEST_F(ScratchOffLayerTest, FixedStrokesGiveTheSamePixelsAsEver) {
    writePicture("fire.png", 24, 24, [](int x, int y) {
        float d = std::hypot(x + 0.5f - 12, y + 0.5f - 12) / 12;
        return solid(255, uint8_t(10 * x), uint8_t(10 * y), uint8_t(d >= 1 ? 0 : 255 * (1 - d)));
    });
    writePicture("waxsalon_stamp.png", 30, 12,
                 [](int x, int y) { return solid(200, uint8_t(8 * x), 90, uint8_t(y < 2 ? 100 : 255)); });
    // Colour and alpha vary everywhere, with a see-through corner.
    writePicture("target.png", 120, 90, [](int x, int y) {
        return solid(uint8_t(2 * x), uint8_t(255 - 2 * y), uint8_t(x ^ y),
                     uint8_t(x + y < 30 ? 0 : 60 + x + y));
    });
    struct Case {
        const char* name;
        bool fillNow, showUnmasked;
        float scale;
        uint64_t mask, display;
    };
    const Case cases[] = {
        {"filled, masked", true, false, 1.0f, 1970894021880601496ull, 10643681558558716671ull},
        // The first stroke recomposes the whole target: no unmasked pixel stays.
        {"filled, shown unmasked", true, true, 1.0f, 1970894021880601496ull, 10643681558558716671ull},
        {"empty, scaled target", false, false, 0.75f, 12628993591881098472ull, 11119522988262759855ull},
    };
    for (const Case& c : cases) {
        Ptr<ScratchOffLayer> layer(new ScratchOffLayer());
        parent->addChild(layer, 3);
        Ptr<Sprite> target = Sprite::create("target.png");
        target->setPosition(60, 45);
        target->setScale(c.scale);
        layer->setTargetSprite(target, c.fillNow, c.showUnmasked);
        layer->setBrushSize(14, 18);
        stroke(layer, {Vec2(5, 10), Vec2(40.3f, 30.7f), Vec2(90.5f, 33), Vec2(90.9f, 33.2f)}, true);
        stroke(layer, {Vec2(100, 80), Vec2(20.2f, 60.6f), Vec2(-10, 50)}, false);
        Ptr<Sprite> tape = Sprite::create("waxsalon_stamp.png");
        tape->setRotation(45);
        tape->setPosition(115, 180);
        layer->doStamp(tape, true);
        tape->setPosition(140, 150);
        layer->doStamp(tape, false);
        stroke(layer, {Vec2(60, 45), Vec2(60, 85.5f), Vec2(118, 85.5f)}, true);
        EXPECT_EQ(salontest::pixelHash(layer->getMaskTexture()->readPixels()), c.mask) << c.name;
        EXPECT_EQ(salontest::pixelHash(layer->displayTexture->readPixels()), c.display) << c.name;
        layer->removeFromParent();
    }
}

// Erasing reaches the display at once and the mask later: the display after each step, and the
// mask whenever it is read, hold what they always held, through painting over erased ground, a
// tape, a snapshot taken mid-way and a brush of another size.
TEST_F(ScratchOffLayerTest, ErasingAndPaintingByTurnsGiveTheSamePixelsAsEver) {
    writePicture("fire.png", 24, 24, [](int x, int y) {
        float d = std::hypot(x + 0.5f - 12, y + 0.5f - 12) / 12;
        return solid(255, 255, 255, uint8_t(d >= 1 ? 0 : 255 * (1 - d)));
    });
    writePicture("target.png", 120, 90, [](int x, int y) {
        return solid(uint8_t(2 * x), uint8_t(255 - 2 * y), uint8_t(x ^ y),
                     uint8_t(x + y < 30 ? 0 : 60 + x + y));
    });
    Ptr<ScratchOffLayer> layer(new ScratchOffLayer());
    parent->addChild(layer, 3);
    Ptr<Sprite> target = Sprite::create("target.png");
    target->setPosition(60, 45);
    layer->setTargetSprite(target, false, false);
    layer->setBrushSize(16, 16);
    std::vector<uint64_t> displays;
    auto shown = [&] { displays.push_back(salontest::pixelHash(layer->displayTexture->readPixels())); };
    stroke(layer, {Vec2(10, 20), Vec2(110, 70), Vec2(30, 80)}, false);
    shown();
    stroke(layer, {Vec2(20, 25), Vec2(100, 66)}, true);
    shown();
    stroke(layer, {Vec2(40, 80), Vec2(60, 20)}, true);
    shown();
    ScratchSnapshot snapshot;
    takeSnapshot(layer, snapshot);
    stroke(layer, {Vec2(50, 50), Vec2(90, 52)}, false); // over erased ground
    shown();
    stroke(layer, {Vec2(0, 45), Vec2(120, 45)}, true);
    layer->setBrushSize(30, 8);
    shown();
    stroke(layer, {Vec2(60, 5), Vec2(60, 88)}, true);
    shown();
    const uint64_t mask = salontest::pixelHash(layer->getMaskTexture()->readPixels());
    stroke(layer, {Vec2(10, 10), Vec2(110, 80)}, false);
    shown();
    const std::vector<uint64_t> expected = {
        3819294923302017307ull,  6392114062721926572ull, 9502606004967962696ull, 10955626717720287157ull,
        14962361816866703358ull, 499806900917646902ull,  5115373121215835419ull};
    EXPECT_EQ(displays, expected);
    EXPECT_EQ(mask, 3746461447837633479ull);
    EXPECT_EQ(salontest::pixelHash(layer->getMaskTexture()->readPixels()), 15479840859337422515ull);
}

} // namespace
