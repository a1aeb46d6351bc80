// SPDX-License-Identifier: MIT
#include "SoundTable.h"

#include "MiniGame/MGRoundScreen.h"
#include "ScreenDescription.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "engine/Settings.h"

#include <algorithm>
#include <memory>

namespace {

// Strokes sit a little under the one-shot effects: they last as long as the finger does.
constexpr float kStrokeVolume = 0.7f;
constexpr float kMusicVolume = 0.8f;
// Coin chimes of a pay follow each other this far apart, then the level-up.
constexpr float kCoinChimeSpacing = 0.11f;
constexpr float kMusicCrossfade = 1.2f;

// soundRow uses the cue as an index into this table, so the rows must stand in SOUND_CUE order. A
// row that names no kind or volume is a one-shot effect at volume 1.
constexpr SoundRow kRows[] = {
    {.cue = CUE_MENU_TAP, .sound = "tap"},
    {.cue = CUE_ITEM_PICK, .sound = "pick"},
    {.cue = CUE_ITEM_REFUSED, .sound = "refuse"},
    {.cue = CUE_STROKE_BRUSH, .sound = "stroke_brush", .kind = SOUND_LOOP, .volume = kStrokeVolume},
    {.cue = CUE_STROKE_POLISH, .sound = "stroke_polish", .kind = SOUND_LOOP, .volume = kStrokeVolume},
    {.cue = CUE_STROKE_SCRAPE, .sound = "stroke_scrape", .kind = SOUND_LOOP, .volume = kStrokeVolume},
    {.cue = CUE_STROKE_SPRAY, .sound = "stroke_spray", .kind = SOUND_LOOP, .volume = kStrokeVolume},
    {.cue = CUE_STROKE_TOWEL, .sound = "stroke_towel", .kind = SOUND_LOOP, .volume = kStrokeVolume},
    {.cue = CUE_STROKE_PLUCK, .sound = "stroke_pluck", .kind = SOUND_LOOP, .volume = kStrokeVolume},
    {.cue = CUE_STROKE_CURLER, .sound = "stroke_curler", .kind = SOUND_LOOP, .volume = kStrokeVolume},
    {.cue = CUE_STROKE_TAPE, .sound = "stroke_tape", .kind = SOUND_LOOP, .volume = kStrokeVolume},
    {.cue = CUE_WAX_RIP, .sound = "wax_rip"},
    {.cue = CUE_PAY_COIN, .sound = "coin"},
    {.cue = CUE_LEVEL_UP, .sound = "level_up"},
    {.cue = CUE_UNLOCK_WON, .sound = "unlock"},
    {.cue = CUE_FURNISHING_PLACED, .sound = "place"},
    {.cue = CUE_FLAP, .sound = "flap"},
    {.cue = CUE_JUMP_BOUNCE, .sound = "bounce"},
    {.cue = CUE_ITEM_CAUGHT, .sound = "catch"},
    {.cue = CUE_LIGHTNING, .sound = "lightning"},
    {.cue = CUE_BRICK_HIT, .sound = "brick"},
    {.cue = CUE_POWER_UP, .sound = "power_up"},
    {.cue = CUE_ROCKET, .sound = "rocket"},
    {.cue = CUE_FISH_CAUGHT, .sound = "fish"},
    {.cue = CUE_CARD_FLIP, .sound = "card_flip"},
    {.cue = CUE_CARD_MATCH, .sound = "card_match"},
    {.cue = CUE_THROW_RIGHT, .sound = "throw_right"},
    {.cue = CUE_THROW_WRONG, .sound = "throw_wrong"},
    {.cue = CUE_ODD_FOUND, .sound = "odd_found"},
    {.cue = CUE_TUBE_POP, .sound = "pop"},
    {.cue = CUE_BOMB, .sound = "bomb"},
    {.cue = CUE_COUNTDOWN, .sound = "countdown"},
    {.cue = CUE_ROUND_WON, .sound = "win"},
    {.cue = CUE_ROUND_LOST, .sound = "lose"},
    {.cue = CUE_MUSIC_HALLS, .sound = "music_halls", .kind = SOUND_MUSIC, .volume = kMusicVolume},
    {.cue = CUE_MUSIC_STATIONS, .sound = "music_stations", .kind = SOUND_MUSIC, .volume = kMusicVolume},
    {.cue = CUE_MUSIC_GAMES, .sound = "music_games", .kind = SOUND_MUSIC, .volume = kMusicVolume},
};
// Stops the build when a cue is added without its row. It compares counts only, so the order of
// the rows has to be kept by hand.
static_assert(std::size(kRows) == CUE_COUNT, "one row per cue");

// Tool numbers as each station numbers its tools (WaxSalonScreen::TOOL_SOAP is 0, and so on).
// The nail station's paint is heard from its nail pane, which paints it (CUE_STROKE_POLISH).
constexpr StrokeRow kStrokeRows[] = {
    {"WaxSalonScreen", 0, CUE_STROKE_BRUSH},  // soap
    {"WaxSalonScreen", 1, CUE_STROKE_SCRAPE}, // knife
    {"WaxSalonScreen", 2, CUE_STROKE_BRUSH},  // shampoo
    {"WaxSalonScreen", 3, CUE_STROKE_TAPE},   // tape
    {"EyelashScreen", 0, CUE_STROKE_PLUCK},   // tweezers
    {"EyelashScreen", 1, CUE_STROKE_CURLER},  // curler
    {"EyelashScreen", 2, CUE_STROKE_BRUSH},   // mascara
    {"EyelashScreen", 3, CUE_STROKE_BRUSH},   // eyeliner
    {"EyelashScreen", 4, CUE_STROKE_BRUSH},   // eyeshadow
    {"SpaScreen", 0, CUE_STROKE_BRUSH},       // the mask from the bowl
    {"SpaScreen", 1, CUE_STROKE_TOWEL},       // towel
    {"SpaScreen", 2, CUE_STROKE_SPRAY},       // spot remover
    {"SpaScreen", 3, CUE_STROKE_PLUCK},       // nose strip
    {"LipstickScreen", 0, CUE_STROKE_TOWEL},  // paper
    {"LipstickScreen", 1, CUE_STROKE_TAPE},   // tape
    {"LipstickScreen", 2, CUE_STROKE_SPRAY},  // spot remover
    {"LipstickScreen", 3, CUE_STROKE_BRUSH},  // lipstick
    {"HairColorScreen", 1, CUE_STROKE_SPRAY}, // colour
};

// Only screens that are neither a mini-game round nor a station need a row; musicOfScene finds the
// music of those two by other means.
constexpr MusicRow kMusicRows[] = {
    {"StartScreen", CUE_MUSIC_HALLS},       {"HallSelectionScreen", CUE_MUSIC_HALLS},
    {"HallScreen", CUE_MUSIC_HALLS},        {"HallUpdateScreen", CUE_MUSIC_HALLS},
    {"FinishScreen", CUE_MUSIC_HALLS},      {"MiniGameScreen", CUE_MUSIC_GAMES},
    {"MiniGameTipScreen", CUE_MUSIC_GAMES}, {"MiniGamePauseScreen", CUE_MUSIC_GAMES},
    {"AddCoinScreen", CUE_MUSIC_GAMES},
};

// Held in memory only and never written to the store, so the player's stored choice outlives a
// muted run.
bool g_mutedForThisRun = false;
std::function<void(bool)> g_switchListener;

// Both switches reach the audio module through here, so a muted run wins over whatever is asked
// for: effects on while muted still arrives as off.
void applySwitches(bool effects, bool music) {
    engine::Audio& audio = engine::Audio::instance();
    audio.setEffectsOn(effects && !g_mutedForThisRun);
    audio.setMusicOn(music && !g_mutedForThisRun);
}

} // namespace

