/*
 * Generates one waveform sample per call from a phase kept in [0, 1). Next returns the value at
 * the current phase and then moves on, so a frequency change alters only the step size.
 */
#include "tools/soundgen/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/SampleRate.h"

namespace soundgen {

namespace {

// Polynomial correction of a unit step at phase 0, spread over one sample on
// each side of the edge; dt is the phase increment per sample.
double EdgeCorrection(double phase, double dt) {
    // Just after the edge the correction runs from -1 to 0, just before it from 0 to 1.
    if (phase < dt) {
        const double x = phase / dt;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

}  // namespace

// Zero is replaced because the xorshift noise would stay at zero forever.
Oscillator::Oscillator(Waveform waveform, std::uint32_t noiseSeed)
    : waveform_(waveform), noiseState_(noiseSeed == 0 ? 0x9E3779B9u : noiseSeed) {}

double Oscillator::Next(double frequencyHz) {
    const double dt = std::fabs(frequencyHz) / kSampleRate;
    const double p = phase_;
    phase_ += dt;
    phase_ -= std::floor(phase_);
    switch (waveform_) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * p);
        case Waveform::Square: {
            // Shifts the falling edge at phase 0.5 to 0, where EdgeCorrection expects it.
            double second = p + 0.5;
            second -= std::floor(second);
            return (p < 0.5 ? 1.0 : -1.0) + EdgeCorrection(p, dt) - EdgeCorrection(second, dt);
        }
        case Waveform::Triangle:
            if (p < 0.25) return 4.0 * p;
            if (p < 0.75) return 2.0 - 4.0 * p;
            return 4.0 * p - 4.0;
        case Waveform::Saw:
            // The saw jumps down when the phase wraps, hence the minus sign.
            return 2.0 * p - 1.0 - EdgeCorrection(p, dt);
        case Waveform::Noise:
            noiseState_ ^= noiseState_ << 13;
            noiseState_ ^= noiseState_ >> 17;
            noiseState_ ^= noiseState_ << 5;
            // Maps the 32-bit state from 0..2^32 to -1..1.
            return static_cast<double>(noiseState_) / 2147483648.0 - 1.0;
    }
    return 0.0;
}

}  // namespace soundgen
