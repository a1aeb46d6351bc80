// SPDX-License-Identifier: MIT
// The player's sound switch: the title's speaker, the stored "SOUND" and "MUSIC" keys, the
// window's M key, and what the journal shows of it.
#include "SoundTable.h"
#include "StartScreen.h"
#include "engine/Audio.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using engine::Audio;

namespace {

GameHarness::Options storing(std::optional<bool> sound, std::optional<bool> music) {
    GameHarness::Options options;
    options.presetStore = [sound, music](engine::SettingsStore& store) {
        if (sound) store.setBool(KEY_SOUND, *sound);
        if (music) store.setBool(KEY_MUSIC, *music);
    };
    return options;
}

} // namespace

TEST(SoundSwitch, StoredKeysDecideWhatIsHeardAndAStoreWithoutThemIsOn) {
    struct Case {
        std::optional<bool> sound, music;
        bool effects, musicOn, speakerOn;
    } cases[] = {
        {std::nullopt, std::nullopt, true, true, true},
        {false, std::nullopt, false, true, true},
        {std::nullopt, false, true, false, true},
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SOUND " << (c.sound ? int(*c.sound) : -1) << " MUSIC "
                                        << (c.music ? int(*c.music) : -1));
        GameHarness game(storing(c.sound, c.music));
        ASSERT_TRUE(game.started());
        EXPECT_EQ(Audio::instance().effectsOn(), c.effects);
        EXPECT_EQ(Audio::instance().musicOn(), c.musicOn);
        EXPECT_EQ(game.state()["music"], c.musicOn ? Json("music_halls") : Json(nullptr));
        EXPECT_EQ(game.describe()["soundButton"]["on"], c.speakerOn);
    }
}

TEST(SoundSwitch, TheSpeakerStoresTheChoiceAndLeavesPlayFreeToTap) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    game.advance(1.0);
    auto* title = game.screen<StartScreen>();
    ASSERT_NE(title, nullptr);
    Audio::instance().takeJournal();

    game.tap(StartScreen::kSoundPosition.x, StartScreen::kSoundPosition.y);
    EXPECT_FALSE(game.store().getBool(KEY_SOUND, true));
    EXPECT_FALSE(game.store().getBool(KEY_MUSIC, true));
    EXPECT_EQ(title->soundButton()->getSelectedIndex(), 1u);
    // The speaker's own tap is heard as the sound goes off; nothing after it.
    EXPECT_EQ(Audio::instance().takeJournal().sounds, std::vector<std::string>{"tap"});

    // Its menu is not Play's: Play takes a tap at once.
    game.tap(StartScreen::kPlayPosition.x, StartScreen::kPlayPosition.y);
    game.advance(1.0);
    EXPECT_EQ(game.sceneClasses().back(), "HallSelectionScreen");
    EXPECT_TRUE(Audio::instance().takeJournal().sounds.empty());
}

TEST(SoundSwitch, TheMKeyFlipsTheSwitchAndTheSpeakerFollows) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    auto* title = game.screen<StartScreen>();
    ASSERT_NE(title, nullptr);
    game.app().applicationToggleSound();
    EXPECT_FALSE(isSoundOn());
    EXPECT_EQ(title->soundButton()->getSelectedIndex(), 1u);
    Audio::instance().takeJournal();
    game.app().applicationToggleSound();
    EXPECT_TRUE(isSoundOn());
    EXPECT_EQ(title->soundButton()->getSelectedIndex(), 0u);
    // The halls' music comes back with the sound.
    EXPECT_EQ(Audio::instance().takeJournal().music, "music_halls");
    EXPECT_TRUE(game.store().getBool(KEY_SOUND, false));
}