std::span<const SoundRow> soundRows() {
    return kRows;
}

const SoundRow& soundRow(SOUND_CUE cue) {
    // A value outside the table, CUE_COUNT included, falls back to the menu tap's row, so the
    // reference returned is always a real row. Callers for whom CUE_COUNT means "nothing" must
    // test for it first.
    return kRows[cue >= 0 && cue < CUE_COUNT ? cue : CUE_MENU_TAP];
}

// The row's kind decides what happens, so callers need not know whether a cue is an effect or
// music. The delay applies to effects only; music starts its crossfade at once.
void playCue(SOUND_CUE cue, float delaySeconds) {
    const SoundRow& row = soundRow(cue);
    engine::Audio& audio = engine::Audio::instance();
    switch (row.kind) {
    case SOUND_EFFECT:
        audio.playEffect(row.sound, row.volume, delaySeconds);
        break;
    case SOUND_LOOP:
        // A loop played as a cue would never end: it is started by a StrokeSound only.
        engine::log("Sound: \"%s\" is a stroke's loop; a StrokeSound plays it", row.sound);
        break;
    case SOUND_MUSIC:
        audio.setMusicVolume(row.volume);
        audio.playMusic(row.sound, kMusicCrossfade);
        break;
    }
}

// Three coins and a new level chime at 0, 0.11 and 0.22 seconds, with the level-up at 0.33, one
// spacing after the last coin.
void playPayCues(int coinsGained, bool levelRose) {
    for (int i = 0; i < coinsGained; ++i)
        playCue(CUE_PAY_COIN, float(i) * kCoinChimeSpacing);
    // A count of zero or below plays no chime, and the max keeps the delay from going negative:
    // the level-up then sounds at once.
    if (levelRose) playCue(CUE_LEVEL_UP, float(std::max(coinsGained, 0)) * kCoinChimeSpacing);
}

