// SPDX-License-Identifier: MIT
#include "StartScreen.h"

#include "Album/AlbumScreen.h"
#include "GameState.h"
#include "Hall/HallSelectionScreen.h"
#include "ScreenFactories.h"
#include "ScreenScene.h"
#include "SoundTable.h"
#include "engine/Director.h"
#include "engine/Textures.h"

#include <iterator>
#include <string>
#include <vector>

using namespace engine;

// Shows the title screen, whose buttons lead to the hall selection, the mini-game picker and the
// album. init builds everything at once and leaves the entrance to timed actions, with Play and
// Mini-game hidden until it has played. The speaker is tied to the sound switch in both
// directions: a tap calls setSoundOn, and a listener turns the toggle when the switch changes
// elsewhere. That listener holds this screen, so the destructor removes it.
Ptr<Scene> StartScreen::scene() {
    return sceneOf(create());
}

void StartScreen::LoadUserDefaults() {
    loadSavedProgress();
}

namespace {

// Hidden at first; shown with a short fade once the entrance has played.
ActionPtr buttonEntrance() {
    // fadeOut(0) makes the button transparent while it is still hidden; without it, show would
    // flash it at full strength before the fade-in.
    return sequence({delay(StartScreen::kButtonsAppear), fadeOut(0), show(), fadeIn(0.2f)});
}

} // namespace

void StartScreen::prefetchPictures() {
    // Every picture the first frame draws, the sound switch's and the album's buttons too: what is
    // not here decodes on the main thread.
    std::vector<std::string> names(std::begin(kPictures), std::end(kPictures));
    // These three are not in kPictures, so they are added by name.
    names.insert(names.end(), {kSoundOnPicture, kSoundOffPicture, kAlbumButtonPicture});
    engine::TextureCache::instance().prefetch(names);
}

bool StartScreen::init() {
    if (!Layer::init()) return false;
    Size visible = Director::instance().getVisibleSize();

    Ptr<Sprite> background = Sprite::create(kBackgroundPicture);
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);

    Ptr<Sprite> character = Sprite::create(kCharacterPicture);
    character->setPosition(kCharacterStart);
    addChild(character, 0);
    character->runAction(moveTo(0.5f, kCharacterEnd));
    character_ = character;

    Ptr<Sprite> title = Sprite::create(kTitlePicture);
    title->setPosition(kTitleStart);
    addChild(title, 0);
    // Waits for the character's half-second slide, drops to y 738, then bounces: 738 + 40 - 40 +
    // 30 ends at 768, which is kTitleRest.
    title->runAction(sequence({delay(0.5f), moveTo(0.1f, {262, 738}), moveBy(0.2f, {0, 40}),
                               moveBy(0.2f, {0, -40}), moveBy(0.2f, {0, 30})}));
    title_ = title;

    Ptr<MenuItemImage> play =
        MenuItemImage::create(kPlayPicture, kPlayPicture, [this](MenuItem* sender) { onBtnPlay(sender); });
    play->setPosition(kPlayPosition);
    play->setVisible(false);
    play->runAction(buttonEntrance());
    playButton_ = play;

    Ptr<MenuItemImage> miniGame = MenuItemImage::create(kMiniGamePicture, kMiniGamePicture,
                                                        [this](MenuItem* sender) { onBtnMiniGame(sender); });
    miniGame->setPosition(kMiniGamePosition);
    miniGame->setVisible(false);
    miniGame->runAction(buttonEntrance());
    miniGameButton_ = miniGame;

    Ptr<Menu> menu = Menu::createWithItems({play, miniGame});
    menu->setPosition(0, 0);
    addChild(menu, 0);

    // Index 0 shows the sound on, 1 off.
    Ptr<MenuItemToggle> sound =
        MenuItemToggle::create({MenuItemImage::create(kSoundOnPicture, kSoundOnPicture, nullptr),
                                MenuItemImage::create(kSoundOffPicture, kSoundOffPicture, nullptr)},
                               [this](MenuItem* sender) { onBtnSound(sender); });
    sound->setPosition(kSoundPosition);
    // Taken from the audio state, so a muted run opens with the speaker shown off.
    sound->setSelectedIndex(isSoundOn() ? 0 : 1);
    soundButton_ = sound;
    Ptr<Menu> soundMenu = Menu::createWithItems({sound});
    soundMenu->setPosition(0, 0);
    addChild(soundMenu, 0);
    // Set only after soundButton_, which the callback uses without a null test.
    setSoundSwitchListener([this](bool on) { soundButton_->setSelectedIndex(on ? 0 : 1); });

    Ptr<MenuItemImage> album = MenuItemImage::create(kAlbumButtonPicture, kAlbumButtonPicture,
                                                     [this](MenuItem* sender) { onBtnAlbum(sender); });
    album->setPosition(kAlbumPosition);
    albumButton_ = album;
    Ptr<Menu> albumMenu = Menu::createWithItems({album});
    albumMenu->setPosition(0, 0);
    addChild(albumMenu, 0);

    LoadUserDefaults();
    showAdBannerAtTopSide(false);
    setKeypadEnabled(true);
    return true;
}

StartScreen::~StartScreen() {
    // The listener captured `this`; left in place, the next change of the switch would reach a
    // destroyed screen.
    setSoundSwitchListener(nullptr);
}

void StartScreen::onBtnSound(MenuItem*) {
    // The toggle's index is read as the state wanted, 0 for on. setSoundOn then calls the
    // listener, which sets the same index again.
    setSoundOn(soundButton_->getSelectedIndex() == 0);
}

void StartScreen::onBtnPlay(MenuItem*) {
    Director::instance().pushScene(TransitionFade::create(0.5f, HallSelectionScreen::scene()));
}

void StartScreen::onBtnMiniGame(MenuItem*) {
    // The picker is opened for practice here, so the unlock flag is cleared before it is made.
    g_isGameForUnlock = false;
    pushMiniGamePicker();
}

void StartScreen::pushMiniGamePicker() {
    // The picker is plugged in behind makeMiniGamePickerScene.
    Ptr<Scene> picker = makeMiniGamePickerScene(MINIGAME_PICKER_PRACTICE);
    // A picker that could not be made is null, and the title simply stays.
    if (picker) Director::instance().pushScene(TransitionFade::create(0.5f, picker));
}

void StartScreen::onBtnAlbum(MenuItem*) {
    // Once a fade has been pushed this screen is no longer on top, so a quick second tap does not
    // open a second album.
    if (Director::instance().isOnTop(this))
        Director::instance().pushScene(TransitionFade::create(0.5f, AlbumScreen::scene()));
}

void StartScreen::onBackKey() {
    HostBridge::onKeyBackClicked();
}

void StartScreen::describe(Json& d) const {
    d["class"] = "StartScreen";
    // False during the entrance, while the two buttons are still hidden.
    d["buttonsShown"] = playButton_->isVisible() && miniGameButton_->isVisible();
    d["playButton"] = jsonPoint(playButton_->getPosition());
    d["miniGameButton"] = jsonPoint(miniGameButton_->getPosition());
    Json sound = jsonPoint(soundButton_->getPosition());
    sound["on"] = soundButton_->getSelectedIndex() == 0;
    d["soundButton"] = std::move(sound);
    d["albumButton"] = jsonPoint(albumButton_->getPosition());
}
