// SPDX-License-Identifier: MIT
#include "engine/Audio.h"

#include "audio/AudioBackend.h"
#include "engine/Base.h"
#include "engine/Files.h"

#include <algorithm>

namespace engine {

namespace {

// A loop ends over a few milliseconds rather than at once, which would click.
constexpr float kLoopFadeSeconds = 0.06f;
// Music switched off fades rather than stops dead.
constexpr float kMusicOffFadeSeconds = 0.3f;

class SilentBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void playEffect(const std::string&, float, float) override {}
    void startLoop(int, const std::string&, float) override {}
    void stopLoop(int, float) override {}
    void playMusic(const std::string&, float) override {}
    void stopMusic(float) override {}
    void pause() override {}
    void resume() override {}
    void setGains(float, float) override {}
};

float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::string loopStopped(const std::string& name) {
    return name + ":stop";
}

} // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentBackend>();
}

#ifdef SALON_WEB
// The browser has no SDL2_mixer: it plays through Web Audio (useWebAudio).
std::unique_ptr<AudioBackend> makeMixerAudioBackend(std::string* error) {
    *error = "the browser build has no mixer yet";
    return nullptr;
}
#endif

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(makeSilentAudioBackend()) {}
Audio::~Audio() = default;

std::string Audio::soundsDirectory() const {
    std::string path = FileUtils::instance().getResourceRoot();
    if (!path.empty() && path.back() != '/') path += '/';
    path += "sounds";
    return path;
}

std::string Audio::pathOf(const std::string& name) const {
    return soundsDirectory() + "/" + name + ".ogg";
}

void Audio::playEffect(const std::string& name, float volume, float delaySeconds) {
    flushBackendLog();
    if (!effectsOn_) return;
    journal_.sounds.push_back(name);
    backend_->playEffect(pathOf(name), unit(volume), std::max(0.0f, delaySeconds));
}

Audio::LoopId Audio::startLoop(const std::string& name, float volume) {
    flushBackendLog();
    if (!effectsOn_) return 0;
    LoopId loop = nextLoop_++;
    loops_.push_back({loop, name});
    journal_.sounds.push_back(name);
    backend_->startLoop(loop, pathOf(name), unit(volume));
    return loop;
}

void Audio::stopLoop(LoopId loop) {
    auto it = std::find_if(loops_.begin(), loops_.end(), [loop](const Loop& l) { return l.id == loop; });
    if (it == loops_.end()) return;
    journal_.sounds.push_back(loopStopped(it->name));
    backend_->stopLoop(loop, kLoopFadeSeconds);
    loops_.erase(it);
}

void Audio::playMusic(const std::string& name, float fadeSeconds) {
    wantedMusic_ = name;
    if (!musicOn_ || playingMusic_ == name) return;
    playingMusic_ = name;
    journal_.music = name;
    backend_->playMusic(pathOf(name), std::max(0.0f, fadeSeconds));
}

void Audio::stopMusic(float fadeSeconds) {
    wantedMusic_.clear();
    if (playingMusic_.empty()) return;
    playingMusic_.clear();
    backend_->stopMusic(std::max(0.0f, fadeSeconds));
}

void Audio::pauseAll() {
    if (paused_) return;
    paused_ = true;
    backend_->pause();
}

void Audio::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    backend_->resume();
}

void Audio::applyVolumes() {
    backend_->setGains(master_ * effects_, master_ * music_);
}

void Audio::setMasterVolume(float volume) {
    master_ = unit(volume);
    applyVolumes();
}

void Audio::setEffectsVolume(float volume) {
    effects_ = unit(volume);
    applyVolumes();
}

void Audio::setMusicVolume(float volume) {
    music_ = unit(volume);
    applyVolumes();
}

void Audio::setEffectsOn(bool on) {
    if (effectsOn_ == on) return;
    if (!on) {
        while (!loops_.empty())
            stopLoop(loops_.back().id);
    }
    effectsOn_ = on;
}

void Audio::setMusicOn(bool on) {
    if (musicOn_ == on) return;
    musicOn_ = on;
    if (!on) {
        if (!playingMusic_.empty()) backend_->stopMusic(kMusicOffFadeSeconds);
        playingMusic_.clear();
    } else if (!wantedMusic_.empty()) {
        playMusic(wantedMusic_, kMusicOffFadeSeconds);
    }
}

Audio::Journal Audio::takeJournal() {
    flushBackendLog();
    Journal taken = std::move(journal_);
    journal_ = Journal{};
    return taken;
}

void Audio::flushBackendLog() {
    for (const std::string& line : backend_->takeLogLines())
        log("%s", line.c_str());
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) flushBackendLog();
    // The old backend ends here (its threads and device with it) before the new one plays.
    backend_.reset();
    backend_ = backend ? std::move(backend) : makeSilentAudioBackend();
    applyVolumes();
    if (paused_) backend_->pause();
    // What the game asked for goes on in the new backend: the loops that were playing are over
    // (their finger has long gone by the time a backend changes), the music starts again.
    loops_.clear();
    if (!playingMusic_.empty()) backend_->playMusic(pathOf(playingMusic_), 0);
}

void Audio::useSilent() {
    setBackend(nullptr);
}

bool Audio::useMixer() {
    std::string error;
    std::unique_ptr<AudioBackend> mixer = makeMixerAudioBackend(&error);
    if (!mixer) {
        log("Audio: no sound device (%s); the game plays on in silence", error.c_str());
        useSilent();
        return false;
    }
    setBackend(std::move(mixer));
    return true;
}

#ifdef __EMSCRIPTEN__
bool Audio::useWebAudio() {
    std::string error;
    std::unique_ptr<AudioBackend> web = makeWebAudioBackend(soundsDirectory(), &error);
    if (!web) {
        log("Audio: %s; the game plays on in silence", error.c_str());
        useSilent();
        return false;
    }
    setBackend(std::move(web));
    return true;
}
#endif

const char* Audio::backendName() const {
    return backend_->name();
}

void Audio::reset() {
    playingMusic_.clear();
    wantedMusic_.clear();
    loops_.clear();
    paused_ = false;
    master_ = effects_ = music_ = 1;
    effectsOn_ = musicOn_ = true;
    setBackend(nullptr);
    journal_ = Journal{};
}

} // namespace engine
