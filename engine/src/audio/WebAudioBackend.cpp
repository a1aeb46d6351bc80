// SPDX-License-Identifier: MIT
// Web Audio in the browser. The page's script does the work (WebAudio.js, an emscripten JS
// library linked with the engine): the browser decodes the files off the main thread and mixes
// on its own audio thread. This side only hands each call over, and returns at once.
#include "audio/AudioBackend.h"

#include <cstdlib>
#include <string>

extern "C" {
// WebAudio.js
int salon_audio_open(const char* soundsDirectory);
void salon_audio_close();
void salon_audio_play_effect(const char* path, float volume, float delaySeconds);
void salon_audio_start_loop(int loop, const char* path, float volume);
void salon_audio_stop_loop(int loop, float fadeSeconds);
void salon_audio_play_music(const char* path, float fadeSeconds);
void salon_audio_stop_music(float fadeSeconds);
void salon_audio_pause();
void salon_audio_resume();
void salon_audio_set_gains(float effects, float music);
char* salon_audio_take_log();
}

namespace engine {

namespace {

class WebAudioBackend : public AudioBackend {
public:
    ~WebAudioBackend() override { salon_audio_close(); }
    const char* name() const override { return "Web Audio"; }

    void playEffect(const std::string& path, float volume, float delaySeconds) override {
        salon_audio_play_effect(path.c_str(), volume, delaySeconds);
    }
    void startLoop(int loop, const std::string& path, float volume) override {
        salon_audio_start_loop(loop, path.c_str(), volume);
    }
    void stopLoop(int loop, float fadeSeconds) override { salon_audio_stop_loop(loop, fadeSeconds); }
    void playMusic(const std::string& path, float fadeSeconds) override {
        salon_audio_play_music(path.c_str(), fadeSeconds);
    }
    void stopMusic(float fadeSeconds) override { salon_audio_stop_music(fadeSeconds); }
    void pause() override { salon_audio_pause(); }
    void resume() override { salon_audio_resume(); }
    void setGains(float effects, float music) override { salon_audio_set_gains(effects, music); }

    std::vector<std::string> takeLogLines() override {
        char* text = salon_audio_take_log();
        if (!text) return {};
        std::vector<std::string> lines;
        std::string all(text);
        std::free(text);
        size_t from = 0;
        for (size_t end; (end = all.find('\n', from)) != std::string::npos; from = end + 1)
            lines.push_back(all.substr(from, end - from));
        lines.push_back(all.substr(from));
        return lines;
    }
};

} // namespace

std::unique_ptr<AudioBackend> makeWebAudioBackend(const std::string& soundsDirectory, std::string* error) {
    if (!salon_audio_open(soundsDirectory.c_str())) {
        *error = "this browser gives the page no Web Audio";
        return nullptr;
    }
    return std::make_unique<WebAudioBackend>();
}

} // namespace engine
