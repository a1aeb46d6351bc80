// SPDX-License-Identifier: MIT
// Audio module: named effects, looping effects (a stroke's sound while the finger paints) and one
// music loop at a time, crossfaded. A sound is an Ogg Vorbis file found by bare name in the
// resources' "sounds" directory: "coin" is <resources>/sounds/coin.ogg.
//
// The main thread only queues. Every call here is a few microseconds of bookkeeping and never
// reads a file or touches the sound card: the backend decodes on a thread of its own and mixes on
// the mixer's. Which backend plays is the platform's choice as it starts (SDL2_mixer in the
// window, Web Audio in the browser, a silent one headless); until one is chosen the silent one
// stands in.
//
// Whatever the backend, every sound started is written to a journal in order, so that tests and
// bots see what a player would hear. With effects or music switched off nothing of that kind is
// started, and nothing of it is journaled.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend; // engine-private: audio/AudioBackend.h

class Audio {
public:
    static Audio& instance();

    // A loop started by startLoop; 0 is no loop.
    using LoopId = int;

    // Plays a one-shot effect at volume (0..1), after delaySeconds (a row of coin chimes).
    void playEffect(const std::string& name, float volume = 1, float delaySeconds = 0);
    // Starts an effect that repeats until stopLoop. 0 when effects are off.
    LoopId startLoop(const std::string& name, float volume = 1);
    // Ends a loop with a short fade (no click). 0, or a loop already ended, does nothing.
    void stopLoop(LoopId loop);

    // One music loop at a time: a new name crossfades from the old one over fadeSeconds; the
    // name already playing does nothing. The wanted music is kept while music is off and starts
    // when it is switched back on.
    void playMusic(const std::string& name, float fadeSeconds = 1);
    void stopMusic(float fadeSeconds = 1);
    const std::string& wantedMusic() const { return wantedMusic_; }

    // The application's background and foreground: everything holds and goes on where it was.
    void pauseAll();
    void resumeAll();
    bool isPaused() const { return paused_; }

    // Volumes from 0 to 1; an effect plays at master x effects x its own volume.
    void setMasterVolume(float volume);
    void setEffectsVolume(float volume);
    void setMusicVolume(float volume);
    float masterVolume() const { return master_; }
    float effectsVolume() const { return effects_; }
    float musicVolume() const { return music_; }

    // Switching effects off ends the loops that play; switching music off ends the music.
    void setEffectsOn(bool on);
    void setMusicOn(bool on);
    bool effectsOn() const { return effectsOn_; }
    bool musicOn() const { return musicOn_; }

    // What was started since the last take: effect names in order (a loop as its name when it
    // starts and "<name>:stop" when it stops), and the last music started ("" for none).
    struct Journal {
        std::vector<std::string> sounds;
        std::string music;
    };
    const Journal& journal() const { return journal_; }
    Journal takeJournal();

    // The backends. useMixer opens the default audio device through SDL2_mixer; when it cannot,
    // it logs why, keeps the silent backend and returns false (the game plays on without sound).
    void useSilent();
    bool useMixer();
#ifdef __EMSCRIPTEN__
    // The browser's Web Audio; without it, logs why, keeps the silent backend and returns false.
    bool useWebAudio();
#endif
    // Any other backend (the browser's); null puts the silent one back.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    const char* backendName() const;
    // Stops everything and closes the backend (the program's way out, the end of a test); the
    // silent backend stands in afterwards and the switches and volumes go back to their defaults.
    void reset();

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

private:
    Audio();
    ~Audio();
    std::string soundsDirectory() const;
    std::string pathOf(const std::string& name) const;
    float effectGain(float volume) const {
        return master_ * effects_ * volume;
    }
    void applyVolumes();
    void flushBackendLog();

    std::unique_ptr<AudioBackend> backend_;
    Journal journal_;
    std::string wantedMusic_;
    std::string playingMusic_; // what the backend was asked to play ("" while music is off)
    struct Loop {
        LoopId id;
        std::string name;
    };
    std::vector<Loop> loops_;
    LoopId nextLoop_ = 1;
    float master_ = 1, effects_ = 1, music_ = 1;
    bool effectsOn_ = true, musicOn_ = true, paused_ = false;
};

} // namespace engine
