// SPDX-License-Identifier: MIT
// How loud a sound is, the same way for the generator (which sets every sound to its level) and
// the tests (which check the files it wrote).
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

struct Level {
    double peakDb = -200;     // the largest sample, in dB below full scale
    double loudnessDb = -200; // gated RMS: see measure()
};

// Loudness is the RMS, in dBFS, of the sound's 50 ms blocks that lie within 30 dB of its
// loudest block: the silence before and after a chime and the quiet tail of a bell do not count,
// so a short tap and a long loop read alike when they sound alike.
inline Level measure(const std::vector<float>& samples) {
    Level level;
    double peak = 0;
    for (float s : samples)
        peak = std::max(peak, double(std::fabs(s)));
    if (peak > 0) level.peakDb = 20 * std::log10(peak);
    constexpr size_t block = kRate / 20;
    std::vector<double> power;
    for (size_t start = 0; start < samples.size(); start += block) {
        size_t end = std::min(samples.size(), start + block);
        double sum = 0;
        for (size_t i = start; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        power.push_back(sum / double(end - start));
    }
    double loudest = 0;
    for (double p : power)
        loudest = std::max(loudest, p);
    if (loudest <= 0) return level;
    const double gate = loudest * std::pow(10.0, -30.0 / 10.0);
    double sum = 0;
    int counted = 0;
    for (double p : power) {
        if (p < gate) continue;
        sum += p;
        ++counted;
    }
    level.loudnessDb = 10 * std::log10(sum / counted);
    return level;
}

// Every effect is set to this loudness, the music loops to theirs (they play under the effects);
// the files keep within kLoudnessTolerance of it, and every peak at or under kPeakCeilingDb.
constexpr double kEffectLoudnessDb = -20;
constexpr double kMusicLoudnessDb = -24;
constexpr double kLoudnessTolerance = 1.5;
constexpr double kPeakCeilingDb = -3;

} // namespace soundgen
