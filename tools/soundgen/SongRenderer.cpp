/*
 * Turns a Song into mono float samples, either as a loop that wraps around or as a clip that grows
 * to fit. Both renderers pass RenderNotes a callback that adds each finished note at its start
 * sample, then call Finish for saturation and peak level. The loop adds its drones before Finish
 * so they share the mix's scaling, while the one-shot fades its edges afterwards.
 */
#include "tools/soundgen/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/soundgen/NoteRenderer.h"
#include "tools/soundgen/SampleRate.h"
#include "tools/soundgen/Score.h"

namespace soundgen {

namespace {

constexpr double kFadeInSeconds = 0.002;
constexpr double kFadeOutSeconds = 0.010;

// Stays fractional so that rounding happens once per position instead of adding up beat by beat.
// At 128 bpm a beat lasts 60 / 128 = 0.46875 seconds.
double SamplesPerBeat(const Song& song) { return 60.0 / song.bpm * kSampleRate; }

// Renders every note of every part and hands it to mix with its first
// sample's position on the song's timeline. Notes are mixed as they are made,
// so a long song never holds all of them at once.
template <typename Mix>
void RenderNotes(const Song& song, Mix&& mix) {
    const double samplesPerBeat = SamplesPerBeat(song);
    for (std::size_t p = 0; p < song.parts.size(); ++p) {
        const Part& part = song.parts[p];
        const std::vector<ScoreNote> score = ParseScore(part.score);
        std::uint32_t noteIndex = 0;
        double beat = part.startBeat;
        for (int r = 0; r < part.repeats; ++r) {
            for (const ScoreNote& note : score) {
                // Seconds the note is held. Legato shortens only this, not the step to the next
                // note: at 120 bpm a one-beat note with legato 0.9 is held for 0.45 seconds of its
                // 0.5.
                const double gate = note.beats * part.legato / song.bpm * 60.0;
                for (const int pitch : note.pitches) {
                    // The count runs on through repeats and chord pitches, so those get different
                    // seeds, yet the same song gives the same seeds on each run. Reordering the
                    // parts changes them.
                    const std::uint32_t seed = static_cast<std::uint32_t>(p + 1) * 1000003u + ++noteIndex * 7919u;
                    mix(RenderNote(part.instrument, MidiToFrequency(pitch), gate, note.velocity * part.gain, seed),
                        static_cast<std::size_t>(std::llround(beat * samplesPerBeat)));
                }
                // A rest has no pitches, so this step is its whole effect.
                beat += note.beats;
            }
        }
    }
}

void AddDrone(std::vector<float>& loop, const Drone& drone) {
    const auto n = static_cast<std::int64_t>(loop.size());
    const double loopSeconds = static_cast<double>(n) / kSampleRate;
    // Over a 30-second loop MIDI 38, about 73.416 Hz, would make 2202.49 cycles; rounding to 2202
    // gives 73.4 Hz. The minimum of 1 keeps a very short loop from getting a constant zero.
    const std::int64_t cycles = std::max<std::int64_t>(1, std::llround(MidiToFrequency(drone.midi) * loopSeconds));
    double norm = 0.0;
    // The largest sum the harmonics could reach, so dividing by it keeps the stack within -1..1.
    for (int h = 1; h <= drone.harmonics; ++h) norm += 1.0 / h;
    const double step = 2.0 * std::numbers::pi / static_cast<double>(n);
    // Phases are taken modulo the loop length in integers, so the wave is
    // periodic over the loop to the last bit.
    for (std::int64_t i = 0; i < n; ++i) {
        double sample = 0.0;
        for (int h = 1; h <= drone.harmonics; ++h)
            sample += std::sin(step * static_cast<double>((h * cycles * i) % n)) / h;
        const double swell = 1.0 + drone.tremoloDepth * std::sin(step * static_cast<double>((drone.tremoloCycles * i) % n));
        loop[static_cast<std::size_t>(i)] += static_cast<float>(drone.gain * swell * sample / norm);
    }
}

void Normalise(std::vector<float>& samples, double peak) {
    float loudest = 0.0f;
    for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silent or empty samples have no peak to scale from, and dividing by it would fail.
    if (loudest == 0.0f) return;
    const auto scale = static_cast<float>(peak / loudest);
    for (float& s : samples) s *= scale;
}

// Saturation is a fixed curve applied sample by sample, so a loop stays as
// seamless as it was.
void Finish(std::vector<float>& samples, const Song& song) {
    if (song.saturation > 0.0) {
        // The curve depends on level, so the mix is first brought to a peak of 1. With a drive of
        // 1.6, a sample of 0.5 becomes tanh(0.8) / tanh(1.6), about 0.72, while 1 stays 1.
        Normalise(samples, 1.0);
        const double drive = song.saturation;
        for (float& s : samples) s = static_cast<float>(std::tanh(drive * s) / std::tanh(drive));
    }
    Normalise(samples, song.peak);
}

}  // namespace

std::size_t LoopSamples(const Song& song) {
    return static_cast<std::size_t>(std::llround(song.bars * song.beatsPerBar * SamplesPerBeat(song)));
}

std::vector<float> RenderLoop(const Song& song) {
    std::vector<float> loop(LoopSamples(song));
    RenderNotes(song, [&loop](const std::vector<float>& note, std::size_t start) {
        // The modulo also handles a tail longer than the loop, which wraps more than once. The
        // loop needs at least one sample here.
        for (std::size_t i = 0; i < note.size(); ++i) loop[(start + i) % loop.size()] += note[i];
    });
    for (const Drone& drone : song.drones) AddDrone(loop, drone);
    Finish(loop, song);
    return loop;
}

std::vector<float> RenderOneShot(const Song& song) {
    std::vector<float> clip;
    RenderNotes(song, [&clip](const std::vector<float>& note, std::size_t start) {
        // Each part starts again from its own start beat, so a later note may lie earlier in the
        // clip; the clip only ever grows, and new samples start at zero.
        if (clip.size() < start + note.size()) clip.resize(start + note.size());
        for (std::size_t i = 0; i < note.size(); ++i) clip[start + i] += note[i];
    });
    Finish(clip, song);

    const std::size_t length = clip.size();
    // Capped at the clip's length, so very short clips stay in bounds.
    const auto fadeIn = std::min(length, static_cast<std::size_t>(kFadeInSeconds * kSampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) clip[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    const auto fadeOut = std::min(length, static_cast<std::size_t>(kFadeOutSeconds * kSampleRate));
    for (std::size_t i = 0; i < fadeOut; ++i)
        clip[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    return clip;
}

}  // namespace soundgen
