// SPDX-License-Identifier: MIT
// The title screen: loads the saved progress once per process, plays its entrance and offers
// Play (hall selection) and Mini-game (the mini-game picker in practice mode).
#pragma once

#include "HostBridge.h"
#include "ScreenDescription.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

class StartScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    static engine::Ptr<engine::Scene> scene();
    // Starts decoding the title's pictures ahead (the search paths must be set), so that the
    // first frame does not wait for them once the GL context is up.
    static void prefetchPictures();
    static engine::Ptr<StartScreen> create() { return engine::make<StartScreen>(); }
    bool init() override;

    // Reads every saved key into its global (see loadSavedProgress). Called from init only.
    static void LoadUserDefaults();

    ~StartScreen() override;

    void onBtnPlay(engine::MenuItem* sender);
    void onBtnMiniGame(engine::MenuItem* sender);
    // The speaker in the top right corner: sound and music on or off, kept in the store.
    void onBtnSound(engine::MenuItem* sender);
    // The album's button, beside the speaker: opens the album of finished looks.
    void onBtnAlbum(engine::MenuItem* sender);
    void onBackKey() override;

    void describe(Json& d) const override;
    std::string describeClass() const override { return "StartScreen"; }

    // Layout, in design coordinates.
    static constexpr engine::Vec2 kCharacterStart{1200, 585};
    static constexpr engine::Vec2 kCharacterEnd{516, 585};
    static constexpr engine::Vec2 kTitleStart{268, 1400};
    static constexpr engine::Vec2 kTitleRest{262, 768};
    static constexpr engine::Vec2 kPlayPosition{227, 373};
    static constexpr engine::Vec2 kMiniGamePosition{204, 1159};
    static constexpr float kButtonsAppear = 0.8f; // seconds after the screen is built
    // The speaker sits in the top right corner, clear of the title, the character and the two
    // buttons, in a menu of its own (a tap on it leaves Play's debounce alone).
    static constexpr engine::Vec2 kSoundPosition{730, 1210};
    // The album's button sits left of the speaker, in a menu of its own too.
    static constexpr engine::Vec2 kAlbumPosition{600, 1210};

    // The pictures the title shows. The program refuses resources without them: the first screen
    // would be black and nothing on it could be tapped.
    static constexpr const char* kBackgroundPicture = "start_background.png";
    static constexpr const char* kCharacterPicture = "start_character.png";
    static constexpr const char* kTitlePicture = "start_title.png";
    static constexpr const char* kPlayPicture = "start_btn_start.png";
    static constexpr const char* kMiniGamePicture = "start_btn_minigame.png";
    static constexpr const char* kSoundOnPicture = "start_btn_sound_on.png";
    static constexpr const char* kSoundOffPicture = "start_btn_sound_off.png";
    static constexpr const char* kAlbumButtonPicture = "album_btn_album.png";
    static constexpr const char* kPictures[] = {kBackgroundPicture, kCharacterPicture, kTitlePicture,
                                                kPlayPicture, kMiniGamePicture};

    engine::MenuItem* playButton() const { return playButton_; }
    engine::MenuItem* miniGameButton() const { return miniGameButton_; }
    engine::MenuItemToggle* soundButton() const { return soundButton_; }
    engine::MenuItem* albumButton() const { return albumButton_; }

private:
    // Opens the mini-game picker in practice mode.
    void pushMiniGamePicker();
    engine::MenuItem* playButton_ = nullptr;
    engine::MenuItem* miniGameButton_ = nullptr;
    engine::MenuItemToggle* soundButton_ = nullptr;
    engine::MenuItem* albumButton_ = nullptr;
    engine::Sprite* character_ = nullptr;
    engine::Sprite* title_ = nullptr;
};
