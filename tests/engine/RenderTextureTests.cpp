// SPDX-License-Identifier: MIT
// Render textures: where design points land, how their picture is shown, saving it as a PNG,
// and every painted surface coming back after the GL context is lost.
#include "GLTestSupport.h"
#include "engine/Files.h"
#include "engine/Nodes.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <filesystem>

using namespace engine;
using gltest::near;
namespace fs = std::filesystem;

namespace {

class RenderTextureTest : public gltest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FileUtils::instance().setWritablePath(dir_.file("data")));
    }

    // A 1 x 1 opaque dot of the colour with its bottom-left corner at p.
    static Ptr<Sprite> dot(Color4B c, Vec2 p) {
        Ptr<Sprite> s = Sprite::createWithTexture(Texture2D::createWithImage(gltest::solidImage(1, 1, c)));
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(p);
        return s;
    }

    static void paint(RenderTexture* rt, std::initializer_list<Ptr<Node>> nodes) {
        rt->begin();
        for (const Ptr<Node>& n : nodes)
            n->visit();
        rt->end();
    }
};

TEST_F(RenderTextureTest, DesignPointsLandOnTheirPixelAndTheFlippedSpriteShowsThePictureUpright) {
    Ptr<RenderTexture> source = RenderTexture::create(8, 8);
    paint(source, {dot({255, 0, 0, 255}, {2, 5})});
    std::vector<uint8_t> pixels = source->readPixels();
    const uint8_t* p = &pixels[(5 * 8 + 2) * 4]; // row 0 is the bottom
    EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, {255, 0, 0, 255}));
    EXPECT_TRUE(near(source->readPixel(2, 2), {0, 0, 0, 0}));

    // The node itself (centred on its position) and a flipped sprite of its texture both show
    // the dot where it was drawn; an unflipped sprite shows it mirrored top to bottom.
    Ptr<RenderTexture> viaNode = RenderTexture::create(8, 8);
    source->setPosition(4, 4);
    paint(viaNode, {source});
    EXPECT_TRUE(near(viaNode->readPixel(2, 5), {255, 0, 0, 255}));

    Ptr<Sprite> flipped = Sprite::createWithTexture(source->getTexture());
    flipped->setFlippedY(true);
    flipped->setPosition(4, 4);
    Ptr<RenderTexture> viaFlipped = RenderTexture::create(8, 8);
    paint(viaFlipped, {flipped});
    EXPECT_TRUE(near(viaFlipped->readPixel(2, 5), {255, 0, 0, 255}));

    Ptr<Sprite> unflipped = Sprite::createWithTexture(source->getTexture());
    unflipped->setPosition(4, 4);
    Ptr<RenderTexture> viaUnflipped = RenderTexture::create(8, 8);
    paint(viaUnflipped, {unflipped});
    EXPECT_TRUE(near(viaUnflipped->readPixel(2, 2), {255, 0, 0, 255}));
}

