/*
 * Turns one note into samples: per sample it bends the pitch, sums the oscillator layers, filters,
 * clips, and finally applies envelope and gain. Oscillators and filter are created anew for each
 * call, so notes share no state and can be rendered in any order.
 */
#include "tools/soundgen/NoteRenderer.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/SampleRate.h"

namespace soundgen {

namespace {

// The cutoff is recomputed every few samples: the tangent in the filter
// coefficients is the dearest part of a note otherwise, and a sweep this
// coarse is still far finer than the ear hears.
constexpr int kCutoffUpdateInterval = 16;

// Twelve semitones double the frequency: 12 gives 2, -12 gives 0.5.
double SemitoneRatio(double semitones) { return std::exp2(semitones / 12.0); }

}  // namespace

std::vector<float> RenderNote(const Instrument& instrument, double frequencyHz, double gateSeconds,
                              double velocity, std::uint32_t seed) {
    const Adsr& envelope = instrument.envelope;
    // Rounded up so that the tail of the release is not cut off.
    const auto length = static_cast<std::size_t>(std::ceil(envelope.Length(gateSeconds) * kSampleRate));
    std::vector<float> out(length);

    std::vector<Oscillator> oscillators;
    std::vector<double> layerRatios;
    for (std::size_t i = 0; i < instrument.layers.size(); ++i) {
        const OscillatorLayer& layer = instrument.layers[i];
        // Mixing in the layer index gives two noise layers different sequences; the unsigned
        // product simply wraps.
        oscillators.emplace_back(layer.waveform, seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u);
        layerRatios.push_back(SemitoneRatio(layer.semitones + layer.cents / 100.0));
    }
    const bool filtered = instrument.cutoffHz > 0.0 || instrument.cutoffPerNoteHz > 0.0;
    Filter filter(instrument.filterMode);

    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double offset = 0.0;
        if (instrument.sweepTime > 0.0 && t < instrument.sweepTime) {
            // Squaring makes the glide slow down as it lands: halfway through, a sweep of -12
            // semitones has only -3 left.
            const double left = 1.0 - t / instrument.sweepTime;
            offset += instrument.sweepSemitones * left * left;
        }
        if (instrument.vibratoSemitones != 0.0)
            offset += instrument.vibratoSemitones * std::sin(2.0 * std::numbers::pi * instrument.vibratoHz * t);
        const double frequency = frequencyHz * SemitoneRatio(offset);

        double sample = 0.0;
        for (std::size_t l = 0; l < oscillators.size(); ++l)
            sample += instrument.layers[l].gain * oscillators[l].Next(frequency * layerRatios[l]);

        if (filtered) {
            // True at sample 0, so the filter has its real cutoff before the first Process call;
            // later updates come every 0.36 ms.
            if (i % kCutoffUpdateInterval == 0) {
                const double base = instrument.cutoffHz + instrument.cutoffPerNoteHz * frequency;
                const double boost = 1.0 + instrument.cutoffBoost * std::exp(-t / instrument.cutoffBoostTime);
                filter.SetCutoff(base * boost, instrument.resonance);
            }
            sample = filter.Process(sample);
        }
        // Dividing by tanh(drive) keeps an input of 1 at 1 while lifting quieter ones: with drive
        // 3, 0.5 becomes about 0.91. Zero drive skips the step, which would otherwise be 0 / 0.
        if (instrument.drive > 0.0) sample = std::tanh(instrument.drive * sample) / std::tanh(instrument.drive);
        // The envelope comes after the clipping, so a fading note gets quieter without losing its
        // distortion.
        out[i] = static_cast<float>(sample * envelope.Level(t, gateSeconds) * velocity * instrument.gain);
    }
    return out;
}

}  // namespace soundgen
