// SPDX-License-Identifier: MIT
// The sounds. Effects are short and soft-edged; strokes are filtered noise that swells with the
// hand's to and fro; the three music loops are a pad, a bass and a plucked tune over eight bars.
#include "Sounds.h"

#include <array>
#include <cmath>

namespace soundgen {

namespace {

// Equal-tempered note from its MIDI number (69 is A4, 440 Hz).
double note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

constexpr Envelope kClick{0.002, 0, 0.05, 0.01};

Buffer tap() {
    Buffer b;
    addTone(b, 0, 0.09, 1050, 0.5, Envelope{0.002, 0, 0.06, 0.01}, kPure, 700);
    Noise(11).add(b, 0, 0.02, 0.12, {2000, 7000}, kClick);
    return b;
}

Buffer pick() {
    Buffer b;
    addPluck(b, 0, note(79), 0.4, 0.18);
    addPluck(b, 0.07, note(86), 0.4, 0.25);
    return b;
}

Buffer refuse() {
    Buffer b;
    addTone(b, 0, 0.16, 260, 0.5, Envelope{0.006, 0, 0.12, 0.02}, kWarm, 220);
    addTone(b, 0.15, 0.22, 220, 0.5, Envelope{0.006, 0, 0.16, 0.03}, kWarm, 185);
    return b;
}

// A stroke: noise in a band, its level swelling at the hand's pace; seamless over one second.
Buffer stroke(uint32_t seed, NoiseBand band, double rate, double depth, double length = 1.0) {
    Buffer b;
    Noise noise(seed);
    const double overlap = 0.08;
    noise.add(b, 0, length + overlap, 0.5, band, Envelope{0, 10, 1, 0});
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = float(b[i] * swell(double(i) / kRate, rate, depth));
    crossfadeLoop(b, length, overlap);
    return b;
}

Buffer strokePluck() {
    // Small plucks, four a second, each a tick and a tiny pull of skin.
    Buffer b;
    Noise noise(31);
    for (int k = 0; k < 4; ++k) {
        const double t = 0.05 + k * 0.25;
        addTone(b, t, 0.06, 1400 + 90 * k, 0.35, Envelope{0.002, 0, 0.04, 0.01}, kPure, 1000);
        noise.add(b, t, 0.03, 0.2, {1500, 6000}, kClick);
    }
    wrapLoop(b, 1.0);
    return b;
}

Buffer strokeCurler() {
    // A soft warm whirr with a slow flutter, and a breath of air.
    Buffer b;
    Timbre whirr{0.4, 0.15, 6, 0.01};
    addTone(b, 0, 1.0, 165, 0.35, Envelope{0, 10, 1, 0}, whirr);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = float(b[i] * swell(double(i) / kRate, 6, 0.3));
    Buffer air = stroke(37, {600, 2500}, 2, 0.3);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += 0.3f * air[i];
    return b;
}

Buffer strokeTape() {
    // The sticky crackle of tape pressed on: tiny clicks at uneven times.
    Buffer b;
    Noise noise(41), when(43);
    for (int k = 0; k < 24; ++k) {
        const double t = (k + 0.5 + 0.4 * when.next()) / 24.0;
        noise.add(b, t, 0.012, 0.1 + 0.04 * when.next(), {1200, 5000}, Envelope{0.001, 0, 0.008, 0.002});
    }
    Buffer bed = stroke(47, {400, 1500}, 3, 0.4);
    for (size_t i = 0; i < bed.size(); ++i)
        bed[i] *= 0.6f;
    wrapLoop(b, 1.0);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += bed[i];
    return b;
}

Buffer waxRip() {
    Buffer b;
    Noise(51).add(b, 0, 0.28, 0.8, {900, 6000, 300, 2500}, Envelope{0.01, 0.05, 0.2, 0.03});
    return b;
}

Buffer coin() {
    Buffer b;
    addBell(b, 0, note(91), 0.35, 0.35);
    addBell(b, 0.05, note(96), 0.3, 0.4);
    return b;
}

Buffer arpeggio(std::initializer_list<int> notes, double step, double ring, double amp) {
    Buffer b;
    double t = 0;
    for (int n : notes) {
        addBell(b, t, note(n), amp, ring);
        t += step;
    }
    return b;
}

Buffer levelUp() {
    Buffer b = arpeggio({72, 76, 79, 84}, 0.09, 0.5, 0.3);
    addTone(b, 0.36, 0.5, note(84), 0.15, Envelope{0.02, 0.1, 0.4, 0.05}, kSoft);
    return b;
}

Buffer unlock() {
    Buffer b = arpeggio({79, 84, 88, 91, 96}, 0.06, 0.6, 0.25);
    Noise(61).add(b, 0.1, 0.8, 0.08, {5000, 12000}, Envelope{0.1, 0.1, 0.5, 0.1});
    return b;
}

Buffer place() {
    Buffer b;
    addTone(b, 0, 0.25, 140, 0.6, Envelope{0.003, 0, 0.15, 0.03}, kWarm, 110);
    Noise(71).add(b, 0, 0.05, 0.25, {600, 3000}, kClick);
    addTone(b, 0.02, 0.1, 620, 0.15, Envelope{0.002, 0, 0.05, 0.01}, kPure);
    return b;
}

Buffer flap() {
    Buffer b;
    Noise(81).add(b, 0, 0.16, 0.7, {300, 2500, 200, 900}, Envelope{0.015, 0, 0.12, 0.02});
    return b;
}

Buffer bounce() {
    Buffer b;
    addTone(b, 0, 0.22, 190, 0.55, Envelope{0.004, 0, 0.2, 0.03}, Timbre{0.3, 0.1, 18, 0.02}, 520);
    return b;
}

Buffer caught() {
    Buffer b;
    addPluck(b, 0, note(81), 0.35, 0.15);
    addPluck(b, 0.05, note(88), 0.35, 0.2);
    return b;
}

Buffer lightning() {
    // A soft distant crack and a rumble: loud enough to tell, never a jolt.
    Buffer b;
    Noise noise(91);
    noise.add(b, 0, 0.12, 0.5, {1500, 7000}, Envelope{0.004, 0, 0.08, 0.02});
    noise.add(b, 0.03, 0.8, 0.9, {40, 400}, Envelope{0.05, 0.1, 0.6, 0.1});
    return b;
}

Buffer brick() {
    Buffer b;
    addTone(b, 0, 0.12, 700, 0.45, Envelope{0.002, 0, 0.07, 0.02}, kWarm, 560);
    Noise(101).add(b, 0, 0.03, 0.2, {1000, 4000}, kClick);
    return b;
}

Buffer powerUp() {
    Buffer b;
    addTone(b, 0, 0.5, 400, 0.4, Envelope{0.02, 0.25, 0.2, 0.05}, Timbre{0.2, 0.05, 9, 0.015}, 1300);
    return b;
}

Buffer rocket() {
    Buffer b;
    Noise(111).add(b, 0, 0.75, 0.8, {200, 1200, 800, 6000}, Envelope{0.12, 0.3, 0.4, 0.1});
    return b;
}

Buffer fish() {
    Buffer b;
    addTone(b, 0, 0.09, 320, 0.5, Envelope{0.004, 0, 0.07, 0.02}, kPure, 950);
    addTone(b, 0.1, 0.12, 420, 0.45, Envelope{0.004, 0, 0.09, 0.02}, kPure, 1200);
    return b;
}

Buffer cardFlip() {
    Buffer b;
    Noise(121).add(b, 0, 0.08, 0.8, {1500, 6000, 2500, 8000}, Envelope{0.004, 0, 0.05, 0.01});
    return b;
}

Buffer cardMatch() {
    Buffer b;
    addBell(b, 0, note(88), 0.3, 0.35);
    addBell(b, 0.08, note(95), 0.3, 0.45);
    return b;
}

Buffer throwRight() {
    Buffer b;
    addPluck(b, 0, note(84), 0.4, 0.2);
    addPluck(b, 0.1, note(91), 0.4, 0.3);
    return b;
}

Buffer throwWrong() {
    Buffer b;
    addTone(b, 0, 0.18, note(64), 0.45, Envelope{0.01, 0, 0.14, 0.03}, kWarm);
    addTone(b, 0.16, 0.25, note(60), 0.45, Envelope{0.01, 0, 0.2, 0.04}, kWarm);
    return b;
}

Buffer oddFound() {
    Buffer b;
    addBell(b, 0, note(93), 0.3, 0.4);
    Noise(131).add(b, 0.02, 0.3, 0.06, {6000, 14000}, Envelope{0.03, 0, 0.2, 0.05});
    return b;
}

Buffer pop() {
    Buffer b;
    addTone(b, 0, 0.07, 380, 0.55, Envelope{0.002, 0, 0.05, 0.01}, kPure, 1500);
    return b;
}

Buffer bomb() {
    // A muffled boom, round rather than sharp.
    Buffer b;
    addTone(b, 0, 0.7, 90, 0.6, Envelope{0.01, 0.05, 0.5, 0.1}, kWarm, 38);
    Noise(141).add(b, 0, 0.6, 0.7, {50, 500}, Envelope{0.01, 0.03, 0.4, 0.1});
    return b;
}

Buffer countdown() {
    Buffer b;
    addTone(b, 0, 0.14, note(81), 0.45, Envelope{0.004, 0.03, 0.08, 0.02}, kSoft);
    return b;
}

Buffer win() {
    Buffer b = arpeggio({72, 76, 79}, 0.12, 0.4, 0.28);
    for (int n : {72, 76, 79, 84})
        addTone(b, 0.38, 1.1, note(n), 0.11, Envelope{0.02, 0.3, 0.7, 0.15}, kSoft);
    addBell(b, 0.38, note(96), 0.2, 0.8);
    return b;
}

Buffer lose() {
    // "Oh well": three soft notes falling, the last one sliding down.
    Buffer b;
    Timbre soft{0.3, 0.1, 5, 0.006};
    addTone(b, 0, 0.3, note(67), 0.4, Envelope{0.02, 0.1, 0.2, 0.05}, soft);
    addTone(b, 0.3, 0.3, note(66), 0.4, Envelope{0.02, 0.1, 0.2, 0.05}, soft);
    addTone(b, 0.6, 0.7, note(65), 0.4, Envelope{0.02, 0.2, 0.5, 0.12}, soft, note(62));
    return b;
}

// Eight bars: a four-chord progression played twice, a pad holding each chord, a bass on the
// beats and a plucked tune walking the chord's notes, with soft brushes on the off-beats. Rendered
// past the end and wrapped, so the loop joins where it starts.
struct Song {
    double bpm;
    std::array<std::array<int, 3>, 4> progression; // MIDI notes of each chord, bars 1-4 and again 5-8
    std::array<int, 8> tune; // the tune's pattern: chord note index per eighth (-1 rest)
    uint32_t seed;
    double brushes; // level of the off-beat brushes
};

Buffer music(const Song& song) {
    const double beat = 60.0 / song.bpm, bar = 4 * beat, length = 8 * bar;
    Buffer b;
    Noise noise(song.seed);
    for (int k = 0; k < 8; ++k) {
        const double t = k * bar;
        const auto& chord = song.progression[size_t(k % 4)];
        for (int n : chord) {
            // Two slightly detuned voices: a slow, breathing pad.
            addTone(b, t, bar + 0.6, note(n), 0.07, Envelope{0.25, bar - 0.25, 1.5, 0.6}, kPure);
            addTone(b, t, bar + 0.6, note(n) * 1.003, 0.05, Envelope{0.3, bar - 0.3, 1.5, 0.6}, kPure);
        }
        for (int q = 0; q < 4; ++q)
            addPluck(b, t + q * beat, note(chord[q % 2 == 0 ? 0 : 2] - 24), 0.22, beat * 0.9);
        for (int e = 0; e < 8; ++e) {
            int idx = song.tune[size_t((e + k) % 8)];
            if (idx < 0) continue;
            int n = chord[size_t(idx % 3)] + 12 + (idx >= 3 ? 12 : 0);
            addPluck(b, t + e * beat / 2, note(n), 0.12, beat * 0.8);
        }
        for (int q = 0; q < 4; ++q)
            noise.add(b, t + (q + 0.5) * beat, 0.08, song.brushes, {5000, 11000},
                      Envelope{0.005, 0, 0.05, 0.02});
    }
    wrapLoop(b, length);
    return b;
}

struct MusicRecipe {
    const char* name;
    Song song;
};

const auto kMusic = std::to_array<MusicRecipe>({
    // C, Am, F, G: warm and easy, for the street and the halls.
    {"music_halls",
     {96,
      {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}},
      {0, -1, 1, 2, -1, 1, 3, -1},
      151,
      0.03}},
    // F, Dm, Bb, C: calm, for working on the customer.
    {"music_stations",
     {84,
      {{{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}}},
      {0, -1, -1, 2, -1, 1, -1, -1},
      161,
      0.02}},
    // G, Em, C, D: brighter and quicker, for the mini-games.
    {"music_games",
     {120, {{{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}}}, {0, 1, 2, 1, 3, 2, 1, -1}, 171, 0.04}},
});

// The plain strokes differ only in their noise: its seed, its band, how fast and how deep it swells.
struct StrokeRecipe {
    const char* name;
    uint32_t seed;
    NoiseBand band;
    double rate, depth;
};

const auto kStrokes = std::to_array<StrokeRecipe>({
    {"stroke_brush", 201, {700, 3500}, 3, 0.5},
    {"stroke_polish", 202, {2000, 7000}, 4, 0.35},
    {"stroke_scrape", 203, {350, 1600}, 8, 0.6},
    {"stroke_spray", 204, {3000, 10000}, 6, 0.12},
    {"stroke_towel", 205, {180, 900}, 2, 0.55},
});

} // namespace

