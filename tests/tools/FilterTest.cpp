/*
 * Judges the filter by the size of its output for known inputs. Gain builds a new filter for each
 * measurement, so no case inherits state from the one before. One test compares loudness below, at
 * and above the cutoff in each mode; the other moves the cutoff before every sample and checks
 * that the output stays bounded.
 */
#include "tools/soundgen/Filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// Ratio of output to input loudness for a steady sine, once the filter has settled.
double Gain(FilterMode mode, double cutoff, double frequency) {
    Filter filter(mode);
    filter.SetCutoff(cutoff, 0.707);
    double in = 0.0, out = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double x = std::sin(2.0 * std::numbers::pi * frequency * i / 44100.0);
        const double y = filter.Process(x);
        // The first 4000 samples, about 0.09 s, are left out so that the start-up transient does
        // not count. The remaining 16000 still hold about 36 cycles at 100 Hz.
        if (i >= 4000) {
            in += x * x;
            out += y * y;
        }
    }
    // Both sums cover the same samples, so their count cancels and this is a ratio of RMS values.
    return std::sqrt(out / in);
}

TEST(Filter, PassesAndStopsTheRightBands) {
    struct Case {
        FilterMode mode;
        double frequency, lowest, highest;
    };
    // Cutoff 1 kHz throughout; a two-pole filter falls by 12 dB per octave.
    const Case cases[] = {
        {FilterMode::LowPass, 100.0, 0.98, 1.01},  {FilterMode::LowPass, 1000.0, 0.68, 0.73},
        {FilterMode::LowPass, 10000.0, 0.0, 0.02}, {FilterMode::HighPass, 100.0, 0.0, 0.02},
        {FilterMode::HighPass, 1000.0, 0.68, 0.73}, {FilterMode::HighPass, 10000.0, 0.98, 1.01},
        {FilterMode::BandPass, 100.0, 0.0, 0.15},  {FilterMode::BandPass, 1000.0, 0.68, 0.73},
        {FilterMode::BandPass, 10000.0, 0.0, 0.15},
    };
    for (const auto& c : cases) {
        const double gain = Gain(c.mode, 1000.0, c.frequency);
        EXPECT_GE(gain, c.lowest) << static_cast<int>(c.mode) << " at " << c.frequency;
        EXPECT_LE(gain, c.highest) << static_cast<int>(c.mode) << " at " << c.frequency;
    }
}

TEST(Filter, StaysStableWhileTheCutoffSweepsEverySample) {
    Filter filter(FilterMode::LowPass);
    double peak = 0.0;
    for (int i = 0; i < 44100; ++i) {
        // The cutoff swings between 50 and 20050 Hz about every 628 samples, while the input is a
        // full-scale square wave with a period of 100 samples.
        filter.SetCutoff(50.0 + 20000.0 * (0.5 + 0.5 * std::sin(i * 0.01)), 4.0);
        peak = std::max(peak, std::fabs(filter.Process(i % 100 < 50 ? 1.0 : -1.0)));
    }
    EXPECT_LT(peak, 10.0);
}

}  // namespace
}  // namespace soundgen
