/*
 * Splits a signal into low, band and high parts with two state variables. SetCutoff changes only
 * the coefficients and leaves the state alone, so it may run between any two Process calls without
 * restarting the sound.
 */
#include "tools/soundgen/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/SampleRate.h"

namespace soundgen {

// Without this call the a coefficients stay zero and the low-pass output is silent.
Filter::Filter(FilterMode mode) : mode_(mode) { SetCutoff(1000.0, 0.707); }

void Filter::SetCutoff(double hz, double resonance) {
    // The tangent grows without bound at half the sample rate, so the cutoff stops at 19845 Hz.
    const double cutoff = std::clamp(hz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
    k_ = 1.0 / std::max(resonance, 0.1);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

double Filter::Process(double input) {
    // Both outputs must be computed from the old states before those are advanced.
    const double v3 = input - state2_;
    const double v1 = a1_ * state1_ + a2_ * v3;
    const double v2 = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2.0 * v1 - state1_;
    state2_ = 2.0 * v2 - state2_;
    switch (mode_) {
        case FilterMode::LowPass: return v2;
        case FilterMode::BandPass: return v1;
        case FilterMode::HighPass: return input - k_ * v1 - v2;
    }
    return v2;
}

}  // namespace soundgen
