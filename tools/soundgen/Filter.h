#pragma once

namespace soundgen {

enum class FilterMode { LowPass, BandPass, HighPass };

// Two-pole state-variable filter (trapezoidal form). It stays stable while its
// cutoff moves on every call, which the pluck and sweep sounds rely on.
class Filter {
public:
    explicit Filter(FilterMode mode = FilterMode::LowPass);

    // Cutoff in Hz, clamped below the Nyquist frequency; resonance is the Q
    // (0.707 is flat, higher rings at the cutoff).
    void SetCutoff(double hz, double resonance);
    double Process(double input);

private:
    FilterMode mode_;
    double k_ = 1.414;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double state1_ = 0.0, state2_ = 0.0;
};

}  // namespace soundgen