const std::vector<Sound>& sounds() {
    static const std::vector<Sound> all = [] {
        std::vector<Sound> list = {
            {"tap", Kind::EFFECT, tap},
            {"pick", Kind::EFFECT, pick},
            {"refuse", Kind::EFFECT, refuse},
            {"stroke_pluck", Kind::LOOP, strokePluck},
            {"stroke_curler", Kind::LOOP, strokeCurler},
            {"stroke_tape", Kind::LOOP, strokeTape},
            {"wax_rip", Kind::EFFECT, waxRip},
            {"coin", Kind::EFFECT, coin},
            {"level_up", Kind::EFFECT, levelUp},
            {"unlock", Kind::EFFECT, unlock},
            {"place", Kind::EFFECT, place},
            {"flap", Kind::EFFECT, flap},
            {"bounce", Kind::EFFECT, bounce},
            {"catch", Kind::EFFECT, caught},
            {"lightning", Kind::EFFECT, lightning},
            {"brick", Kind::EFFECT, brick},
            {"power_up", Kind::EFFECT, powerUp},
            {"rocket", Kind::EFFECT, rocket},
            {"fish", Kind::EFFECT, fish},
            {"card_flip", Kind::EFFECT, cardFlip},
            {"card_match", Kind::EFFECT, cardMatch},
            {"throw_right", Kind::EFFECT, throwRight},
            {"throw_wrong", Kind::EFFECT, throwWrong},
            {"odd_found", Kind::EFFECT, oddFound},
            {"pop", Kind::EFFECT, pop},
            {"bomb", Kind::EFFECT, bomb},
            {"countdown", Kind::EFFECT, countdown},
            {"win", Kind::EFFECT, win},
            {"lose", Kind::EFFECT, lose},
        };
        for (const StrokeRecipe& r : kStrokes)
            list.push_back({r.name, Kind::LOOP, [r] { return stroke(r.seed, r.band, r.rate, r.depth); }});
        for (const MusicRecipe& r : kMusic)
            list.push_back({r.name, Kind::MUSIC, [&song = r.song] { return music(song); }});
        return list;
    }();
    return all;
}

} // namespace soundgen
