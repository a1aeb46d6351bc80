// SPDX-License-Identifier: MIT
// The frame the renderer draws, pinned pixel by pixel: sprites on and across every edge of the
// screen, of a scroll view's window and of a render texture, rotated and scaled, under clear and
// half-clear colour layers. The drawing may get cheaper (what covers no pixel is left out), but
// every pixel must stay as it was; and what covers no pixel must cost no draw call.
#include "EngineTestSupport.h"
#include "GLTestSupport.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstdint>
#include <functional>

using namespace engine;
using namespace enginetest;

namespace {

using salontest::pixelHash;

class FramePixelsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform = gltest::platform();
        ASSERT_NE(platform, nullptr);
        view().setFrameSize(float(platform->getFrameWidth()), float(platform->getFrameHeight()));
        // Two soft pictures of different sizes and colours: edges that blend show any change.
        round = Texture2D::createWithImage(gltest::makeImage(64, 48, [](int x, int y) {
            const float dx = (x + 0.5f) / 64 - 0.5f, dy = (y + 0.5f) / 48 - 0.5f;
            const int a = std::max(0, 255 - int(900 * (dx * dx + dy * dy)));
            return Color4B{uint8_t(40 + 3 * x), uint8_t(200 - 2 * y), 90, uint8_t(a)};
        }));
        bar = Texture2D::createWithImage(gltest::makeImage(16, 96, [](int x, int y) {
            return Color4B{230, uint8_t(y * 2), uint8_t(x * 15), uint8_t(120 + y)};
        }));
    }
    void TearDown() override {
        round = bar = nullptr;
        EngineTest::TearDown();
    }
    Ptr<Sprite> sprite(Texture2D* t, Vec2 at, float rotation = 0, float scale = 1) {
        Ptr<Sprite> s = Sprite::createWithTexture(t);
        s->setPosition(at);
        s->setRotation(rotation);
        s->setScale(scale);
        return s;
    }
    int drawsOf(Ptr<Scene> scene) {
        Director::instance().runWithScene(scene);
        platform->step();
        platform->step();
        return Renderer::instance().getDrawCallsLastFrame();
    }

    HeadlessPlatform* platform = nullptr;
    Ptr<Texture2D> round, bar;
};

TEST_F(FramePixelsTest, EveryDrawingPathKeepsItsPixels) {
    Ptr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 120, 255}));
    // Across each edge, just inside, just outside, and exactly on it (a 64 x 48 box).
    const Vec2 places[] = {{-31, 300}, {-32, 500},  {-33, 700}, {831, 300},  {832, 500},  {833, 700},
                           {400, -23}, {300, -24},  {200, -25}, {400, 1303}, {300, 1304}, {200, 1305},
                           {10, 10},   {790, 1270}, {400, 640}, {-40, -40},  {900, 1400}, {400, -400}};
    int i = 0;
    for (Vec2 p : places)
        scene->addChild(sprite(i++ % 2 ? round.get() : bar.get(), p));
    // Rotated and scaled across corners: the box is not the sprite.
    scene->addChild(sprite(bar, {-20, 1290}, 45, 2));
    scene->addChild(sprite(round, {815, -10}, 30, 1.5f));
    scene->addChild(sprite(bar, {400, 1330}, 90, 1));
    // Colour layers: clear (only catching touches), half clear, and one below the screen.
    scene->addChild(LayerColor::create({255, 255, 255, 0}));
    Ptr<LayerColor> half = LayerColor::create({250, 20, 20, 128}, 300, 200);
    half->setPosition(100, 100);
    scene->addChild(half);
    Ptr<LayerColor> below = LayerColor::create({0, 255, 0, 255}, 800, 200);
    below->setPosition(0, -200);
    scene->addChild(below);
    // A scroll view's window with pictures across its edges and outside it.
    Ptr<ScrollView> scroll = ScrollView::create(Size(400, 300));
    scroll->setPosition(200, 800);
    scroll->setContainerSize(Size(400, 1200));
    for (Vec2 p :
         {Vec2{0, 150}, Vec2{400, 150}, Vec2{200, -20}, Vec2{200, 330}, Vec2{200, 600}, Vec2{-60, 100}})
        scroll->getContainer()->addChild(sprite(round, p));
    scene->addChild(scroll);
    // A render texture drawn into with pictures across its own edges, then shown.
    Ptr<RenderTexture> target = RenderTexture::create(200, 160);
    target->setPosition(600, 400);
    scene->addChild(target);
    Director::instance().runWithScene(scene);
    platform->step();
    target->beginWithClear(0, 0, 0, 0);
    for (Vec2 p :
         {Vec2{-20, 80}, Vec2{220, 80}, Vec2{100, -30}, Vec2{100, 190}, Vec2{100, 400}, Vec2{100, 80}}) {
        Ptr<Sprite> stamp = sprite(bar, p, 20);
        stamp->visit();
    }
    target->end();
    platform->step();

    EXPECT_EQ(pixelHash(target->readPixels()), 12397050163986403927ull);
    EXPECT_EQ(pixelHash(platform->readFrame().rgba), 15670443875378171570ull);
}

