// SPDX-License-Identifier: MIT
// Every screen built so far, booted headless on the generated resources, loads every picture it
// asks for: the log has no "cannot load picture" line.
#include "Album/AlbumScreen.h"
#include "Controls/ItemScrollView.h"
#include "GameState.h"
#include "Hall/AddCoinScreen.h"
#include "Hall/FinishScreen.h"
#include "Hall/HallScreen.h"
#include "Hall/HallSelectionScreen.h"
#include "MiniGame/MGMatchCardScreen.h"
#include "MiniGame/MiniGamePauseScreen.h"
#include "MiniGame/MiniGameScreen.h"
#include "MiniGame/MiniGameTipScreen.h"
#include "Stations/WaxSalonScreen.h"
#include "engine/Director.h"
#include "support/GameHarness.h"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> missingPictures(GameHarness& h) {
    std::vector<std::string> missing;
    for (const std::string& line : h.log().lines())
        if (line.find("cannot load picture") != std::string::npos) missing.push_back(line);
    return missing;
}

// With SALON_SCREENSHOT_DIR set, each booted screen also leaves its picture there, for review.
// The harness for a booted screen: full size when its picture is kept for review.
GameHarness::Options bootOptions() {
    const char* dir = std::getenv("SALON_SCREENSHOT_DIR");
    return dir && *dir ? GameHarness::fullFrame() : GameHarness::Options{};
}

void keepScreenshot(GameHarness& h, const std::string& name) {
    const char* dir = std::getenv("SALON_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    std::string file;
    for (char ch : name)
        file += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    std::string error;
    if (!h.frame().savePng(std::string(dir) + "/" + file + ".png", &error)) ADD_FAILURE() << error;
}

struct ScreenCase {
    const char* name;
    std::function<Ptr<Scene>()> scene;
    int experience = 0;
    bool reportingRound = false;
};

} // namespace

TEST(ScreensBoot, NoScreenMissesAPicture) {
    const ScreenCase cases[] = {
        {"title", [] { return Ptr<Scene>(); }},
        {"hall selection", [] { return HallSelectionScreen::scene(); }},
        {"salon hall, level 1", [] { return HallScreen::scene(1); }, 0},
        {"salon hall 4, level 6", [] { return HallScreen::scene(4); }, 25},
        {"finish", [] { return FinishScreen::scene("no-such-saved-picture.png"); }},
        {"coin earning", [] { return AddCoinScreen::scene(); }},
        {"wax station", [] { return WaxSalonScreen::scene(); }},
        {"mini-game picker, practice", [] { return MiniGameScreen::scene(1); }},
        {"mini-game picker, unlock", [] { return MiniGameScreen::scene(2); }},
        {"memory tip", [] { return MiniGameTipScreen::scene(2); }},
        {"memory round", [] { return MGMatchCardScreen::scene(); }},
        {"memory round, reporting", [] { return MGMatchCardScreen::scene(); }, 0, true},
        {"pause", [] { return MiniGamePauseScreen::scene(); }},
        {"album", [] { return AlbumScreen::scene(); }},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(bootOptions());
        ASSERT_TRUE(h.started()) << h.error();
        h.advance(1.0);
        g_nExperience = c.experience;
        g_isGameForUnlock = c.reportingRound;
        if (Ptr<Scene> scene = c.scene()) {
            Director::instance().pushScene(scene);
            h.advance(6.0); // past entrances, hints and a countdown
        }
        keepScreenshot(h, c.name);
        std::vector<std::string> missing = missingPictures(h);
        // The finish screen is given a saved picture that does not exist: that one line is expected.
        std::erase_if(missing, [](const std::string& line) {
            return line.find("no-such-saved-picture") != std::string::npos;
        });
        EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
    }
}

// The tip screen of every mini-game, one after another over the picker.
TEST(ScreensBoot, EveryTipScreenFindsItsPictures) {
    GameHarness h(bootOptions());
    ASSERT_TRUE(h.started()) << h.error();
    h.advance(1.0);
    Director::instance().pushScene(MiniGameScreen::scene(1));
    h.advance(1.0);
    for (int number = 1; number <= 8; ++number) {
        Director::instance().pushScene(MiniGameTipScreen::scene(number));
        h.advance(1.0);
        Director::instance().popScene();
        h.advance(0.5);
    }
    std::vector<std::string> missing = missingPictures(h);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

// The item strip of every category these stations use: its icons, locks, coins and dots.
TEST(ScreensBoot, StripsOfTheWaxAndFurnishingCategoriesLoadEveryIcon) {
    GameHarness h(bootOptions());
    ASSERT_TRUE(h.started()) << h.error();
    Ptr<ItemScrollView> strip = ItemScrollView::create();
    ASSERT_TRUE(strip);
    for (int category : {11, 12, 13, 14, 37, 38, 39}) {
        strip->init(category, NSPM_MODE_NORMAL, [](MenuItem*) {});
        h.frames(1);
    }
    std::vector<std::string> missing = missingPictures(h);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}