void StrokeSound::start(SOUND_CUE cue) {
    // loop_ has room for one id. Starting over it without stopping would lose the old id, and that
    // loop could no longer be stopped from here.
    stop();
    // strokeOf gives CUE_COUNT for a silent tool. This has to be tested before soundRow, which
    // would answer with the menu tap's row and set that sound looping.
    if (cue == CUE_COUNT) return;
    const SoundRow& row = soundRow(cue);
    loop_ = engine::Audio::instance().startLoop(row.sound, row.volume);
}

void StrokeSound::stop() {
    // Zero means no loop is held, so stop can be called again at any time, as start and the
    // destructor do.
    if (!loop_) return;
    engine::Audio::instance().stopLoop(loop_);
    loop_ = 0;
}

std::span<const StrokeRow> strokeRows() {
    return kStrokeRows;
}

// Tool numbers mean something only within their class, so both must match: tool 2 is a spray for
// SpaScreen but a brush for EyelashScreen. HairColorScreen's tool 0 has no row and gives
// CUE_COUNT.
SOUND_CUE strokeOf(std::string_view stationClass, int tool) {
    for (const StrokeRow& row : kStrokeRows)
        if (row.tool == tool && stationClass == row.stationClass) return row.stroke;
    return CUE_COUNT;
}

std::span<const MusicRow> musicRows() {
    return kMusicRows;
}

// Asks from the general to the particular: first the round's base class, then the table by class
// name, then the station registry. A screen that none of them knows gives CUE_COUNT.
SOUND_CUE musicOfScene(const engine::Scene* scene) {
    engine::Node* screen = screenOfScene(scene);
    if (!screen) return CUE_COUNT;
    // The cast matches every class derived from MGRoundScreen, so a new mini-game gets its music
    // without a row.
    if (dynamic_cast<MGRoundScreen*>(screen)) return CUE_MUSIC_GAMES;
    std::string className = sceneClassName(scene);
    for (const MusicRow& row : kMusicRows)
        if (className == row.screenClass) return row.music;
    if (const StationRow* station = stationRowOfClass(className))
        return station->number == STATION_HALL_FURNISHING ? CUE_MUSIC_HALLS : CUE_MUSIC_STATIONS;
    return CUE_COUNT;
}

void followSceneMusic() {
    // The top of the stack changes at once with a push, pop or replace, so the music turns as
    // the fade into the new screen begins. Only a change of top is looked into.
    auto last = std::make_shared<const engine::Scene*>(nullptr);
    // The callback runs long after this function has returned, so it shares ownership of `last`,
    // which carries the top scene from one frame to the next.
    engine::Director::instance().getScheduler().scheduleGlobal(
        [last](float) {
            const auto& stack = engine::Director::instance().getSceneStack();
            const engine::Scene* top = stack.empty() ? nullptr : stack.back().get();
            if (top == *last) return;
            *last = top;
            SOUND_CUE music = musicOfScene(top);
            // CUE_COUNT leaves the current music playing. Handed on to playCue, it would sound the
            // menu tap instead.
            if (music != CUE_COUNT) playCue(music);
        },
        "SoundTable.music");
}

void applySoundSettings() {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // A key that was never stored counts as on, so a first start has both effects and music.
    applySwitches(store.getBool(KEY_SOUND, true), store.getBool(KEY_MUSIC, true));
}

void setMutedForThisRun(bool muted) {
    // The flag is set before the settings are read again, because applySwitches looks at it.
    // Unmuting this way brings back the stored choice.
    g_mutedForThisRun = muted;
    applySoundSettings();
}

// Asks the audio module, not the store, so the speaker shows what can be heard now. One of the two
// switches being on is enough.
bool isSoundOn() {
    const engine::Audio& audio = engine::Audio::instance();
    return audio.effectsOn() || audio.musicOn();
}

void setSoundOn(bool on) {
    // The player's choice ends a muted run's silence.
    g_mutedForThisRun = false;
    engine::SettingsStore& store = engine::SettingsStore::instance();
    {
        engine::SettingsStore::Batch both(store);
        store.setBool(KEY_SOUND, on);
        store.setBool(KEY_MUSIC, on);
    }
    // With the mute cleared above, `on` reaches the audio module unchanged.
    applySwitches(on, on);
    engine::log("Sound: %s", on ? "on" : "off");
    // Called last, when the store and the audio module already hold the new state, so a listener
    // that asks isSoundOn gets the same answer.
    if (g_switchListener) g_switchListener(on);
}

// There is one listener at a time: a new one replaces the old, and null removes it.
void setSoundSwitchListener(std::function<void(bool)> listener) {
    g_switchListener = std::move(listener);
}