// Pictures with clear margins (a figure on a canvas larger than itself) are drawn only where they
// can show; under a blend that clear texels do change, or on a repeating texture, whole. Every
// pixel stays as it was: one and many to a point, rotated, flipped, tinted, as part of a picture,
// in a render texture and on the screen (drawn at a tenth of its points here).
TEST_F(FramePixelsTest, PicturesWithClearMarginsKeepTheirPixels) {
    // A soft blob with margins of 9, 30, 14 and 5 texels left, right, top and bottom, and a
    // single visible texel in a corner of an otherwise clear picture.
    Ptr<Texture2D> figure = Texture2D::createWithImage(gltest::makeImage(96, 80, [](int x, int y) {
        if (x < 9 || x >= 66 || y < 14 || y >= 75) return Color4B{255, 255, 255, 0};
        const float dx = (x - 37.5f) / 28.5f, dy = (y - 44.5f) / 30.5f;
        const int a = std::clamp(int(300 - 280 * (dx * dx + dy * dy)), 1, 255);
        return Color4B{uint8_t(30 + 2 * x), uint8_t(250 - 3 * y), uint8_t(60 + x + y), uint8_t(a)};
    }));
    Ptr<Texture2D> speck = Texture2D::createWithImage(gltest::makeImage(40, 30, [](int x, int y) {
        return x == 38 && y == 1 ? Color4B{250, 200, 10, 255} : Color4B{0, 0, 0, 0};
    }));
    Ptr<Texture2D> tiled = Texture2D::createWithImage(gltest::makeImage(32, 32, [](int x, int y) {
        return x < 4 || y < 4 ? Color4B{0, 0, 0, 0} : Color4B{uint8_t(8 * x), 90, uint8_t(8 * y), 200};
    }));
    tiled->setRepeat(true);
    auto place = [&](Node* parent, Texture2D* t, Vec2 at, float rotation, Vec2 scale, bool flipX, bool flipY,
                     BlendFunc blend = kBlendPremultiplied) {
        Ptr<Sprite> s = Sprite::createWithTexture(t);
        s->setPosition(at);
        s->setRotation(rotation);
        s->setScaleX(scale.x);
        s->setScaleY(scale.y);
        s->setFlippedX(flipX);
        s->setFlippedY(flipY);
        s->setBlendFunc(blend);
        parent->addChild(s);
        return s;
    };
    auto fill = [&](Node* parent, float x0, float y0, float step) {
        int i = 0;
        for (float rotation : {0.0f, 33.0f, 90.0f})
            for (Vec2 scale : {Vec2{1, 1}, Vec2{1.7f, 0.6f}, Vec2{-0.4f, 2.3f}})
                for (int flips = 0; flips < 4; ++flips, ++i)
                    place(parent, i % 5 == 4 ? speck.get() : figure.get(),
                          {x0 + step * float(i % 6) + 0.37f * float(i % 3), y0 + step * float(i / 6)},
                          rotation, scale, flips & 1, flips & 2);
        place(parent, figure, {x0 + 20, y0 + 10}, 0, {1, 1}, false, false, {1, 1});      // added light
        place(parent, figure, {x0 + 60, y0 + 30}, 0, {1, 1}, false, false, {0x0304, 0}); // replaces
        Ptr<Sprite> tinted = place(parent, figure, {x0 + 100, y0 + 50}, 12, {1.2f, 1.2f}, false, true);
        tinted->setColor({200, 120, 255});
        tinted->setOpacity(140);
        Ptr<Sprite> part = Sprite::createWithTexture(figure, Rect(5, 10, 50, 40));
        part->setPosition(x0 + 140, y0 + 20);
        parent->addChild(part);
        place(parent, tiled, {x0 + 30, y0 + 70}, 0, {1.5f, 1.5f}, false, false);
    };
    Ptr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({20, 40, 90, 255}));
    fill(scene, 60, 100, 120);
    // Large enough that the margins are cut off the screen's fill, across an edge, and in a scroll
    // view's window.
    place(scene, figure, {300, 700}, 0, {4, 4}, false, false);
    place(scene, figure, {620, 520}, 20, {3.3f, -2.7f}, true, false);
    place(scene, figure, {760, 900}, 0, {5, 5}, false, true);
    Ptr<ScrollView> scroll = ScrollView::create(Size(300, 200));
    scroll->setPosition(100, 950);
    scroll->setContainerSize(Size(300, 600));
    place(scroll->getContainer(), figure, {120, 120}, 0, {4.5f, 4.5f}, false, false);
    scene->addChild(scroll);
    Ptr<RenderTexture> target = RenderTexture::create(300, 260);
    target->setPosition(560, 1100);
    scene->addChild(target);
    Director::instance().runWithScene(scene);
    platform->step();
    Ptr<Node> stamps = Node::create();
    fill(stamps, 20, 20, 45);
    target->beginWithClear(0.1f, 0.2f, 0.3f, 1);
    stamps->visit();
    target->end();
    platform->step();

    EXPECT_EQ(pixelHash(target->readPixels()), 4531071942893868508ull);
    EXPECT_EQ(pixelHash(platform->readFrame().rgba), 17568478529936393694ull);
}

