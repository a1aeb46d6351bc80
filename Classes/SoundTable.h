// SPDX-License-Identifier: MIT
// Where sounds play: one row per event the game makes heard, the only place that says which
// sound an event plays and how loud. A screen plays an event with one line (playCue, or a
// StrokeSound for a loop under the finger); a new screen adds rows here, not code. Which music
// plays under a screen is the same kind of table (musicRows), read as the running scene changes.
//
// Sound changes nothing of what a screen does: a cue is played after the screen has acted, and
// whatever the sound device does, the game goes on the same.
#pragma once

#include "engine/Audio.h"

#include <functional>
#include <span>
#include <string_view>

namespace engine {
class Node;
class Scene;
} // namespace engine

enum SOUND_CUE {
    // menus and the item strip
    CUE_MENU_TAP,     // any menu item tapped (the strip's items have their own)
    CUE_ITEM_PICK,    // an item in the strip taken up
    CUE_ITEM_REFUSED, // a locked item, or a priced one the coins do not cover
    // strokes: loops while the finger paints
    CUE_STROKE_BRUSH,
    CUE_STROKE_POLISH,
    CUE_STROKE_SCRAPE,
    CUE_STROKE_SPRAY,
    CUE_STROKE_TOWEL,
    CUE_STROKE_PLUCK,
    CUE_STROKE_CURLER,
    CUE_STROKE_TAPE,
    CUE_WAX_RIP, // the tape pulled off
    // rewards
    CUE_PAY_COIN,   // one per coin of a pay
    CUE_LEVEL_UP,   // the level rose
    CUE_UNLOCK_WON, // an item or hall won
    CUE_FURNISHING_PLACED,
    // mini-games
    CUE_FLAP,
    CUE_JUMP_BOUNCE,
    CUE_ITEM_CAUGHT,
    CUE_LIGHTNING,
    CUE_BRICK_HIT,
    CUE_POWER_UP,
    CUE_ROCKET,
    CUE_FISH_CAUGHT,
    CUE_CARD_FLIP,
    CUE_CARD_MATCH,
    CUE_THROW_RIGHT,
    CUE_THROW_WRONG,
    CUE_ODD_FOUND,
    CUE_TUBE_POP,
    CUE_BOMB,
    CUE_COUNTDOWN, // each number of the countdown
    CUE_ROUND_WON,
    CUE_ROUND_LOST,
    // music
    CUE_MUSIC_HALLS, // the title and the halls
    CUE_MUSIC_STATIONS,
    CUE_MUSIC_GAMES,
    CUE_COUNT
};

enum SOUND_KIND {
    SOUND_EFFECT, // played once
    SOUND_LOOP,   // repeats until its stroke ends
    SOUND_MUSIC,  // one at a time, crossfaded
};

struct SoundRow {
    SOUND_CUE cue;
    const char* sound; // the file's bare name in Resources/sounds (no ".ogg")
    SOUND_KIND kind = SOUND_EFFECT;
    float volume = 1;
};

// Every row, in SOUND_CUE order.
std::span<const SoundRow> soundRows();
const SoundRow& soundRow(SOUND_CUE cue);

// Plays an effect's row (after delaySeconds), or crossfades to a music row.
void playCue(SOUND_CUE cue, float delaySeconds = 0);
// What a pay sounds like: a coin chime per coin, one after another, then the level-up if the
// level rose.
void playPayCues(int coinsGained, bool levelRose);

// A stroke's loop, started when the finger begins to paint and stopped when it lifts; a screen
// holds one, and it stops with the screen if the finger never lifted.
class StrokeSound {
public:
    StrokeSound() = default;
    StrokeSound(const StrokeSound&) = delete;
    StrokeSound& operator=(const StrokeSound&) = delete;
    ~StrokeSound() { stop(); }
    void start(SOUND_CUE cue); // a loop already playing stops first
    void stop();
    bool isPlaying() const { return loop_ != 0; }

private:
    engine::Audio::LoopId loop_ = 0;
};

// Which stroke a station's tool makes heard while the finger paints (a tool without a row is
// silent under the finger: its items are put on with a tap).
struct StrokeRow {
    const char* stationClass;
    int tool; // the station's own tool number
    SOUND_CUE stroke;
};
std::span<const StrokeRow> strokeRows();
// CUE_COUNT for a tool without a stroke.
SOUND_CUE strokeOf(std::string_view stationClass, int tool);

// Which music a screen plays under, by its class name; a station plays the stations' music and
// a mini-game the games' without a row of their own.
struct MusicRow {
    const char* screenClass;
    SOUND_CUE music;
};
std::span<const MusicRow> musicRows();
// The music of the scene's screen; CUE_COUNT for a screen that keeps what plays (a transition).
SOUND_CUE musicOfScene(const engine::Scene* scene);
// From now on, each frame, the music follows the top of the scene stack.
void followSceneMusic();

// The player's switch. "SOUND" (effects) and "MUSIC" in the settings store, both on unless
// stored off; --mute switches both off for one run without storing anything.
inline constexpr const char* KEY_SOUND = "SOUND";
inline constexpr const char* KEY_MUSIC = "MUSIC";
// Reads the keys into the audio module (start-up).
void applySoundSettings();
void setMutedForThisRun(bool muted);
// The speaker: on while effects or music are on. Setting it stores both keys.
bool isSoundOn();
void setSoundOn(bool on);
// Called with the new state whenever the switch changes (the title's speaker follows the M key).
void setSoundSwitchListener(std::function<void(bool)> listener);
