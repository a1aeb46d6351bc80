// SPDX-License-Identifier: MIT
// The finish screen: the saved picture full screen, the back key ignored, Next to the hall.
#include "Hall/FinishScreen.h"

#include "GameState.h"
#include "Hall/HallScreen.h"
#include "engine/Director.h"
#include "engine/Textures.h"
#include "support/GameHarness.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Pushes the finish screen over the running scene, so the scene below stays on the stack and
// popScene() brings it back. Callers assert the returned pointer before using it.
FinishScreen* showFinish(GameHarness& h, const std::string& path) {
    Director::instance().pushScene(FinishScreen::scene(path));
    h.frames(2);
    h.lookAtNewScreen();
    return h.screen<FinishScreen>();
}

} // namespace

TEST(FinishScreen, ShowsTheSavedPictureIgnoresBackAndNextGoesToTheHall) {
    GameHarness h(GameHarness::fullFrame()); // reads the frame's pixels
    ASSERT_TRUE(h.started()) << h.error();
    // One flat opaque colour fills the whole picture, so a single pixel of the frame is enough to
    // recognise it. Red, green and blue differ (200, 30, 90), so swapped channels would fail too.
    Image look;
    look.width = 800;
    look.height = 1280;
    look.rgba.assign(size_t(800) * 1280 * 4, 0);
    for (size_t i = 0; i < look.rgba.size(); i += 4) {
        look.rgba[i] = 200;
        look.rgba[i + 1] = 30;
        look.rgba[i + 2] = 90;
        look.rgba[i + 3] = 255;
    }
    const std::string path = h.dataDir() + "/screenshot0.png";
    ASSERT_TRUE(look.savePng(path));

    g_currentHall = 2;
    // Emptied here so that the "hideAdBanner" line found below can only come from opening this
    // screen.
    h.log().clear();
    FinishScreen* finish = showFinish(h, path);
    ASSERT_TRUE(finish);
    EXPECT_TRUE(finish->hasPicture());
    EXPECT_TRUE(h.log().contains("hideAdBanner"));
    const Color4B shown = h.frame().pixel(400, 640);
    EXPECT_EQ(shown.r, 200);
    EXPECT_EQ(shown.g, 30);
    EXPECT_EQ(shown.b, 90);

    h.back();
    h.back();
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "FinishScreen"}));

    // Next takes the finish screen's place rather than stacking on it: the list still has two
    // entries, with StartScreen at the bottom.
    h.tap(740, 1100);
    h.frames(1);
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "HallScreen"}));
    ASSERT_TRUE(h.screen<HallScreen>());
    EXPECT_EQ(h.screen<HallScreen>()->getHall(), 2);
}

TEST(FinishScreen, MissingOrDamagedPictureLeavesOnlyNext) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    const std::string damaged = h.dataDir() + "/screenshot1.png";
    std::ofstream(damaged) << "not a picture";
    // A file that does not exist, a file that holds text, and an empty path must all end the same
    // way.
    for (const std::string& path : {h.dataDir() + "/screenshot2.png", damaged, std::string()}) {
        SCOPED_TRACE("'" + path + "'");
        h.log().clear();
        FinishScreen* finish = showFinish(h, path);
        ASSERT_TRUE(finish);
        EXPECT_FALSE(finish->hasPicture());
        EXPECT_TRUE(h.log().contains("FinishScreen: cannot show the saved picture"));
        // The fallback is true, so a description without this key fails as well.
        EXPECT_FALSE(h.describe().value("pictureShown", true));
        Director::instance().popScene();
        h.frames(1);
    }
    g_currentHall = 1;
    FinishScreen* finish = showFinish(h, "");
    ASSERT_TRUE(finish);
    h.tap(740, 1100);
    h.frames(1);
    EXPECT_TRUE(h.screen<HallScreen>());
}
