// SPDX-License-Identifier: MIT
// SDL2_mixer. The main thread's calls only put commands on a queue; one worker thread takes them,
// decodes the files it has not seen (once each, kept for the run) and hands the chunks to the
// mixer, whose own thread mixes them into the device. Music is a looping chunk on one of two
// reserved channels, so that the old loop can fade out while the new one fades in.
#include "audio/AudioBackend.h"
#include "engine/Base.h"
#include "platform/SdlLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kRate = 44100;
constexpr int kChannels = 24;     // mixing channels, two of them reserved for music
constexpr int kMusicChannels = 2; // 0 and 1: the loop playing and the one fading out
constexpr int kBufferFrames = 1024;
constexpr size_t kMaxWaiting = 256; // effects queued or waiting for their delay

int toMillis(float seconds) {
    return std::max(0, int(seconds * 1000.0f + 0.5f));
}

int toMixVolume(float v) {
    return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

class MixerBackend : public AudioBackend {
public:
    ~MixerBackend() override;
    bool open(std::string* error);
    const char* name() const override { return "SDL2_mixer"; }

    void playEffect(const std::string& path, float volume, float delaySeconds) override {
        Command c{Command::EFFECT, path, volume};
        c.due = SteadyClock::now() + std::chrono::microseconds(int64_t(delaySeconds * 1e6f));
        post(std::move(c));
    }
    void startLoop(int loop, const std::string& path, float volume) override {
        post({Command::LOOP_START, path, volume, 0, loop});
    }
    void stopLoop(int loop, float fadeSeconds) override {
        post({Command::LOOP_STOP, {}, 0, fadeSeconds, loop});
    }
    void playMusic(const std::string& path, float fadeSeconds) override {
        post({Command::MUSIC, path, 1, fadeSeconds});
    }
    void stopMusic(float fadeSeconds) override { post({Command::MUSIC_STOP, {}, 0, fadeSeconds}); }
    void pause() override { post({Command::PAUSE, {}}); }
    void resume() override { post({Command::RESUME, {}}); }
    void setGains(float effects, float music) override {
        Command c{Command::GAINS, {}, effects};
        c.fade = music;
        post(std::move(c));
    }
    std::vector<std::string> takeLogLines() override {
        if (!hasLogLines_.load(std::memory_order_acquire)) return {};
        std::lock_guard<std::mutex> lock(mutex_);
        hasLogLines_.store(false, std::memory_order_release);
        return std::exchange(logLines_, {});
    }

private:
    struct Command {
        enum Kind { EFFECT, LOOP_START, LOOP_STOP, MUSIC, MUSIC_STOP, PAUSE, RESUME, GAINS, QUIT } kind;
        std::string path;
        float volume = 1;
        float fade = 0;
        int loop = 0;
        SteadyClock::time_point due{};
    };

    void post(Command c) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Effects asked for faster than the mixer can start them are not all heard: past
            // this many waiting, a new one is let go, so that the queue (and its memory) stays
            // small whatever the game does. Loops, music and the switches are always kept.
            if (c.kind == Command::EFFECT && queue_.size() + delayedCount_ >= kMaxWaiting) return;
            queue_.push_back(std::move(c));
        }
        wake_.notify_one();
    }
    void work();
    void run(const Command& c);
    Mix_Chunk* chunk(const std::string& path);
    void logLine(std::string line) {
        std::lock_guard<std::mutex> lock(mutex_);
        logLines_.push_back(std::move(line));
        hasLogLines_.store(true, std::memory_order_release);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Command> queue_;
    std::vector<std::string> logLines_;
    std::atomic<bool> hasLogLines_{false};
    size_t delayedCount_ = 0; // delayed_.size(), readable under mutex_
    std::thread worker_;
    bool opened_ = false;
    // SDL2 and SDL2_mixer, opened by the first mixer and never closed.
    const SdlLibrary* sdl_ = nullptr;
    const MixerLibrary* mix_ = nullptr;

    // The worker's own: nothing below is touched by the main thread once it runs.
    std::unordered_map<std::string, Mix_Chunk*> chunks_; // null: the file could not be read
    std::multimap<SteadyClock::time_point, Command> delayed_;
    std::unordered_map<int, int> loopChannels_;    // loop -> channel
    std::unordered_map<int, float> channelVolume_; // channel -> the sound's own volume
    int musicChannel_ = 0;
    float effectsGain_ = 1, musicGain_ = 1;
    bool paused_ = false;
    SteadyClock::time_point pausedAt_{};
};

