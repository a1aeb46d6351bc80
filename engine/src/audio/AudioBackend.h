// SPDX-License-Identifier: MIT
// What plays the sounds Audio is asked for. Audio has already applied the switches and written
// the journal; a backend only makes the noise. Every call comes from the main thread and must
// return at once: a backend that decodes or mixes does it on threads of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // path: the sound's file; volume: its own (0..1), before the gains below.
    virtual void playEffect(const std::string& path, float volume, float delaySeconds) = 0;
    virtual void startLoop(int loop, const std::string& path, float volume) = 0;
    virtual void stopLoop(int loop, float fadeSeconds) = 0;
    // Crossfades from what plays to path (which loops until stopped).
    virtual void playMusic(const std::string& path, float fadeSeconds) = 0;
    virtual void stopMusic(float fadeSeconds) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Master x effects, and master x music: they apply to what plays and to what starts.
    virtual void setGains(float effects, float music) = 0;
    // Lines the backend's threads want logged; the main thread writes them (the log is not
    // shared between threads).
    virtual std::vector<std::string> takeLogLines() { return {}; }
};

// Plays nothing, at no cost: headless runs, and wherever no device or no Web Audio is found.
std::unique_ptr<AudioBackend> makeSilentAudioBackend();
// SDL2_mixer on the default audio device (SDL_AUDIODRIVER chooses which); null, with *error,
// when no device opens.
std::unique_ptr<AudioBackend> makeMixerAudioBackend(std::string* error);
#ifdef __EMSCRIPTEN__
// The page's Web Audio, which decodes every sound in soundsDirectory at once; null, with
// *error, when the browser has none.
std::unique_ptr<AudioBackend> makeWebAudioBackend(const std::string& soundsDirectory, std::string* error);
#endif

} // namespace engine
