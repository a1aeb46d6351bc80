// SPDX-License-Identifier: MIT
// Pictures that cannot be loaded, and what the texture and sprite-frame caches keep and drop.
#include "GLTestSupport.h"
#include "engine/Files.h"
#include "engine/Nodes.h"
#include "engine/Render.h"
#include "support/PngClaiming.h"

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

class TextureTest : public gltest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        TextureCache::instance().removeAllTextures();
    }
    void TearDown() override {
        GLTest::TearDown();
        SpriteFrameCache::instance().removeSpriteFrames();
    }
    void writeBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_.file(name), std::ios::binary) << bytes;
    }
    std::string pngBytes(int w, int h) {
        EXPECT_TRUE(gltest::solidImage(w, h, {9, 8, 7, 255}).savePng(dir_.file("tmp.png")));
        std::ifstream in(dir_.file("tmp.png"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(TextureTest, APictureThatCannotBeLoadedGivesAnEmptySpriteAndOneLogLine) {
    const std::string good = pngBytes(32, 32);
    writeBytes("truncated.png", good.substr(0, good.size() / 2));
    std::string corrupt = good;
    for (size_t i = 40; i < corrupt.size() - 12; ++i)
        corrupt[i] = char(i * 7);
    writeBytes("corrupt.png", corrupt);
    writeBytes("not-a-png.png", "hello, this is text");

    for (const char* name : {"missing.png", "truncated.png", "corrupt.png", "not-a-png.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        Ptr<Sprite> sprite = Sprite::create(name);
        ASSERT_TRUE(sprite);
        EXPECT_FALSE(sprite->hasTexture());
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(name), 1);
        EXPECT_FALSE(TextureCache::instance().textureForKey(name));

        std::string why;
        EXPECT_FALSE(Image::loadPng(dir_.file(name), &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(TextureTest, TheCacheSharesTexturesAndDropsOnlyItsOwnReferences) {
    ASSERT_TRUE(gltest::solidImage(4, 2, {255, 0, 0, 255}).savePng(dir_.file("kept.png")));
    ASSERT_TRUE(gltest::solidImage(2, 2, {0, 255, 0, 255}).savePng(dir_.file("dropped.png")));
    TextureCache& cache = TextureCache::instance();
    Ptr<Sprite> holder = Sprite::create("kept.png");
    EXPECT_EQ(Sprite::create("kept.png")->getTexture(), holder->getTexture());
    ASSERT_TRUE(cache.addImage("dropped.png"));
    EXPECT_EQ(cache.getTextureCount(), 2u);
    EXPECT_EQ(cache.getTotalBytes(), 4u * 2 * 4 + 2 * 2 * 4);

    {
        LogCapture log;
        cache.dumpCachedTextureInfo();
        EXPECT_EQ(log.lines().size(), 3u);
        EXPECT_EQ(log.count("kept.png"), 1);
        EXPECT_EQ(log.count("dropped.png"), 1);
        EXPECT_EQ(log.count("48 bytes"), 1);
    }

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_TRUE(cache.textureForKey("kept.png"));

    // Removing everything leaves the sprite its texture; it still draws.
    Texture2D* texture = holder->getTexture();
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    ASSERT_EQ(holder->getTexture(), texture);
    Ptr<RenderTexture> rt = RenderTexture::create(4, 2);
    holder->setPosition(2, 1);
    rt->begin();
    holder->visit();
    rt->end();
    EXPECT_TRUE(gltest::near(rt->readPixel(3, 1), {255, 0, 0, 255}));
    // The next load of that name is a new texture from the file.
    EXPECT_NE(cache.addImage("kept.png").get(), texture);
}

// Pictures decoded ahead, on threads, come out as the same picture loaded there and then
// (premultiplied once); one that fails there is loaded again and says why, as any other. The
// pictures are too wide for a shared page, whose sprites a render texture draws from a texture
// loaded again from the file.
TEST_F(TextureTest, PrefetchedPicturesComeOutAsLoadedOnesAndFailuresAreLoadedAgain) {
    const Image translucent = gltest::solidImage(300, 2, {200, 100, 50, 128});
    ASSERT_TRUE(translucent.savePng(dir_.file("ahead.png")));
    ASSERT_TRUE(translucent.savePng(dir_.file("now.png")));
    writeBytes("not-a-png.png", "hello, this is text");
    TextureCache& cache = TextureCache::instance();
    cache.prefetch({"ahead.png", "not-a-png.png", "missing.png", "ahead.png"});

    LogCapture log;
    auto drawn = [](const char* name) {
        Ptr<Sprite> sprite = Sprite::create(name);
        EXPECT_TRUE(sprite->hasTexture()) << name;
        Ptr<RenderTexture> rt = RenderTexture::create(300, 2);
        sprite->setPosition(150, 1);
        rt->begin();
        sprite->visit();
        rt->end();
        return rt->readPixel(1, 1);
    };
    EXPECT_EQ(drawn("ahead.png"), drawn("now.png"));
    EXPECT_FALSE(Sprite::create("not-a-png.png")->hasTexture());
    EXPECT_FALSE(Sprite::create("missing.png")->hasTexture());
    EXPECT_EQ(log.count("not-a-png.png"), 1);
    EXPECT_EQ(log.count("missing.png"), 1);

    // Dropping the cache waits for a decode nobody took; the name then loads from its file.
    cache.removeAllTextures();
    cache.prefetch({"now.png"});
    cache.removeAllTextures();
    EXPECT_EQ(drawn("now.png"), drawn("ahead.png"));
}

TEST_F(TextureTest, SpriteFramesShowTheirRectangleAndTheFrameCacheDropsUnusedOnes) {
    Image strip = gltest::makeImage(4, 1, [](int x, int) {
        return x < 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
    });
    ASSERT_TRUE(strip.savePng(dir_.file("strip.png")));
    Ptr<Texture2D> texture = TextureCache::instance().addImage("strip.png");
    ASSERT_TRUE(texture);
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 2, 1)), "red");
    frames.addSpriteFrame(SpriteFrame::create(texture, Rect(2, 0, 2, 1)), "blue");
    Ptr<Sprite> sprite = Sprite::createWithSpriteFrameName("blue");
    EXPECT_EQ(sprite->getContentSize(), Size(2, 1));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.getSpriteFrameByName("blue")));

    Ptr<RenderTexture> rt = RenderTexture::create(2, 1);
    sprite->setPosition(1, 0.5f);
    rt->begin();
    sprite->visit();
    rt->end();
    EXPECT_TRUE(gltest::near(rt->readPixel(0, 0), {0, 0, 255, 255}));

    Ptr<SpriteFrame> held = frames.getSpriteFrameByName("red");
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.getFrameCount(), 1u);
    LogCapture log;
    EXPECT_EQ(frames.getSpriteFrameByName("blue"), nullptr);
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("blue")->hasTexture());
    EXPECT_FALSE(SpriteFrame::create("absent.png"));
}

} // namespace

