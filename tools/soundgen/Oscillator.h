#pragma once
#include <cstdint>

namespace soundgen {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One oscillator with its own running phase. The frequency may change on every
// sample (sweeps, vibrato) without a jump in the wave. Square and saw are
// band-limited at their edges so high notes do not alias into hiss. Noise is
// white and depends only on the seed, so renders are repeatable.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, std::uint32_t noiseSeed = 1);

    // The next sample, in about [-1, 1], at the given frequency (ignored by noise).
    double Next(double frequencyHz);

private:
    Waveform waveform_;
    double phase_ = 0.0;
    std::uint32_t noiseState_;
};

}  // namespace soundgen
