// SPDX-License-Identifier: MIT
// The renderer on the headless context: premultiplied textures, every blend pair the game uses,
// the scissor box, the scroll view's clip and batching into as few draw calls as the state
// allows.
#include "GLTestSupport.h"
#include "engine/Files.h"
#include "engine/Nodes.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>

using namespace engine;
using gltest::near;

namespace {

class RendererTest : public gltest::GLTest {
protected:
    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        GLTest::TearDown();
    }

    // A sprite of a 2 x 2 straight-alpha colour, stretched over the whole of rt.
    static Ptr<Sprite> cover(RenderTexture* rt, Color4B straight, BlendFunc blend) {
        Ptr<Sprite> s =
            Sprite::createWithTexture(Texture2D::createWithImage(gltest::solidImage(2, 2, straight)));
        s->setAnchorPoint(Vec2(0, 0));
        s->setScaleX(float(rt->getPixelsWide()) / 2);
        s->setScaleY(float(rt->getPixelsHigh()) / 2);
        s->setBlendFunc(blend);
        return s;
    }
};

TEST_F(RendererTest, PicturesArePremultipliedOnLoadAndTheirFirstRowIsTheTop) {
    // Top two rows half-transparent orange, bottom two opaque dark blue.
    Image picture = gltest::makeImage(4, 4, [](int, int y) {
        return y < 2 ? Color4B{200, 100, 50, 128} : Color4B{10, 20, 30, 255};
    });
    ASSERT_TRUE(picture.savePng(dir_.file("two-tone.png")));
    Ptr<Sprite> sprite = Sprite::create("two-tone.png");
    ASSERT_TRUE(sprite->hasTexture());
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));

    Ptr<RenderTexture> rt = RenderTexture::create(4, 4);
    sprite->setPosition(2, 2);
    sprite->setBlendFunc({GL_ONE, GL_ZERO});
    rt->begin();
    sprite->visit();
    rt->end();
    // Render-texture row 0 is the bottom.
    EXPECT_TRUE(near(rt->readPixel(1, 3), {100, 50, 25, 128}));
    EXPECT_TRUE(near(rt->readPixel(1, 0), {10, 20, 30, 255}));
}

TEST_F(RendererTest, EveryBlendPairGivesTheGLFormula) {
    struct Case {
        GLenum src, dst;
        const char* name;
    };
    const Case cases[] = {
        {GL_ONE, GL_ONE, "ONE, ONE"},
        {GL_ZERO, GL_ZERO, "ZERO, ZERO"},
        {GL_ONE, GL_ZERO, "ONE, ZERO"},
        {GL_DST_ALPHA, GL_ZERO, "DST_ALPHA, ZERO"},
        {GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA, "DST_ALPHA, ONE_MINUS_SRC_ALPHA"},
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, "ONE, ONE_MINUS_SRC_ALPHA"},
        {GL_DST_COLOR, GL_ZERO, "DST_COLOR, ZERO"},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, "SRC_ALPHA, ONE_MINUS_SRC_ALPHA"},
    };
    // Source: straight (200, 100, 50, 153), i.e. premultiplied (120, 60, 30, 153). Destination:
    // premultiplied (40, 80, 120, 160) as a clear colour.
    const Color4B straightSource{200, 100, 50, 153};
    const float s[4] = {120 / 255.f, 60 / 255.f, 30 / 255.f, 153 / 255.f};
    const float d[4] = {40 / 255.f, 80 / 255.f, 120 / 255.f, 160 / 255.f};
    auto factor = [&](GLenum f, int channel) -> float {
        switch (f) {
        case GL_ZERO:
            return 0;
        case GL_ONE:
            return 1;
        case GL_SRC_ALPHA:
            return s[3];
        case GL_ONE_MINUS_SRC_ALPHA:
            return 1 - s[3];
        case GL_DST_ALPHA:
            return d[3];
        case GL_DST_COLOR:
            return d[channel];
        default:
            ADD_FAILURE() << "factor not in the table";
            return 0;
        }
    };
    Ptr<RenderTexture> rt = RenderTexture::create(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<Sprite> sprite = cover(rt, straightSource, {c.src, c.dst});
        rt->beginWithClear(d[0], d[1], d[2], d[3]);
        sprite->visit();
        rt->end();
        uint8_t expected[4];
        for (int ch = 0; ch < 4; ++ch) {
            float v = s[ch] * factor(c.src, ch) + d[ch] * factor(c.dst, ch);
            expected[ch] = uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        }
        EXPECT_TRUE(near(rt->readPixel(2, 2), {expected[0], expected[1], expected[2], expected[3]}));
    }
}

