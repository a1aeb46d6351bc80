// SPDX-License-Identifier: MIT
// What the director puts on the screen: a fade through black, frame by frame, and a clipped
// scroll view.
#include "EngineTestSupport.h"
#include "GLTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

class ScreenDrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform = gltest::platform();
        ASSERT_NE(platform, nullptr);
        view().setFrameSize(float(platform->getFrameWidth()), float(platform->getFrameHeight()));
    }
    static Ptr<Scene> filled(Color4B colour) {
        Ptr<Scene> s = Scene::create();
        s->addChild(LayerColor::create(colour));
        return s;
    }
    Color4B centre() {
        Image frame = platform->readFrame();
        return frame.pixel(frame.width / 2, frame.height / 2);
    }
    HeadlessPlatform* platform = nullptr;
};

TEST_F(ScreenDrawTest, OldSceneFadesToBlackThenTheNewOneComesOutOfIt) {
    Director& director = Director::instance();
    director.runWithScene(filled({255, 255, 255, 255}));
    platform->step();
    EXPECT_TRUE(gltest::near(centre(), {255, 255, 255, 255}));

    Ptr<Scene> red = filled({255, 0, 0, 255});
    director.replaceScene(TransitionFade::create(0.5f, red));
    struct Frame {
        int frame;
        Color4B expected;
    };
    // At frame k the fade is k/30 through: black covers 2t in the first half, 2(1 - t) after.
    const Frame frames[] = {
        {8, {119, 119, 119, 255}}, // the old scene, 53 % covered
        {15, {0, 0, 0, 255}},      // half way: all black
        {23, {136, 0, 0, 255}},    // the new scene, 47 % covered
        {30, {255, 0, 0, 255}},    // done
    };
    int at = 0;
    for (const Frame& f : frames) {
        while (at < f.frame) {
            platform->step();
            ++at;
        }
        SCOPED_TRACE(f.frame);
        const Color4B c = centre();
        EXPECT_NEAR(c.r, f.expected.r, 6);
        EXPECT_NEAR(c.g, f.expected.g, 6);
        EXPECT_NEAR(c.b, f.expected.b, 6);
    }
    platform->step();
    EXPECT_EQ(director.getRunningScene(), red.get());
    EXPECT_TRUE(gltest::near(centre(), {255, 0, 0, 255}));
}

TEST_F(ScreenDrawTest, AScrollViewShowsItsContentOnlyInsideItsWindow) {
    Ptr<Scene> scene = filled({0, 0, 255, 255});
    Ptr<ScrollView> scroll = ScrollView::create(Size(400, 640));
    scroll->setPosition(200, 320); // the middle quarter of the screen
    scroll->setContainerSize(Size(800, 1280));
    scroll->getContainer()->addChild(LayerColor::create({0, 255, 0, 255}, 4000, 4000));
    scene->addChild(scroll);
    Director::instance().runWithScene(scene);
    platform->step();
    Image frame = platform->readFrame(); // 80 x 128, top row first
    auto at = [&](int x, int yFromBottom) { return frame.pixel(x, frame.height - 1 - yFromBottom); };
    EXPECT_TRUE(gltest::near(at(40, 64), {0, 255, 0, 255})); // inside the window
    EXPECT_TRUE(gltest::near(at(21, 33), {0, 255, 0, 255}));
    EXPECT_TRUE(gltest::near(at(18, 64), {0, 0, 255, 255}));  // left of it
    EXPECT_TRUE(gltest::near(at(40, 100), {0, 0, 255, 255})); // above it
    EXPECT_TRUE(gltest::near(at(62, 30), {0, 0, 255, 255}));  // right of it and below
}

} // namespace
