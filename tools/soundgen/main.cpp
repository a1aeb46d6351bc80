// SPDX-License-Identifier: MIT
// soundgen makes every sound the game plays, from code, into one directory of Ogg Vorbis files:
//     soundgen --out DIR [--report]
// Each sound is set to its loudness and kept under the peak ceiling; a sound that cannot be is
// an error (the build stops), as is a file that cannot be written. --report prints a line per
// sound: its length, loudness, peak and file size.
#include "Measure.h"
#include "OggWriter.h"
#include "Sounds.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// Vorbis at these qualities keeps the soft edges and the music's pad clean at a few kilobytes a
// second; the encoder's ripple can lift a peak a little, so the level is set with room for it.
constexpr float kEffectQuality = 0.3f;
constexpr float kMusicQuality = 1.0f;
constexpr double kPeakHeadroomDb = 1.0;
constexpr double kEffectLeadIn = 0.005;

} // namespace

int main(int argc, char** argv) {
    std::string out;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--report") {
            report = true;
        } else {
            std::fprintf(stderr, "usage: soundgen --out DIR [--report]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR [--report]\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!fs::is_directory(out)) {
        std::fprintf(stderr, "soundgen: cannot make %s\n", out.c_str());
        return 1;
    }
    uintmax_t total = 0;
    for (const Sound& sound : sounds()) {
        Buffer samples = sound.make();
        // An effect begins with a few milliseconds of silence: the codec's first block then
        // starts from nothing, so even a sharp one starts without a click.
        if (sound.kind == Kind::EFFECT) samples.insert(samples.begin(), samplesOf(kEffectLeadIn), 0.0f);
        const double target = sound.kind == Kind::MUSIC ? kMusicLoudnessDb : kEffectLoudnessDb;
        const double peak = setLoudness(samples, target, kPeakCeilingDb - kPeakHeadroomDb);
        if (peak > kPeakCeilingDb - kPeakHeadroomDb) {
            std::fprintf(stderr, "soundgen: %s peaks at %.1f dBFS at its loudness of %.0f dBFS\n",
                         sound.name.c_str(), peak, target);
            return 1;
        }
        const std::string path = (fs::path(out) / (sound.name + ".ogg")).string();
        std::string error;
        const float quality = sound.kind == Kind::MUSIC ? kMusicQuality : kEffectQuality;
        if (!writeOggVorbis(path, samples, kRate, quality, &error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
        const uintmax_t size = fs::file_size(path, ec);
        total += size;
        if (report) {
            const Level level = measure(samples);
            std::printf("%-16s %6.2f s  loudness %6.1f dBFS  peak %5.1f dBFS  %7ju bytes\n",
                        sound.name.c_str(), double(samples.size()) / kRate, level.loudnessDb, level.peakDb,
                        size);
        }
    }
    if (report) std::printf("%zu sounds, %ju bytes\n", sounds().size(), total);
    return 0;
}