TEST_F(RendererTest, TheScissorBoxLimitsClearsAndDraws) {
    Ptr<RenderTexture> rt = RenderTexture::create(16, 16);
    Ptr<Sprite> green = cover(rt, {0, 255, 0, 255}, {GL_ONE, GL_ZERO});
    glEnable(GL_SCISSOR_TEST);
    glScissor(4, 4, 8, 8);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    glScissor(8, 8, 8, 8);
    rt->begin();
    green->visit();
    rt->end();
    glScissor(0, 0, 2, 2);
    rt->clear(0, 0, 1, 1);
    glDisable(GL_SCISSOR_TEST);

    EXPECT_TRUE(near(rt->readPixel(0, 0), {0, 0, 255, 255}));   // the last clear, in its box
    EXPECT_TRUE(near(rt->readPixel(3, 3), {0, 0, 0, 0}));       // outside every box
    EXPECT_TRUE(near(rt->readPixel(5, 5), {255, 0, 0, 255}));   // cleared, not drawn
    EXPECT_TRUE(near(rt->readPixel(10, 10), {0, 255, 0, 255})); // drawn over the clear
    EXPECT_TRUE(near(rt->readPixel(14, 14), {0, 255, 0, 255})); // drawn, never cleared
    EXPECT_TRUE(near(rt->readPixel(14, 2), {0, 0, 0, 0}));
}