TEST_F(RenderTextureTest, NestedBeginEndReturnToTheOuterTarget) {
    Ptr<RenderTexture> outer = RenderTexture::create(4, 4);
    Ptr<RenderTexture> inner = RenderTexture::create(4, 4);
    Ptr<Sprite> red = dot({255, 0, 0, 255}, {0, 0});
    Ptr<Sprite> blue = dot({0, 0, 255, 255}, {1, 0});
    outer->begin();
    red->visit();
    inner->beginWithClear(0, 1, 0, 1);
    blue->visit();
    inner->end();
    blue->setPosition(3, 3);
    blue->visit(); // back on the outer target
    outer->end();
    EXPECT_TRUE(near(outer->readPixel(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(outer->readPixel(3, 3), {0, 0, 255, 255}));
    EXPECT_TRUE(near(outer->readPixel(1, 0), {0, 0, 0, 0}));
    EXPECT_TRUE(near(inner->readPixel(1, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(near(inner->readPixel(0, 0), {0, 255, 0, 255}));
}

// Going from one render texture straight to the next does not bind the screen in between, but
// whoever draws next, through the batch or with GL after flushToDraw, finds the right target bound.
TEST_F(RenderTextureTest, AfterEndTheOuterTargetIsBoundForWhoeverDrawsNext) {
    Ptr<RenderTexture> first = RenderTexture::create(4, 4);
    Ptr<RenderTexture> second = RenderTexture::create(4, 4);
    Ptr<RenderTexture> outer = RenderTexture::create(4, 4);
    auto bound = [] {
        GLint fbo = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        return fbo;
    };
    outer->begin();
    Renderer::instance().flush();
    const GLint outerFbo = bound();
    paint(first, {dot({255, 0, 0, 255}, {0, 0})});
    paint(second, {dot({0, 255, 0, 255}, {1, 0})});
    Renderer::instance().flushToDraw(); // as code about to draw with GL does
    EXPECT_EQ(bound(), outerFbo);
    // GL straight after it lands in the outer target, and so does the batch.
    glEnable(GL_SCISSOR_TEST);
    glScissor(3, 3, 1, 1);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    paint(first, {dot({255, 255, 0, 255}, {2, 2})});
    dot({255, 255, 255, 255}, {0, 3})->visit();
    outer->end();
    EXPECT_TRUE(near(outer->readPixel(3, 3), {0, 0, 255, 255}));
    EXPECT_TRUE(near(outer->readPixel(0, 3), {255, 255, 255, 255}));
    EXPECT_TRUE(near(outer->readPixel(0, 0), {0, 0, 0, 0}));
    EXPECT_TRUE(near(first->readPixel(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(first->readPixel(2, 2), {255, 255, 0, 255}));
    EXPECT_TRUE(near(second->readPixel(1, 0), {0, 255, 0, 255}));
}

TEST_F(RenderTextureTest, ATargetMadeInTheMiddleOfDrawingIsTransparentAndLeavesTheDrawingAsItWas) {
    // A new target's storage is cleared by the driver, on a framebuffer of its own: the target
    // being drawn into, the scissor box, the clear colour and the colour mask all stay as they were.
    Ptr<RenderTexture> outer = RenderTexture::create(4, 4);
    outer->begin();
    Renderer::instance().flush();
    GLint outerFbo = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outerFbo);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, 1, 1);
    glClearColor(0, 0, 1, 1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    Ptr<RenderTexture> inner = RenderTexture::create(8, 8);
    GLint fbo = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    EXPECT_EQ(fbo, outerFbo);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[3], GL_FALSE);
    glClear(GL_COLOR_BUFFER_BIT); // blue at (1, 1) alone, its alpha kept
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    dot({255, 255, 255, 255}, {0, 3})->visit();
    outer->end();
    EXPECT_TRUE(near(outer->readPixel(1, 1), {0, 0, 255, 0}));
    EXPECT_TRUE(near(outer->readPixel(0, 3), {255, 255, 255, 255}));
    EXPECT_TRUE(near(outer->readPixel(2, 2), {0, 0, 0, 0}));
    for (uint8_t v : inner->readPixels())
        ASSERT_EQ(v, 0) << "a new target is transparent";
}

TEST_F(RenderTextureTest, ASavedPictureReadsBackAsTheUnpremultipliedTexture) {
    Ptr<RenderTexture> rt = RenderTexture::create(6, 4);
    Ptr<Sprite> half = dot({200, 100, 40, 128}, {0, 3}); // the top-left pixel
    half->setScaleX(6);
    rt->beginWithClear(0, 0, 0, 0);
    half->visit();
    dot({0, 0, 255, 255}, {5, 0})->visit(); // the bottom-right pixel
    rt->end();
    ASSERT_TRUE(rt->saveToFile("shot.png"));

    std::string error;
    auto saved = Image::loadPng(dir_.file("data/shot.png"), &error);
    ASSERT_TRUE(saved) << error;
    ASSERT_EQ(saved->width, 6);
    ASSERT_EQ(saved->height, 4);
    // The file's first row is the picture's top; alpha is straight again.
    std::vector<uint8_t> gl = rt->readPixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint8_t* p = &gl[((3 - y) * 6 + x) * 4];
            Color4B expected{0, 0, 0, p[3]};
            if (p[3]) {
                expected.r = uint8_t(std::min(255, (p[0] * 255 + p[3] / 2) / p[3]));
                expected.g = uint8_t(std::min(255, (p[1] * 255 + p[3] / 2) / p[3]));
                expected.b = uint8_t(std::min(255, (p[2] * 255 + p[3] / 2) / p[3]));
            }
            EXPECT_EQ(saved->pixel(x, y), expected) << "at " << x << ", " << y;
        }
    EXPECT_TRUE(near(saved->pixel(0, 0), {200, 100, 40, 128}, 2));
    EXPECT_TRUE(near(saved->pixel(5, 3), {0, 0, 255, 255}));
    // Nothing but the picture is left behind.
    int files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir_.file("data")))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(RenderTextureTest, SavingIntoAnUnwritableDirectoryReportsFailure) {
    Ptr<RenderTexture> rt = RenderTexture::create(4, 4);
    rt->clear(1, 0, 0, 1);
    // The writable directory vanishes (a removed card, a full or read-only volume).
    fs::remove_all(dir_.file("data"));
    {
        LogCapture log;
        EXPECT_FALSE(rt->saveToFile("shot.png"));
        EXPECT_EQ(log.count("shot.png"), 1);
    }
    EXPECT_FALSE(fs::exists(dir_.file("data/shot.png")));

    std::string error;
    EXPECT_FALSE(gltest::solidImage(2, 2, {1, 2, 3, 4}).savePng(dir_.file("missing/dir/x.png"), &error));
    EXPECT_FALSE(error.empty());

    // A name that would leave the writable directory is refused outright.
    ASSERT_TRUE(FileUtils::instance().setWritablePath(dir_.file("data")));
    LogCapture log;
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    EXPECT_FALSE(fs::exists(dir_.file("escape.png")));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RenderTextureTest, EveryTextureComesBackAfterTheContextIsLost) {
    HeadlessPlatform& platform = *gltest::platform();
    Image picture = gltest::makeImage(4, 4, [](int x, int y) {
        return Color4B{uint8_t(x * 60), uint8_t(y * 60), 200, uint8_t(100 + x * 40)};
    });
    ASSERT_TRUE(picture.savePng(dir_.file("file.png")));
    Ptr<Sprite> fromFile = Sprite::create("file.png");
    ASSERT_TRUE(fromFile->hasTexture());
    fromFile->setPosition(2, 2);
    fromFile->setBlendFunc({GL_ONE, GL_ZERO});
    const uint8_t given[4 * 4] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 5, 5, 5, 5};
    Ptr<Sprite> fromPixels = Sprite::createWithTexture(Texture2D::createWithPremultipliedPixels(2, 2, given));
    fromPixels->setPosition(1, 1);
    fromPixels->setBlendFunc({GL_ONE, GL_ZERO});

    Ptr<RenderTexture> painted = RenderTexture::create(16, 8);
    paint(painted, {dot({255, 0, 0, 255}, {3, 3}), dot({0, 128, 0, 128}, {15, 7})});
    auto copyOf = [&](Sprite* s) {
        Ptr<RenderTexture> probe = RenderTexture::create(4, 4);
        paint(probe, {s});
        return probe->readPixels();
    };
    const std::vector<uint8_t> paintedBefore = painted->readPixels();
    const std::vector<uint8_t> fileBefore = copyOf(fromFile);
    const std::vector<uint8_t> pixelsBefore = copyOf(fromPixels);

    platform.loseAndRestoreContext();

    EXPECT_NE(painted->getTexture()->getName(), 0u);
    EXPECT_EQ(painted->readPixels(), paintedBefore);
    EXPECT_EQ(copyOf(fromFile), fileBefore);
    EXPECT_EQ(copyOf(fromPixels), pixelsBefore);
    // The render texture can still be drawn into.
    paint(painted, {dot({0, 0, 255, 255}, {0, 0})});
    EXPECT_TRUE(near(painted->readPixel(0, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(near(painted->readPixel(3, 3), {255, 0, 0, 255}));
}

} // namespace