bool MixerBackend::open(std::string* error) {
    sdl_ = sdlLibrary(error);
    if (sdl_) mix_ = mixerLibrary(error);
    if (!sdl_ || !mix_) return false;
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("SDL audio: ") + sdl_->GetError();
        return false;
    }
    if ((mix_->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        *error = std::string("SDL2_mixer has no Ogg Vorbis: ") + sdl_->GetError();
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (mix_->OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        *error = std::string("Mix_OpenAudio: ") + sdl_->GetError();
        mix_->Quit();
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    opened_ = true;
    mix_->AllocateChannels(kChannels);
    mix_->ReserveChannels(kMusicChannels);
    worker_ = std::thread([this] { work(); });
    return true;
}

MixerBackend::~MixerBackend() {
    if (!opened_) return;
    post({Command::QUIT, {}});
    worker_.join();
    mix_->HaltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) mix_->FreeChunk(c);
    mix_->CloseAudio();
    mix_->Quit();
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (delayed_.empty() || paused_)
            wake_.wait(lock, [this] { return !queue_.empty(); });
        else
            wake_.wait_until(lock, delayed_.begin()->first, [this] { return !queue_.empty(); });
        std::deque<Command> now = std::exchange(queue_, {});
        delayedCount_ = delayed_.size() + now.size();
        lock.unlock();
        for (Command& c : now) {
            if (c.kind == Command::QUIT) return;
            if (c.kind == Command::EFFECT && c.due > SteadyClock::now())
                delayed_.emplace(c.due, std::move(c));
            else
                run(c);
        }
        while (!paused_ && !delayed_.empty() && delayed_.begin()->first <= SteadyClock::now()) {
            run(delayed_.begin()->second);
            delayed_.erase(delayed_.begin());
        }
        lock.lock();
        delayedCount_ = delayed_.size();
    }
}

Mix_Chunk* MixerBackend::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = mix_->LoadWAV(path.c_str());
    if (!c) logLine(format("Audio: cannot play \"%s\" (%s)", path.c_str(), sdl_->GetError()));
    chunks_.emplace(path, c);
    return c;
}

void MixerBackend::run(const Command& c) {
    switch (c.kind) {
    case Command::EFFECT:
    case Command::LOOP_START: {
        Mix_Chunk* sound = chunk(c.path);
        if (!sound) break;
        const bool loop = c.kind == Command::LOOP_START;
        int channel = mix_->PlayChannel(-1, sound, loop ? -1 : 0);
        if (channel < 0) break; // every channel busy: this one is not heard
        channelVolume_[channel] = c.volume;
        mix_->Volume(channel, toMixVolume(c.volume * effectsGain_));
        if (loop) loopChannels_[c.loop] = channel;
        break;
    }
    case Command::LOOP_STOP: {
        auto it = loopChannels_.find(c.loop);
        if (it == loopChannels_.end()) break;
        mix_->FadeOutChannel(it->second, std::max(1, toMillis(c.fade)));
        loopChannels_.erase(it);
        break;
    }
    case Command::MUSIC: {
        Mix_Chunk* music = chunk(c.path);
        const int fadeMs = toMillis(c.fade);
        if (mix_->Playing(musicChannel_)) {
            if (fadeMs > 0)
                mix_->FadeOutChannel(musicChannel_, fadeMs);
            else
                mix_->HaltChannel(musicChannel_);
        }
        if (!music) break;
        musicChannel_ = 1 - musicChannel_;
        mix_->Volume(musicChannel_, toMixVolume(musicGain_));
        if (fadeMs > 0)
            mix_->FadeInChannel(musicChannel_, music, -1, fadeMs);
        else
            mix_->PlayChannel(musicChannel_, music, -1);
        if (paused_) mix_->Pause(musicChannel_);
        break;
    }
    case Command::MUSIC_STOP:
        for (int ch = 0; ch < kMusicChannels; ++ch) {
            if (!mix_->Playing(ch)) continue;
            if (toMillis(c.fade) > 0)
                mix_->FadeOutChannel(ch, toMillis(c.fade));
            else
                mix_->HaltChannel(ch);
        }
        break;
    case Command::PAUSE:
        if (paused_) break;
        paused_ = true;
        pausedAt_ = SteadyClock::now();
        mix_->Pause(-1);
        break;
    case Command::RESUME: {
        if (!paused_) break;
        paused_ = false;
        mix_->Resume(-1);
        // A row of chimes goes on where it stopped, not all at once.
        const auto held = SteadyClock::now() - pausedAt_;
        std::multimap<SteadyClock::time_point, Command> later;
        for (auto& [due, cmd] : delayed_)
            later.emplace(due + held, std::move(cmd));
        delayed_ = std::move(later);
        break;
    }
    case Command::GAINS:
        effectsGain_ = c.volume;
        musicGain_ = c.fade;
        for (int ch = kMusicChannels; ch < kChannels; ++ch)
            if (mix_->Playing(ch)) mix_->Volume(ch, toMixVolume(channelVolume_[ch] * effectsGain_));
        for (int ch = 0; ch < kMusicChannels; ++ch)
            mix_->Volume(ch, toMixVolume(musicGain_));
        break;
    case Command::QUIT:
        break;
    }
}

} // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend(std::string* error) {
    auto backend = std::make_unique<MixerBackend>();
    if (!backend->open(error)) return nullptr;
    return backend;
}

} // namespace engine