TEST_F(RendererTest, TheClipOfTheScreenIsConvertedThroughTheView) {
    // The frame is 80 x 128 pixels for 800 x 1280 design points: a tenth.
    Renderer& r = Renderer::instance();
    HeadlessPlatform& platform = *gltest::platform();
    r.beginFrame(platform.getFrameWidth(), platform.getFrameHeight(), 800, 1280);
    r.pushClip(Rect(100, 200, 400, 300)); // pixels x 10..50, y 20..50 from the bottom
    r.pushClip(Rect(300, 0, 800, 1280));  // nested: intersected, x 30..50
    const Vec2 all[4] = {{0, 0}, {800, 0}, {0, 1280}, {800, 1280}};
    r.drawSolidQuad(all, {255, 255, 255, 255}, GL_ONE, GL_ZERO);
    r.popClip();
    r.popClip();
    r.endFrame();
    Image frame = platform.readFrame();
    auto at = [&](int x, int yFromBottom) { return frame.pixel(x, frame.height - 1 - yFromBottom); };
    EXPECT_TRUE(near(at(35, 30), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(49, 49), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(25, 30), {0, 0, 0, 255})); // inside the first clip only
    EXPECT_TRUE(near(at(35, 55), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(35, 15), {0, 0, 0, 255}));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(RendererTest, AFrameBoxedInTheScreenClearsAndClipsOnlyInsideItsBox) {
    // A window drawing the game in a box of its drawable: the 80 x 128 framebuffer holds a
    // 40 x 64 frame whose bottom left is at (20, 28). Around it is the window's backdrop.
    Renderer& r = Renderer::instance();
    HeadlessPlatform& platform = *gltest::platform();
    r.setScreenOrigin(20, 28);
    glBindFramebuffer(GL_FRAMEBUFFER, r.getScreenFramebuffer());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    r.beginFrame(40, 64, 800, 1280);
    r.pushClip(Rect(0, 0, 400, 640)); // the frame's bottom-left quarter: pixels 20..40, 28..60
    const Vec2 all[4] = {{0, 0}, {800, 0}, {0, 1280}, {800, 1280}};
    r.drawSolidQuad(all, {255, 255, 255, 255}, GL_ONE, GL_ZERO);
    r.popClip();
    r.endFrame();
    r.setScreenOrigin(0, 0);
    Image frame = platform.readFrame();
    auto at = [&](int x, int yFromBottom) { return frame.pixel(x, frame.height - 1 - yFromBottom); };
    EXPECT_TRUE(near(at(30, 40), {255, 255, 255, 255})); // inside the clip
    EXPECT_TRUE(near(at(50, 80), {0, 0, 0, 255}));       // the frame, cleared
    EXPECT_TRUE(near(at(10, 40), {0, 0, 255, 255}));     // the backdrop, untouched
    EXPECT_TRUE(near(at(30, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(70, 100), {0, 0, 255, 255}));
}

TEST_F(RendererTest, SpritesBatchIntoOneDrawCallPerRunOfEqualState) {
    Ptr<Texture2D> a = Texture2D::createWithImage(gltest::solidImage(2, 2, {255, 0, 0, 255}));
    Ptr<Texture2D> b = Texture2D::createWithImage(gltest::solidImage(2, 2, {0, 0, 255, 255}));
    Ptr<RenderTexture> rt = RenderTexture::create(32, 32);
    std::vector<Ptr<Sprite>> sprites;
    for (int i = 0; i < 100; ++i) {
        sprites.push_back(Sprite::createWithTexture(a));
        sprites.back()->setPosition(float(i % 32), float(i / 32));
    }
    auto drawCalls = [&](const std::function<void()>& draw) {
        Renderer& r = Renderer::instance();
        int before = r.getDrawCalls();
        rt->begin();
        draw();
        rt->end();
        return r.getDrawCalls() - before;
    };
    EXPECT_EQ(drawCalls([&] {
                  for (auto& s : sprites)
                      s->visit();
              }),
              1);
    // Every texture change is a new run.
    for (int i = 0; i < 100; i += 2)
        sprites[size_t(i)]->setTexture(b);
    EXPECT_EQ(drawCalls([&] {
                  for (auto& s : sprites)
                      s->visit();
              }),
              100);
    // So is every blend change.
    for (int i = 0; i < 100; ++i)
        sprites[size_t(i)]->setTexture(a);
    sprites[50]->setBlendFunc({GL_ONE, GL_ONE});
    EXPECT_EQ(drawCalls([&] {
                  for (auto& s : sprites)
                      s->visit();
              }),
              3);
    // An empty sprite draws nothing at all.
    Ptr<Sprite> empty = Sprite::create();
    EXPECT_EQ(drawCalls([&] { empty->visit(); }), 0);
}

TEST_F(RendererTest, SpriteTintFlipsAndTextureRectShowTheRightTexels) {
    // Left column red, right column green; top row opaque, bottom row white.
    Image picture = gltest::makeImage(2, 2, [](int x, int y) {
        if (y == 1) return Color4B{255, 255, 255, 255};
        return x == 0 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
    });
    Ptr<Texture2D> texture = Texture2D::createWithImage(picture);
    texture->setLinearFilter(false);
    Ptr<RenderTexture> rt = RenderTexture::create(2, 2);
    auto draw = [&](Sprite* s) {
        s->setPosition(1, 1);
        s->setBlendFunc({GL_ONE, GL_ZERO});
        rt->begin();
        s->visit();
        rt->end();
    };
    Ptr<Sprite> s = Sprite::createWithTexture(texture);
    s->setFlippedX(true);
    draw(s);
    EXPECT_TRUE(near(rt->readPixel(0, 1), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rt->readPixel(1, 1), {255, 0, 0, 255}));
    s->setFlippedX(false);
    s->setFlippedY(true);
    draw(s);
    EXPECT_TRUE(near(rt->readPixel(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(rt->readPixel(0, 1), {255, 255, 255, 255}));
    // Colour and opacity tint the premultiplied texels.
    Ptr<Sprite> tinted = Sprite::createWithTexture(texture, Rect(0, 1, 2, 1)); // the white row
    tinted->setScaleY(2);
    tinted->setColor({255, 128, 0});
    tinted->setOpacity(128);
    draw(tinted);
    EXPECT_TRUE(near(rt->readPixel(0, 0), {128, 64, 0, 128}));
    EXPECT_EQ(tinted->getContentSize(), Size(2, 1));
}

// Draws a quad of its texture with the public position-and-texture program, from client
// memory, the way the hill terrain does.
class QuadDrawNode : public GLDrawNode {
public:
    static Ptr<QuadDrawNode> create() { return make<QuadDrawNode>(); }
    Ptr<Texture2D> texture;
    Color4F tint{1, 1, 1, 1};

protected:
    void drawGL(const DrawContext& context) override {
        const PositionTextureProgram& p = Renderer::instance().positionTextureProgram();
        const float positions[] = {0, 0, 4, 0, 0, 4, 4, 4};
        const float texCoords[] = {0, 1, 1, 1, 0, 0, 1, 0};
        glUseProgram(p.program);
        glUniformMatrix4fv(p.uMVPMatrix, 1, GL_FALSE, context.mvp);
        glUniform4f(p.uColor, tint.r, tint.g, tint.b, tint.a);
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        glBlendFunc(GL_ONE, GL_ZERO);
        glEnableVertexAttribArray(GLuint(p.aPosition));
        glEnableVertexAttribArray(GLuint(p.aTexCoord));
        glVertexAttribPointer(GLuint(p.aPosition), 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(GLuint(p.aTexCoord), 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
};

TEST_F(RendererTest, AGLDrawNodeDrawsWithItsTransformBetweenTheBatchesAroundIt) {
    Ptr<RenderTexture> rt = RenderTexture::create(16, 8);
    Ptr<Sprite> before = cover(rt, {255, 0, 0, 255}, {GL_ONE, GL_ZERO}); // the whole target red
    Ptr<QuadDrawNode> node = QuadDrawNode::create();
    node->texture = Texture2D::createWithImage(gltest::solidImage(2, 2, {0, 0, 255, 255}));
    node->tint = {1, 1, 1, 0.5f};
    node->setPosition(8, 2); // covers x 8..12, y 2..6
    Ptr<Sprite> after = cover(rt, {0, 255, 0, 255}, {GL_ONE, GL_ZERO});
    after->setScaleX(1); // x 0..2 only
    rt->begin();
    before->visit();
    node->visit();
    after->visit();
    rt->end();
    EXPECT_TRUE(near(rt->readPixel(9, 3), {0, 0, 255, 128}));
    EXPECT_TRUE(near(rt->readPixel(13, 3), {255, 0, 0, 255}));
    EXPECT_TRUE(near(rt->readPixel(1, 3), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rt->readPixel(5, 3), {255, 0, 0, 255}));
}

} // namespace
