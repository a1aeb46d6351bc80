// SPDX-License-Identifier: MIT
// The headless backend as the game harness and the program use it: start, virtual time, input
// converted through the view, application events and the drawn frame.
#include "EngineTestSupport.h"
#include "GLTestSupport.h"

using namespace engine;

namespace {

// Records what the platform injects, and fills the screen with one colour.
class ProbeLayer : public Layer {
public:
    static Ptr<ProbeLayer> create() { return make<ProbeLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create({0, 0, 255, 255}));
        setTouchEnabled(true);
        setKeypadEnabled(true);
        setAccelerometerEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch* t) override {
        began = t->getLocation();
        beganInView = t->getLocationInView();
        return true;
    }
    void onTouchEnded(Touch* t) override { ended = t->getLocation(); }
    void onBackKey() override { ++backKeys; }
    void onAcceleration(const Acceleration& a) override { tiltX = a.x; }
    Vec2 began{-1, -1}, beganInView{-1, -1}, ended{-1, -1};
    int backKeys = 0;
    double tiltX = 0;
};

class ProbeApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director::instance().getView().setDesignResolutionSize(800, 1280, ResolutionPolicy::ExactFit);
        Ptr<Scene> scene = Scene::create();
        layer = ProbeLayer::create();
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { events += "background;"; }
    void applicationWillEnterForeground() override { events += "foreground;"; }
    Ptr<ProbeLayer> layer;
    std::string events;
};

class HeadlessPlatformTest : public enginetest::EngineTest {};

TEST_F(HeadlessPlatformTest, TimeInputAndFramesGoThroughTheView) {
    HeadlessPlatform* platform = gltest::platform();
    ASSERT_NE(platform, nullptr);
    ProbeApp app;
    ASSERT_TRUE(platform->start(app));
    // The frame is 80 x 128 pixels: a tenth of the design space on each axis.
    EXPECT_EQ(Director::instance().getView().getFrameSize(), Size(80, 128));

    const double t0 = clock_.monotonicSeconds();
    const uint64_t frames0 = Director::instance().getTotalFrames();
    platform->advance(1.0f);
    EXPECT_NEAR(clock_.monotonicSeconds() - t0, 1.0, 1e-4);
    EXPECT_EQ(Director::instance().getTotalFrames() - frames0, 60u);

    platform->touchDownDesign({400, 320});
    EXPECT_NEAR(app.layer->began.x, 400, 0.01);
    EXPECT_NEAR(app.layer->began.y, 320, 0.01);
    EXPECT_NEAR(app.layer->beganInView.x, 40, 0.01); // view pixels, origin top left
    EXPECT_NEAR(app.layer->beganInView.y, 96, 0.01);
    platform->touchUp({20, 32}); // view pixels straight from the "OS"
    EXPECT_NEAR(app.layer->ended.x, 200, 0.01);
    EXPECT_NEAR(app.layer->ended.y, 960, 0.01);

    platform->backKey();
    platform->accelerate(0.25, 0, -1);
    platform->enterBackground();
    platform->enterForeground();
    EXPECT_EQ(app.layer->backKeys, 1);
    EXPECT_DOUBLE_EQ(app.layer->tiltX, 0.25);
    EXPECT_EQ(app.events, "background;foreground;");

    platform->step();
    Image frame = platform->readFrame();
    ASSERT_EQ(frame.width, 80);
    ASSERT_EQ(frame.height, 128);
    EXPECT_TRUE(gltest::near(frame.pixel(0, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(gltest::near(frame.pixel(79, 127), {0, 0, 255, 255}));
}

} // namespace
