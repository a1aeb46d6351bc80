// SPDX-License-Identifier: MIT
// The few things every sound is made of: soft tones (a sine with a little of its second and third
// harmonics, never a square), bells, filtered noise and envelopes with soft attacks. Everything
// is mono float at kRate, added into a buffer, so a sound is a list of additions.
#pragma once

#include "Measure.h"

#include <cstdint>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

inline size_t samplesOf(double seconds) {
    return size_t(seconds * kRate + 0.5);
}

// Attack (a raised-cosine rise, never a step), a hold at full level, then an exponential decay
// (the level falls by 60 dB over `decay` seconds) until `length` ends with a short release.
struct Envelope {
    double attack = 0.005;
    double hold = 0;
    double decay = 0.3;
    double release = 0.01;
    double at(double t, double length) const;
};

// How a tone sounds: its harmonics' levels relative to the fundamental.
struct Timbre {
    double second = 0.25;
    double third = 0.08;
    double vibratoHz = 0, vibratoDepth = 0; // depth as a fraction of the frequency
};
inline constexpr Timbre kPure{0, 0, 0, 0};
inline constexpr Timbre kSoft{0.25, 0.08, 0, 0};
inline constexpr Timbre kWarm{0.45, 0.2, 0, 0};

// A tone from freq to glideTo (0: no glide; the glide is exponential over the whole length).
void addTone(Buffer& b, double start, double length, double freq, double amp, const Envelope& env,
             const Timbre& timbre = kSoft, double glideTo = 0);
// A struck bell: partials at 1, 2.76 and 5.40 times freq, the higher ones dying sooner.
void addBell(Buffer& b, double start, double freq, double amp, double decay);
// A plucked string (a soft tone that decays fast and a touch brighter at first).
void addPluck(Buffer& b, double start, double freq, double amp, double decay);

// Noise through a band-pass from lowHz to highHz (each edge a two-pole filter), shaped by env;
// the band may sweep to lowTo/highTo over the length (0: fixed).
struct NoiseBand {
    double lowHz = 300, highHz = 3000;
    double lowTo = 0, highTo = 0;
};
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next(); // uniform in [-1, 1]
    void add(Buffer& b, double start, double length, double amp, const NoiseBand& band, const Envelope& env);

private:
    uint32_t state_;
};

// A slow, smooth level from 1 - depth to 1 at rate Hz (a stroke's to and fro).
double swell(double t, double rateHz, double depth, double phase = 0);

// Makes b a seamless loop of `length` seconds: b was rendered longer than that, and what rings on
// past the end is added onto the start, as it would sound when the loop comes round.
void wrapLoop(Buffer& b, double length);
// For sounds that never start from silence (steady noise): the last `overlap` seconds past the
// end fade into the first ones.
void crossfadeLoop(Buffer& b, double length, double overlap);

// Scales b so that its loudness is targetDb with its peak at or under peakLimitDb (rounding
// the sharpest peaks when it must), and returns the peak it then has (dBFS).
double setLoudness(Buffer& b, double targetDb, double peakLimitDb);

} // namespace soundgen
