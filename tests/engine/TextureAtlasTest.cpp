// SPDX-License-Identifier: MIT
// Small pictures sharing pages: the shelves never overlap and fill their gaps again, a picture on
// a page draws exactly as it drew on a texture of its own (at the edges too, under scaling,
// turning, flipping and tints, on the screen and in brush strokes into a render texture),
// pictures of one page cost one draw call, a page goes with its
// last picture, and a lost context brings every picture back.
#include "textures/TextureAtlas.h"

#include "EngineTestSupport.h"
#include "GLTestSupport.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <random>

using namespace engine;
using namespace enginetest;

TEST(ShelfPackerTest, BoxesNeverOverlapAndGivenBackRoomIsUsedAgain) {
    struct Box {
        int x, y, w, h;
    };
    ShelfPacker packer(256, 256);
    std::vector<Box> live;
    std::mt19937 rng(11);
    auto overlaps = [](const Box& a, const Box& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        if (!live.empty() && rng() % 3 == 0) {
            const size_t i = rng() % live.size();
            packer.remove(live[i].x, live[i].y, live[i].w);
            live.erase(live.begin() + std::ptrdiff_t(i));
            continue;
        }
        const int w = 1 + int(rng() % 90), h = 1 + int(rng() % 70);
        auto place = packer.insert(w, h);
        if (!place) {
            ++refused;
            continue;
        }
        const Box box{place->x, place->y, w, h};
        ASSERT_GE(box.x, 0);
        ASSERT_GE(box.y, 0);
        ASSERT_LE(box.x + w, 256);
        ASSERT_LE(box.y + h, 256);
        for (const Box& other : live)
            ASSERT_FALSE(overlaps(box, other)) << "round " << round;
        live.push_back(box);
    }
    EXPECT_GT(refused, 0); // the page did fill up on the way
    for (const Box& b : live)
        packer.remove(b.x, b.y, b.w);
    EXPECT_TRUE(packer.empty());
    EXPECT_EQ(packer.usedHeight(), 0);

    // A gap left by a box takes the next box of its size in its place; nothing larger than the
    // page is placed.
    ShelfPacker page(100, 100);
    auto a = page.insert(40, 30), b = page.insert(40, 30), c = page.insert(40, 30);
    ASSERT_TRUE(a && b && c);
    page.remove(b->x, b->y, 40);
    auto again = page.insert(40, 30);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, b->x);
    EXPECT_EQ(again->y, b->y);
    EXPECT_FALSE(page.insert(101, 10));
    EXPECT_FALSE(page.insert(0, 10));
}

