// SPDX-License-Identifier: MIT
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
// Builds sounds by adding tones and filtered noise into a mono buffer, then closes loops and sets
// the level. Both generators grow the buffer as needed and shape each sample with Envelope::at, so
// parts can overlap; bells and plucks are stacks of addTone calls. The loop functions cut the
// buffer to length, so parts that ring past the end must be added before them. setLoudness scales
// everything already in the buffer, so it belongs last.
constexpr double kTwoPi = 6.283185307179586;
}

// An attack of 0 skips its branch, so nothing divides by it. With attack 0.002, hold 0 and decay
// 0.05, the level is 1 at 0.002 s and 0.001 at 0.052 s, before any release.
double Envelope::at(double t, double length) const {
    if (t < 0 || t >= length) return 0;
    double level;
    if (t < attack)
        level = 0.5 - 0.5 * std::cos(M_PI * t / attack);
    else if (t < attack + hold)
        level = 1;
    else
        level = std::pow(10.0, -3.0 * (t - attack - hold) / std::max(decay, 1e-3));
    const double left = length - t;
    if (release > 0 && left < release) level *= 0.5 - 0.5 * std::cos(M_PI * left / release);
    return level;
}

void addTone(Buffer& b, double start, double length, double freq, double amp, const Envelope& env,
             const Timbre& timbre, double glideTo) {
    const size_t first = samplesOf(start), count = samplesOf(length);
    if (b.size() < first + count) b.resize(first + count, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double f = glideTo > 0 ? freq * std::pow(glideTo / freq, t / length) : freq;
        if (timbre.vibratoHz > 0) f *= 1 + timbre.vibratoDepth * std::sin(kTwoPi * timbre.vibratoHz * t);
        // The phase is summed step by step because glide and vibrato change f; this keeps the wave
        // continuous. Gliding from 1050 to 700 Hz, f is about 857 halfway.
        phase += kTwoPi * f / kRate;
        double v = std::sin(phase);
        // Harmonics above a third of the sample rate would fold back as hiss: they are left out.
        if (timbre.second > 0 && 2 * f < kRate / 3.0) v += timbre.second * std::sin(2 * phase);
        if (timbre.third > 0 && 3 * f < kRate / 3.0) v += timbre.third * std::sin(3 * phase);
        b[first + i] += float(amp * env.at(t, length) * v);
    }
}

void addBell(Buffer& b, double start, double freq, double amp, double decay) {
    // A decay of 0.35 s gives 0.42 s, when the fundamental is some 71 dB down and the cut goes
    // unheard.
    const double length = decay * 1.2;
    addTone(b, start, length, freq, amp, Envelope{0.004, 0, decay, 0.02}, kPure);
    addTone(b, start, length, freq * 2.76, amp * 0.35, Envelope{0.004, 0, decay * 0.45, 0.02}, kPure);
    addTone(b, start, length, freq * 5.40, amp * 0.12, Envelope{0.004, 0, decay * 0.2, 0.02}, kPure);
}

void addPluck(Buffer& b, double start, double freq, double amp, double decay) {
    const double length = decay * 1.1;
    addTone(b, start, length, freq, amp, Envelope{0.004, 0, decay, 0.02}, kSoft);
    addTone(b, start, length, freq * 2, amp * 0.2, Envelope{0.003, 0, decay * 0.3, 0.02}, kPure);
}

// These shifts never turn a nonzero state into zero, and the constructor replaces seed 0, so the
// sequence cannot stick.
float Noise::next() {
    // xorshift32: the same noise in every build, so the files do not change from run to run.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(double(state_) / 2147483647.5 - 1.0);
}

// Each sample draws one value from next(), so calls on the same Noise continue one sequence, and
// reordering them changes the sound. The filters start from rest on each call.
void Noise::add(Buffer& b, double start, double length, double amp, const NoiseBand& band,
                const Envelope& env) {
    const size_t first = samplesOf(start), count = samplesOf(length);
    if (b.size() < first + count) b.resize(first + count, 0.0f);
    // Two one-pole low-passes in a row at the top edge, two high-passes at the bottom edge.
    double lp1 = 0, lp2 = 0, hpIn1 = 0, hpOut1 = 0, hpIn2 = 0, hpOut2 = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate, u = t / length;
        // The edges sweep by equal ratios: 6000 to 2500 Hz passes about 3873 halfway.
        const double high =
            band.highTo > 0 ? band.highHz * std::pow(band.highTo / band.highHz, u) : band.highHz;
        const double low = band.lowTo > 0 ? band.lowHz * std::pow(band.lowTo / band.lowHz, u) : band.lowHz;
        const double a = 1 - std::exp(-kTwoPi * high / kRate);
        const double r = std::exp(-kTwoPi * low / kRate);
        double x = next();
        lp1 += a * (x - lp1);
        lp2 += a * (lp1 - lp2);
        // This needs the previous input, so hpIn1 is updated only afterwards.
        hpOut1 = r * (hpOut1 + lp2 - hpIn1);
        hpIn1 = lp2;
        hpOut2 = r * (hpOut2 + hpOut1 - hpIn2);
        hpIn2 = hpOut1;
        b[first + i] += float(amp * env.at(t, length) * hpOut2);
    }
}

double swell(double t, double rateHz, double depth, double phase) {
    // At 2 Hz and depth 0.3 the level is 1 at the start, 0.7 at 0.25 s and 1 again at 0.5 s. Whole
    // cycles per loop make the level match at the seam.
    return 1 - depth * (0.5 - 0.5 * std::cos(kTwoPi * (rateHz * t + phase)));
}

void wrapLoop(Buffer& b, double length) {
    const size_t n = samplesOf(length);
    if (b.size() < n) b.resize(n, 0.0f);
    // The modulo folds a tail longer than the loop round more than once; n must not be 0.
    for (size_t i = n; i < b.size(); ++i)
        b[i % n] += b[i];
    b.resize(n);
}

void crossfadeLoop(Buffer& b, double length, double overlap) {
    const size_t n = samplesOf(length), m = samplesOf(overlap);
    if (b.size() < n + m) b.resize(n + m, 0.0f);
    for (size_t i = 0; i < m; ++i) {
        // Equal power: uncorrelated noise keeps its level through the join.
        const double w = std::sin(0.5 * M_PI * double(i) / double(m));
        // At i = 0 the weight w is 0, so b[0] becomes b[n], the sample that followed b[n - 1].
        b[i] = float(b[i] * w + b[n + i] * std::sqrt(std::max(0.0, 1 - w * w)));
    }
    b.resize(n);
}

double setLoudness(Buffer& b, double targetDb, double peakLimitDb) {
    double peak = -200;
    // Limiting lowers the loudness, so each round sets it again and rechecks the peak. If the
    // rounds run out, the returned peak is above the limit, which main() treats as an error.
    for (int round = 0; round < 12; ++round) {
        const Level level = measure(b);
        // Silence has no finite gain to the target, so the buffer stays as it is.
        if (level.loudnessDb <= -200) return -200;
        const double gain = std::pow(10.0, (targetDb - level.loudnessDb) / 20);
        for (float& s : b)
            s = float(s * gain);
        peak = measure(b).peakDb;
        if (peak <= peakLimitDb) return peak;
        // Too sharp a peak for its loudness: a soft limiter rounds the peaks (the quiet part
        // passes almost untouched), and the loudness is set again.
        const double limit = std::pow(10.0, peakLimitDb / 20) * 0.9;
        for (float& s : b)
            s = float(limit * std::tanh(s / limit));
    }
    return peak;
}

} // namespace soundgen