// What covers no pixel of the screen, of the scroll view's window or of the render texture is
// left out of the frame: the parked strip below the screen and its clear catching layer cost
// nothing.
TEST_F(FramePixelsTest, WhatCoversNoPixelCostsNoDrawCall) {
    struct Case {
        const char* name;
        std::function<Ptr<Node>()> node;
        int draws;
    };
    auto coloured = [](Color4B c, Vec2 at) {
        Ptr<LayerColor> l = LayerColor::create(c, 100, 100);
        l->setPosition(at);
        return Ptr<Node>(l);
    };
    auto scrolled = [this](Vec2 at) {
        Ptr<ScrollView> scroll = ScrollView::create(Size(400, 300));
        scroll->setPosition(200, 800);
        scroll->getContainer()->addChild(sprite(round, at));
        return Ptr<Node>(scroll);
    };
    const Case cases[] = {
        {"a sprite below the screen",
         [&] {
             return Ptr<Node>(sprite(round, {400, -200}));
         },
         0},
        {"a sprite ending on the screen's bottom edge",
         [&] {
             return Ptr<Node>(sprite(round, {400, -24}));
         },
         0},
        {"a sprite one point on the screen",
         [&] {
             return Ptr<Node>(sprite(round, {400, -23}));
         },
         1},
        {"a sprite right of the screen",
         [&] {
             return Ptr<Node>(sprite(bar, {808, 640}));
         },
         0},
        {"a rotated sprite reaching in at a corner",
         [&] {
             return Ptr<Node>(sprite(bar, {-20, -20}, 45, 2));
         },
         1},
        {"a clear colour layer",
         [&] {
             return coloured({255, 255, 255, 0}, {0, 0});
         },
         0},
        {"a nearly clear colour layer",
         [&] {
             return coloured({255, 255, 255, 1}, {0, 0});
         },
         1},
        {"a colour layer above the screen",
         [&] {
             return coloured({255, 0, 0, 255}, {0, 1280});
         },
         0},
        {"a sprite outside the scroll view's window",
         [&] {
             return scrolled({200, 500});
         },
         0},
        {"a sprite in the scroll view's window",
         [&] {
             return scrolled({200, 150});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<Scene> scene = Scene::create();
        scene->addChild(c.node());
        EXPECT_EQ(drawsOf(scene), c.draws);
    }
}

} // namespace

// Draws its quad in a colour of its own, changed without telling anyone.
class GlowingSprite : public Sprite {
public:
    static Ptr<GlowingSprite> create(Texture2D* texture) {
        Ptr<GlowingSprite> s = make<GlowingSprite>();
        s->setTexture(texture);
        return s;
    }
    Color3B glow{255, 255, 255};
    void draw(const AffineTransform& t) override { drawQuad(t, texture_, glow); }
};

// A scene standing still puts the quads of its last frame back into the batch instead of making
// them again (the whole scene, a group, a sprite). Whatever they were made from that changes
// shows on the next frame, and on the frames after, exactly as in a scene that had the change
// from the start.
TEST_F(FramePixelsTest, AStillSceneShowsEveryChangeOnTheNextFrame) {
    struct Still {
        Ptr<Scene> scene;
        Ptr<Node> outer, group;
        Ptr<Sprite> a, b, hidden;
        Ptr<GlowingSprite> glowing;
    };
    // One picture for the group: its quads are one run, kept by the group as well.
    auto build = [this](bool withGlowing) {
        Still s;
        s.scene = Scene::create();
        s.outer = Node::create();
        s.group = Node::create();
        s.group->setPosition(100, 200);
        s.a = sprite(round, {150, 300});
        s.b = sprite(round, {190, 320}); // over a
        s.hidden = sprite(round, {400, 500});
        s.hidden->setVisible(false);
        for (Node* n : {s.a.get(), s.b.get(), s.hidden.get()})
            s.group->addChild(Ptr<Node>(n));
        s.outer->addChild(s.group);
        s.scene->addChild(s.outer);
        s.scene->addChild(sprite(round, {600, 900}, 20, 4));
        s.scene->addChild(sprite(bar, {1000, 600}, 0, 4)); // right of the screen, until the design grows
        if (withGlowing) {
            s.glowing = GlowingSprite::create(round);
            s.glowing->setPosition(300, 600);
            s.group->addChild(s.glowing);
        }
        return s;
    };
    struct Case {
        const char* name;
        std::function<void(Still&)> change;
        std::function<void()> undo = [] {};
        bool withGlowing = false;
    };
    const Case cases[] = {
        {"a sprite moves", [](Still& s) { s.a->setPosition(190, 330); }},
        {"its parent moves", [](Still& s) { s.group->setPosition(150, 260); }},
        {"its grandparent moves", [](Still& s) { s.outer->setPosition(-50, 60); }},
        {"its grandparent turns", [](Still& s) { s.outer->setRotation(15); }},
        {"its grandparent grows", [](Still& s) { s.outer->setScale(1.5f); }},
        {"its anchor moves",
         [](Still& s) {
             s.a->setAnchorPoint({0, 0});
         }},
        {"its colour",
         [](Still& s) {
             s.a->setColor({255, 40, 40});
         }},
        {"its opacity", [](Still& s) { s.b->setOpacity(90); }},
        {"it is hidden", [](Still& s) { s.a->setVisible(false); }},
        {"a hidden one is shown", [](Still& s) { s.hidden->setVisible(true); }},
        {"its texture", [this](Still& s) { s.a->setTexture(bar); }},
        {"its texture rectangle", [](Still& s) { s.b->setTextureRect(Rect(0, 0, 16, 40)); }},
        {"its frame",
         [this](Still& s) { s.a->setDisplayFrame(SpriteFrame::create(bar, Rect(0, 0, 16, 24))); }},
        {"flipped across", [](Still& s) { s.b->setFlippedX(true); }},
        {"flipped upside down", [](Still& s) { s.b->setFlippedY(true); }},
        {"its blend",
         [](Still& s) {
             s.b->setBlendFunc({GL_ONE, GL_ONE});
         }},
        {"a child is added",
         [this](Still& s) {
             s.group->addChild(sprite(bar, {60, 60}));
         }},
        {"a child is removed", [](Still& s) { s.group->removeChild(s.a); }},
        {"a child goes below the others", [](Still& s) { s.b->setZOrder(-1); }},
        // Said to show only a corner: the large picture is then drawn only there.
        {"its texture's visible box",
         [this](Still&) {
             round->setVisibleBox({0, 0, 8, 8});
         },
         [this] {
             round->setVisibleBox({0, 0, 64, 48});
         }},
        {"the design size",
         [this](Still&) { view().setDesignResolutionSize(1600, 2560, ResolutionPolicy::ExactFit); },
         [this] { view().setDesignResolutionSize(800, 1280, ResolutionPolicy::ExactFit); }},
        {"a node of a class of its own",
         [](Still& s) {
             s.glowing->glow = {40, 40, 255};
         },
         [] {}, true},
    };
    auto frameHash = [this] { return pixelHash(platform->readFrame().rgba); };
    auto runStill = [&](bool withGlowing) {
        Still s = build(withGlowing);
        Director::instance().runWithScene(s.scene);
        for (int i = 0; i < 3; ++i)
            platform->step();
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t unchanged = (runStill(c.withGlowing), frameHash());
        // Drawn with the change from its first frame: nothing of it was kept.
        Still fresh = build(c.withGlowing);
        c.change(fresh);
        Director::instance().runWithScene(fresh.scene);
        platform->step();
        const uint64_t expected = frameHash();
        EXPECT_NE(expected, unchanged) << "the change shows nowhere";
        c.undo();

        Still s = runStill(c.withGlowing);
        EXPECT_EQ(frameHash(), unchanged);
        c.change(s);
        platform->step();
        EXPECT_EQ(frameHash(), expected) << "on the next frame";
        for (int i = 0; i < 3; ++i)
            platform->step();
        EXPECT_EQ(frameHash(), expected) << "three frames later";
        c.undo();
    }

    // New texture names after a context loss: the frame comes back as it was.
    runStill(false);
    const uint64_t before = frameHash();
    ASSERT_TRUE(platform->loseAndRestoreContext());
    for (int i = 0; i < 3; ++i) {
        platform->step();
        EXPECT_EQ(frameHash(), before);
    }
}
