// What a fade through black shows on the screen, frame by frame.
#include "EngineTestSupport.h"
#include "GLTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

class TransitionDrawTest : public EngineTest {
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

TEST_F(TransitionDrawTest, OldSceneFadesToBlackThenTheNewOneComesOutOfIt) {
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

} // namespace
