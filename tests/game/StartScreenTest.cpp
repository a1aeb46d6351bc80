// SPDX-License-Identifier: MIT
// The title screen: its entrance, its two buttons, the back key, and the loading of saved
// progress.
#include "StartScreen.h"

#include "GameState.h"
#include "engine/Application.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

engine::Vec2 playAt() {
    return StartScreen::kPlayPosition;
}
engine::Vec2 miniGameAt() {
    return StartScreen::kMiniGamePosition;
}

} // namespace

// The clock is stepped to either side of each deadline: 0.75 s falls just short of the buttons'
// 0.8 s, 1.05 s is past their fade, and 1.55 s is past the title's bounce. The steps add up, so
// changing one advance() shifts the checks after it.
TEST(StartScreen, EntranceMovesTheCharacterAndTitleAndShowsTheButtonsAt0_8s) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    StartScreen* title = game.screen<StartScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(game.log().contains("host: showAdBannerAtTopSide(false)"));
    EXPECT_FALSE(title->playButton()->isVisible());
    EXPECT_FALSE(title->miniGameButton()->isVisible());
    EXPECT_EQ(title->playButton()->getPosition(), playAt());
    EXPECT_EQ(title->miniGameButton()->getPosition(), miniGameAt());

    game.advance(0.75);
    EXPECT_FALSE(title->playButton()->isVisible()) << "hidden until 0.8 s";
    // value() returns its second argument when the key is absent, so passing the opposite of the
    // expected answer makes a missing buttonsShown fail the test.
    EXPECT_FALSE(game.describe().value("buttonsShown", true));

    game.advance(0.3); // 1.05 s and more: shown and fully faded in
    EXPECT_TRUE(title->playButton()->isVisible());
    EXPECT_TRUE(title->miniGameButton()->isVisible());
    EXPECT_EQ(title->playButton()->getOpacity(), 255);
    EXPECT_TRUE(game.describe().value("buttonsShown", false));

    game.advance(0.5); // past the title's 1.2 s bounce
    engine::Node* character = nullptr;
    engine::Node* titleSprite = nullptr;
    // The two sprites are recognised by their resting places, so this loop has to run after both
    // moves have ended. A sprite still on its way matches neither position and leaves its pointer
    // null.
    for (const auto& child : title->getChildren()) {
        if (child->getPosition() == StartScreen::kCharacterEnd) character = child;
        if (child->getPosition() == StartScreen::kTitleRest) titleSprite = child;
    }
    EXPECT_NE(character, nullptr) << "character rests at (516, 585)";
    EXPECT_NE(titleSprite, nullptr) << "title rests at (262, 768)";
}

TEST(StartScreen, ButtonsCannotBePressedBeforeTheyAreShown) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    // The flag is a probe: a Mini-game press clears it, as the next test shows, so it stays true
    // if the tap at 0.5 s reached nothing. A press on Play would show up as a Transition on the
    // scene stack instead.
    g_isGameForUnlock = true;
    game.advance(0.5);
    game.tap(miniGameAt().x, miniGameAt().y);
    game.tap(playAt().x, playAt().y);
    EXPECT_TRUE(g_isGameForUnlock) << "the hidden Mini-game button took the tap";
    EXPECT_EQ(game.sceneClasses(), std::vector<std::string>{"StartScreen"});
}

TEST(StartScreen, MiniGameClearsAnEarlierUnlockRequest) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    g_isGameForUnlock = true;
    game.advance(1.0);
    game.tap(miniGameAt().x, miniGameAt().y);
    EXPECT_FALSE(g_isGameForUnlock);
}

TEST(StartScreen, BackKeyGoesToTheHostWhichEndsTheDesktopProgram) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    game.back();
    EXPECT_TRUE(game.log().contains("host: onKeyBackClicked() - quit"));
    // Quitting sets a flag and does not end the process here, so the scene stack can still be
    // checked afterwards.
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_EQ(game.sceneClasses(), std::vector<std::string>{"StartScreen"})
        << "the screen itself does nothing";
}

TEST(StartScreen, LoadsSavedProgressAtStartUp) {
    GameHarness::Options options;
    // The store is filled through the options because progress is read while the harness starts;
    // values set after construction would come too late for the checks below.
    options.presetStore = [](engine::SettingsStore& s) {
        s.setInt("COIN", 12);
        s.setInt("EXPERIENCE", 7);
        s.setBool("OPENEDHALL1", true);
        s.setBool("OPENEDITEM112", true);
        s.setInt("HALLCHAIR", 999); // a damaged store: the game still starts
    };
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    EXPECT_EQ(g_nCoin, 12);
    EXPECT_EQ(g_nExperience, 7);
    EXPECT_TRUE(g_openedHall[1]);
    // The key's digits are the category followed by the slot. With three slots to a category,
    // category 11 and slot 2 give index 11 * 3 + 2 = 35.
    EXPECT_TRUE(g_opendItems[35]);
    // The stored 999 is replaced by 1, the same number a fresh store gives, and the rejected value
    // is logged.
    EXPECT_EQ(g_hallChair, 1);
    EXPECT_TRUE(game.log().contains("settings: HALLCHAIR=999"));
    EXPECT_EQ(game.state()["globals"]["g_nCoin"], 12);
}

TEST(StartScreen, PlayFadesIntoHallSelectionAndComingBackReloadsNothing) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    game.advance(1.0);
    game.tap(playAt().x, playAt().y);
    // The title stays at the bottom of the stack during and after the fade, which is what lets the
    // back key return to it below.
    EXPECT_EQ(game.sceneClasses(), (std::vector<std::string>{"StartScreen", "Transition"}));
    game.advance(0.6);
    EXPECT_EQ(game.sceneClasses(), (std::vector<std::string>{"StartScreen", "HallSelectionScreen"}));

    g_nCoin = 42; // as if earned since start-up; the store still says 0
    game.back();  // hall selection's back key pops to the title
    game.advance(0.5);
    ASSERT_NE(game.screen<StartScreen>(), nullptr);
    EXPECT_EQ(g_nCoin, 42) << "the title loads saved progress only once per process";
}

TEST(StartScreen, ADamagedFurnitureNumberStillLetsThePlayerIntoTheHall) {
    GameHarness::Options options;
    options.presetStore = [](engine::SettingsStore& s) { s.setInt("HALLCHAIR", 999); };
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    game.advance(1.0);
    game.tap(playAt().x, playAt().y);
    game.advance(1.0);
    game.tap(198, 880); // hall 1
    game.advance(1.0);
    game.tap(750, 1200); // Next
    game.advance(1.0);
    // The hall has taken the place of the hall selection, with the title still beneath it.
    EXPECT_EQ(game.sceneClasses(), (std::vector<std::string>{"StartScreen", "HallScreen"}));
    EXPECT_TRUE(game.log().contains("settings: HALLCHAIR=999"));
    EXPECT_FALSE(game.log().contains("hall_sofa999")) << "no picture is asked for that cannot exist";
    EXPECT_EQ(g_hallChair, 1);
}
