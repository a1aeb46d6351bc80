// SPDX-License-Identifier: MIT
// Start-up of the application object and its background and foreground hooks.
#include "SalonApp.h"

#include "StartScreen.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "support/GameHarness.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// The value reaches snprintf as a double and %f prints six decimals, so 480 under "Screen Size:%f"
// becomes "Screen Size:480.000000". Text beyond 127 characters would be cut off to leave room for
// the terminator.
std::string formatted(const char* format, float value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

TEST(SalonAppResolution, FrameHeightChoosesTheDiagnosticLine) {
    struct Case {
        float height;
        const char* format;
        float ratio;
    };
    // Heights come in pairs on either side of each band edge. Where the ratio is not 1, it is a
    // band's fixed height over the frame's: 320 gives 480/320 = 1.5, and 719 gives 540/719.
    // Exactly 800 is a band of its own between NOTE and Nexus, with ratio 1.
    const Case cases[] = {
        {319, "Resolution Scale OF S Advance=%f", 1.0f},
        {320, "Resolution Scale OF Default =%f", 1.5f},
        {480, "Resolution Scale OF Default =%f", 1.0f},
        {481, "Resolution Scale OF S Advance=%f", 1.0f},
        {539, "Resolution Scale OF S Advance=%f", 1.0f},
        {540, "Resolution Scale OF Karboon=%f", 1.0f},
        {719, "Resolution Scale OF Karboon=%f", 540.0f / 719.0f},
        {720, "Resolution Scale OF NOTE=%f", 1.0f},
        {799, "Resolution Scale OF NOTE=%f", 720.0f / 799.0f},
        {800, "Resolution Scale OF S Advance=%f", 1.0f},
        {801, "Resolution Scale OF Nexus=%f", 1080.0f / 801.0f},
        {1280, "Resolution Scale OF Nexus=%f", 1080.0f / 1280.0f},
    };
    for (const Case& c : cases) {
        SalonApp::ResolutionReport r = SalonApp::resolutionReport(c.height);
        // The format is a C string, so the text is compared rather than the pointers.
        EXPECT_STREQ(r.format, c.format) << "height " << c.height;
        EXPECT_FLOAT_EQ(r.ratio, c.ratio) << "height " << c.height;
    }
}

TEST(SalonAppStartUp, LogsTheFrameAndStretchesTheDesignSpaceOntoIt) {
    struct Case {
        int width, height;
        std::string resolutionLine;
    };
    // Only the height picks the line: 960 falls in the Nexus band, and 1080/960 = 1.125.
    const Case cases[] = {
        {480, 800, "Resolution Scale OF S Advance=1.000000"},
        {540, 960, "Resolution Scale OF Nexus=1.125000"},
        {320, 480, "Resolution Scale OF Default =1.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each size gets its own harness, destroyed at the end of the pass before the next one
        // starts.
        GameHarness game(c.width, c.height);
        ASSERT_TRUE(game.started());
        // Both halves are joined before the search, so width and height must stand next to each
        // other in one piece of the log.
        EXPECT_TRUE(game.log().contains(formatted("Screen Size:%f", float(c.width)) +
                                        formatted(" %f", float(c.height))));
        EXPECT_TRUE(game.log().contains(c.resolutionLine));
        // A second line from another band would pass the check above but fails this count.
        EXPECT_EQ(game.log().count("Resolution Scale OF"), 1);

        auto& director = engine::Director::instance();
        EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.0f);
        EXPECT_EQ(director.getVisibleSize(), engine::Size(800, 1280));
        // The axes scale separately, so proportions may change: 480x800 gives 0.6 across and 0.625
        // down.
        EXPECT_FLOAT_EQ(director.getView().getScaleX(), c.width / 800.0f);
        EXPECT_FLOAT_EQ(director.getView().getScaleY(), c.height / 1280.0f);
        // The design space's top-right corner is the frame's top-right pixel: nothing cropped.
        engine::Vec2 corner = director.getView().designToView({800, 1280});
        EXPECT_FLOAT_EQ(corner.x, float(c.width));
        // Design y grows upwards and view y downwards, so design height 1280 lands on view row 0.
        EXPECT_FLOAT_EQ(corner.y, 0.0f);
        engine::Image frame = game.frame();
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.height);
    }
}

TEST(SalonAppStartUp, RunsTheTitleAtSixtyFramesWithTheSearchPaths) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    auto& director = engine::Director::instance();
    EXPECT_EQ(game.sceneClasses(), std::vector<std::string>{"StartScreen"});
    EXPECT_NE(game.screen<StartScreen>(), nullptr);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director.isDisplayStats());
    // Vector equality also fixes the order of the paths.
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths(), (std::vector<std::string>{"fonts", "images"}));
}

TEST(SalonAppLifecycle, BackgroundStopsDrawingAndForegroundResumesOnAScreenWithNoScratch) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    auto& director = engine::Director::instance();
    game.background();
    EXPECT_FALSE(director.isAnimating());
    // Read after the background call, so this one count serves both the standstill check and the
    // growth check after the return.
    uint64_t before = director.getTotalFrames();
    game.frames(10);
    EXPECT_EQ(director.getTotalFrames(), before) << "no frames while in the background";
    game.foreground();
    EXPECT_TRUE(director.isAnimating());
    game.advance(1.0);
    EXPECT_GT(director.getTotalFrames(), before);
    EXPECT_EQ(game.sceneClasses(), std::vector<std::string>{"StartScreen"});
}
