/*
 * Checks raw oscillator output by statistics and by sample-to-sample steps. The periodic waves are
 * measured for frequency, offset and peak, and the sine also for continuity when its frequency
 * changes. Noise is checked for its distribution, for independence between samples and for giving
 * the same sequence again from the same seed.
 */
#include "tools/soundgen/Oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace soundgen {
namespace {

// Takes the oscillator by reference so that its state carries on into later calls, which the
// continuity test relies on.
std::vector<double> Generate(Oscillator& oscillator, double frequency, int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(oscillator.Next(frequency));
    return out;
}

TEST(Oscillator, PeriodicWavesHaveTheirFrequencyNoOffsetAndUnitPeak) {
    for (const Waveform waveform : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        Oscillator oscillator(waveform);
        // 441 Hz for one second is exactly 441 cycles.
        const auto wave = Generate(oscillator, 441.0, 44100);
        int upward = 0;
        double sum = 0.0, peak = 0.0;
        for (std::size_t i = 1; i < wave.size(); ++i) {
            if (wave[i - 1] < 0.0 && wave[i] >= 0.0) ++upward;
            sum += wave[i];
            peak = std::max(peak, std::fabs(wave[i]));
        }
        const int w = static_cast<int>(waveform);
        EXPECT_NEAR(upward, 441, 1) << w;
        EXPECT_NEAR(sum / wave.size(), 0.0, 0.01) << w;
        EXPECT_GT(peak, 0.95) << w;
        // The bound lies a little above 1 to leave room for a small overshoot.
        EXPECT_LT(peak, 1.1) << w;
    }
}

TEST(Oscillator, FrequencyChangesKeepTheWaveContinuous) {
    Oscillator oscillator(Waveform::Sine);
    // 123 samples at 200 Hz are about 0.56 of a cycle, so the frequency changes in mid-cycle,
    // where a restarted phase would show as a jump.
    Generate(oscillator, 200.0, 123);
    double previous = oscillator.Next(200.0);
    // A unit sine changes by at most 2 * pi * f per second, which at 2000 Hz is about 0.285 per
    // sample.
    const double largestStep = 2.0 * std::numbers::pi * 2000.0 / 44100.0;
    for (int i = 0; i < 500; ++i) {
        const double sample = oscillator.Next(2000.0);
        EXPECT_LE(std::fabs(sample - previous), largestStep + 1e-9) << i;
        previous = sample;
    }
}

TEST(Oscillator, NoiseIsWhiteCentredAndRepeatablePerSeed) {
    Oscillator a(Waveform::Noise, 7), b(Waveform::Noise, 7), c(Waveform::Noise, 8);
    const auto first = Generate(a, 0.0, 20000);
    EXPECT_EQ(first, Generate(b, 0.0, 20000));
    EXPECT_NE(first, Generate(c, 0.0, 20000));
    double sum = 0.0, squares = 0.0, neighbours = 0.0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        sum += first[i];
        squares += first[i] * first[i];
        if (i > 0) neighbours += first[i] * first[i - 1];
        ASSERT_LE(std::fabs(first[i]), 1.0);
    }
    EXPECT_NEAR(sum / first.size(), 0.0, 0.02);
    // Values spread evenly over -1 to 1 have a mean square of 1/3, so their RMS is about 0.577.
    EXPECT_NEAR(std::sqrt(squares / first.size()), 1.0 / std::sqrt(3.0), 0.02);
    // Successive samples are unrelated.
    EXPECT_NEAR(neighbours / squares, 0.0, 0.05);
}

}  // namespace
}  // namespace soundgen
