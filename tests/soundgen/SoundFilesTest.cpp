// SPDX-License-Identifier: MIT
// The files soundgen wrote, read back as the mixer reads them: every sound the game's table names
// is there, decodes, is heard, keeps its peak and loudness, and a loop joins where it starts.
#include "Measure.h"
#include "SoundTable.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace {

struct Decoded {
    bool ok = false;
    std::string error;
    int rate = 0;
    std::vector<float> samples; // the first channel
};

Decoded decode(const std::string& path) {
    Decoded d;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        d.error = "not an Ogg Vorbis file: " + path;
        return d;
    }
    d.rate = int(ov_info(&file, -1)->rate);
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            d.error = "a damaged stream in " + path;
            ov_clear(&file);
            return d;
        }
        if (n == 0) break;
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    d.ok = true;
    return d;
}

std::string pathOf(const SoundRow& row) {
    return std::string(SALON_SOUNDS_DIR) + "/" + row.sound + ".ogg";
}

} // namespace

TEST(SoundFiles, EveryRowsSoundDecodesIsHeardAndKeepsItsLevels) {
    double quietest = 0, loudest = -200;
    for (const SoundRow& row : soundRows()) {
        SCOPED_TRACE(row.sound);
        Decoded d = decode(pathOf(row));
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.rate, soundgen::kRate);
        ASSERT_GT(d.samples.size(), size_t(soundgen::kRate / 50)) << "shorter than 20 ms";
        const soundgen::Level level = soundgen::measure(d.samples);
        EXPECT_LE(level.peakDb, soundgen::kPeakCeilingDb);
        const double target =
            row.kind == SOUND_MUSIC ? soundgen::kMusicLoudnessDb : soundgen::kEffectLoudnessDb;
        EXPECT_NEAR(level.loudnessDb, target, soundgen::kLoudnessTolerance);
        if (row.kind != SOUND_MUSIC) {
            quietest = std::min(quietest, level.loudnessDb);
            loudest = std::max(loudest, level.loudnessDb);
        }
    }
    // Every effect lies within 3 dB of every other.
    EXPECT_LE(loudest - quietest, 3.0);
}

TEST(SoundFiles, LoopsJoinWithoutAStep) {
    for (const SoundRow& row : soundRows()) {
        if (row.kind == SOUND_EFFECT) continue;
        SCOPED_TRACE(row.sound);
        Decoded d = decode(pathOf(row));
        ASSERT_TRUE(d.ok) << d.error;
        ASSERT_GT(d.samples.size(), size_t(1000));
        std::vector<float> steps;
        for (size_t i = 1; i < d.samples.size(); ++i)
            steps.push_back(std::fabs(d.samples[i] - d.samples[i - 1]));
        // The loop's own typical step: nine steps in ten within the loop are no larger.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
        const float typical = steps[steps.size() * 9 / 10];
        const float join = std::fabs(d.samples.front() - d.samples.back());
        EXPECT_LE(join, typical) << "the step from the last sample to the first";
    }
}

TEST(SoundFiles, EffectsStartAndEndInSilence) {
    // No click at either end: an effect rises from silence and dies back into it.
    for (const SoundRow& row : soundRows()) {
        if (row.kind != SOUND_EFFECT) continue;
        SCOPED_TRACE(row.sound);
        Decoded d = decode(pathOf(row));
        ASSERT_TRUE(d.ok) << d.error;
        ASSERT_FALSE(d.samples.empty());
        EXPECT_LT(std::fabs(d.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(d.samples.back()), 0.01f);
    }
}