TEST_F(TextureTest, APictureClaimingMoreThanTheLargestSizeIsRefusedBeforeItIsDecoded) {
    struct Case {
        uint32_t width, height;
        bool refusedForSize;
    };
    const Case cases[] = {
        {16384, 16384, true}, // 69 bytes that would take 1 GiB
        {Image::kMaxSide + 1, 1, true}, {1, Image::kMaxSide + 1, true}, {0xffffffffu, 0xffffffffu, true},
        {Image::kMaxSide, 1, false}, // within the size: the decoder finds the missing pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        writeBytes("claims.png", salontest::pngClaiming(c.width, c.height));
        std::string why;
        EXPECT_FALSE(Image::loadPng(dir_.file("claims.png"), &why));
        EXPECT_EQ(why.find("the picture claims") != std::string::npos, c.refusedForSize) << why;
    }
}

// The box a sprite limits its fill to must hold every texel that is not zero, and nothing else
// at its edges: a texel left out would vanish from the screen.
TEST(TextureVisibleBox, HoldsEveryTexelThatIsNotZero) {
    using Box = Texture2D::TexelBox;
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> texels; // (x, y) set in a 7 x 5 picture
        Box box;
    };
    const Case cases[] = {
        {"all clear", {}, {}},
        {"one texel in a corner", {{6, 4}}, {6, 4, 7, 5}},
        {"one texel in the first corner", {{0, 0}}, {0, 0, 1, 1}},
        {"margins on every side, a clear row between", {{2, 1}, {4, 3}, {3, 1}}, {2, 1, 5, 4}},
        {"a later row reaching further left and right", {{3, 0}, {1, 2}, {5, 4}}, {1, 0, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgba(7 * 5 * 4, 0);
        // Colour without alpha is not zero either: given pixels need not be premultiplied.
        for (auto [x, y] : c.texels)
            rgba[size_t(y * 7 + x) * 4 + size_t((x + y) % 4)] = 9;
        EXPECT_EQ(Texture2D::scanVisibleBox(rgba.data(), 7, 5), c.box);
    }
    std::vector<uint8_t> opaque(7 * 5 * 4, 255);
    EXPECT_EQ(Texture2D::scanVisibleBox(opaque.data(), 7, 5), (Box{0, 0, 7, 5}));
}
