#pragma once
#include <vector>

#include "tools/soundgen/Adsr.h"
#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Oscillator.h"

namespace soundgen {

// One oscillator of an instrument, tuned relative to the note played.
struct OscillatorLayer {
    Waveform waveform = Waveform::Sine;
    double semitones = 0.0;
    double cents = 0.0;
    double gain = 1.0;
};

// How one note sounds: oscillators summed, then filtered, shaped and enveloped.
// A cutoff of 0 leaves the sound unfiltered.
struct Instrument {
    std::vector<OscillatorLayer> layers{OscillatorLayer{}};
    Adsr envelope;

    FilterMode filterMode = FilterMode::LowPass;
    double cutoffHz = 0.0;
    // Added to the cutoff: this many times the note's frequency, so high notes stay as bright as low ones.
    double cutoffPerNoteHz = 0.0;
    // The cutoff starts (1 + boost) times higher and falls back with this time constant: a pluck.
    double cutoffBoost = 0.0;
    double cutoffBoostTime = 0.1;
    double resonance = 0.707;

    // The pitch starts this many semitones away from the note and glides onto it over sweepTime.
    double sweepSemitones = 0.0;
    double sweepTime = 0.0;

    double vibratoSemitones = 0.0;
    double vibratoHz = 5.0;

    // Soft clipping after the filter; 0 is clean, a few units is crunchy.
    double drive = 0.0;
    double gain = 1.0;
};

}  // namespace soundgen