namespace {

class SharedPagesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform = gltest::platform();
        ASSERT_NE(platform, nullptr);
        FileUtils::instance().setResourceRoot(dir.path());
        FileUtils::instance().setSearchPaths({});
        // One design point to a pixel, so that edges fall where the pictures put them.
        view().setFrameSize(float(platform->getFrameWidth()), float(platform->getFrameHeight()));
        view().setDesignResolutionSize(float(platform->getFrameWidth()), float(platform->getFrameHeight()),
                                       ResolutionPolicy::ExactFit);
        // Pictures of odd sizes with hard, soft and transparent edges, each unlike its neighbours
        // on a page, so a sample taken from beside a picture shows.
        write("tiny.png", 1, 1, [](int, int) { return Color4B{250, 10, 10, 255}; });
        write("block.png", 17, 9, [](int x, int y) {
            return Color4B{uint8_t(15 * x), uint8_t(25 * y), 200, 255};
        });
        write("soft.png", 23, 31, [](int x, int y) {
            const float dx = (x + 0.5f) / 23 - 0.5f, dy = (y + 0.5f) / 31 - 0.5f;
            return Color4B{40, uint8_t(8 * y), uint8_t(10 * x),
                           uint8_t(std::max(0, 255 - int(1000 * (dx * dx + dy * dy))))};
        });
        write("edge.png", 12, 40, [](int x, int y) {
            return Color4B{uint8_t(x == 0 || x == 11 ? 255 : 30), uint8_t(y == 0 || y == 39 ? 255 : 60), 120,
                           uint8_t(x % 3 == 0 ? 255 : 90)};
        });
        write("largest.png", TextureAtlas::kMaxSide, 20, [](int x, int y) {
            return Color4B{uint8_t(x), uint8_t(y * 12), uint8_t(255 - x), 255};
        });
        write("large.png", TextureAtlas::kMaxSide + 1, 12, [](int x, int) {
            return Color4B{90, uint8_t(x / 2), 30, 200};
        });
    }
    void TearDown() override {
        Director::instance().end();
        TextureCache::instance().removeAllTextures();
        TextureCache::instance().setSharesPages(true);
        EngineTest::TearDown();
    }
    template <class Fn> void write(const std::string& name, int w, int h, Fn fn) {
        std::string error;
        ASSERT_TRUE(gltest::makeImage(w, h, fn).savePng(dir.file(name), &error)) << error;
    }
    Ptr<Sprite> sprite(const std::string& name, Vec2 at, float rotation = 0, float scale = 1) {
        Ptr<Sprite> s = Sprite::create(name);
        s->setPosition(at);
        s->setRotation(rotation);
        s->setScale(scale);
        return s;
    }
    // Every picture on and across the frame's edges, whole and in part, scaled up and down,
    // turned, flipped and tinted; interleaved, so that sprites of one page follow each other.
    Ptr<Scene> scene() {
        Ptr<Scene> scene = Scene::create();
        scene->addChild(LayerColor::create({30, 60, 120, 255}));
        const char* names[] = {"tiny.png", "block.png", "soft.png", "edge.png", "largest.png", "large.png"};
        int i = 0;
        for (float y : {6.3f, 20.0f, 47.5f, 75.25f, 100.0f, 124.0f})
            for (float x : {-3.0f, 11.5f, 33.0f, 52.7f, 79.0f}) {
                const float rotation = i % 4 == 1 ? 30.0f * float(i) : 0.0f;
                const float scale = i % 5 == 2 ? 2.5f : i % 5 == 3 ? 0.6f : 1.0f;
                Ptr<Sprite> s = sprite(names[i % 6], {x, y}, rotation, scale);
                s->setFlippedX(i % 7 == 3);
                s->setFlippedY(i % 6 == 5);
                if (i % 3 == 1) s->setColor({255, 180, 90});
                if (i % 4 == 3) s->setOpacity(150);
                scene->addChild(s);
                ++i;
            }
        // A part of a picture, as a sprite frame shows it.
        if (Ptr<Texture2D> soft = TextureCache::instance().addImage("soft.png")) {
            Ptr<Sprite> part = Sprite::createWithTexture(soft, Rect(3, 5, 11, 13));
            part->setPosition(40, 64);
            part->setScale(3);
            scene->addChild(part);
        }
        return scene;
    }
    struct Drawn {
        std::vector<uint8_t> pixels, stamped;
        int draws = 0;
    };
    Drawn draw(bool sharePages) {
        Director::instance().end();
        TextureCache::instance().removeAllTextures();
        TextureCache::instance().setSharesPages(sharePages);
        Director::instance().runWithScene(scene());
        platform->step();
        platform->step();
        Drawn drawn{platform->readFrame().rgba, {}, Renderer::instance().getDrawCallsLastFrame()};
        // A brush stroke into a render texture: hundreds of soft, shrunken, added stamps, where a
        // filtered sample rounded one step the other way would add up and show.
        Ptr<RenderTexture> target = RenderTexture::create(64, 64);
        Ptr<Sprite> brush = Sprite::create("soft.png");
        brush->setBlendFunc({GL_ONE, GL_ONE});
        brush->setScale(0.37f);
        target->beginWithClear(0, 0, 0, 0);
        for (int i = 0; i < 400; ++i) {
            brush->setPosition(3.1f + 0.1437f * float(i), 5.3f + 0.1291f * float(i));
            brush->setRotation(float(i) * 0.7f);
            brush->visit();
        }
        target->end();
        drawn.stamped = target->readPixels();
        return drawn;
    }
    static int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
        return n;
    }

    HeadlessPlatform* platform = nullptr;
    gltest::TempDir dir;
};

} // namespace

TEST_F(SharedPagesTest, PicturesOnAPageDrawAsOnTexturesOfTheirOwnInFewerCalls) {
    const Drawn own = draw(false);
    const Drawn shared = draw(true);
    EXPECT_EQ(differingPixels(own.pixels, shared.pixels), 0);
    EXPECT_EQ(differingPixels(own.stamped, shared.stamped), 0);
    // Own textures: one call per change of picture. Shared: the one picture too large to share
    // splits the page's run, and the frame's backdrop and the tinted sprites' page are one.
    EXPECT_GT(own.draws, 25);
    EXPECT_LE(shared.draws, 12);
    EXPECT_TRUE(TextureCache::instance().addImage("block.png")->sharesPage());
    EXPECT_TRUE(TextureCache::instance().addImage("largest.png")->sharesPage());
    EXPECT_FALSE(TextureCache::instance().addImage("large.png")->sharesPage());
}

TEST_F(SharedPagesTest, APageGoesWithItsLastPictureAndComesBackAfterAContextLoss) {
    const Drawn before = draw(true);
    EXPECT_EQ(TextureAtlas::pageCount(), 1u);
    ASSERT_TRUE(platform->loseAndRestoreContext());
    platform->step();
    EXPECT_EQ(differingPixels(platform->readFrame().rgba, before.pixels), 0);

    // Screens come and go: the pictures' room is given back, pages do not pile up.
    for (int visit = 0; visit < 20; ++visit)
        draw(true);
    EXPECT_EQ(TextureAtlas::pageCount(), 1u);
    Director::instance().end();
    TextureCache::instance().removeAllTextures();
    EXPECT_EQ(TextureAtlas::pageCount(), 0u);
}

TEST_F(SharedPagesTest, APictureOnAPageKeepsThePagesWrapAndFilterAndSaysSo) {
    Ptr<Texture2D> block = TextureCache::instance().addImage("block.png");
    ASSERT_TRUE(block && block->sharesPage());
    block->setRepeat(true);
    block->setLinearFilter(false);
    EXPECT_EQ(log_.count("shares a page with other pictures"), 2);
}
