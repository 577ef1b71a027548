/*
 * Renders single notes and checks their length, silent ends, pitch, sweep and repeatability from
 * the samples alone. Pitch is measured by counting upward zero crossings: the waves counted here
 * cross once a cycle, so the count over a known time gives the frequency. Noise depends on the
 * seed passed last, which is why exact comparison of two renders is possible.
 */
#include "tools/soundgen/NoteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/soundgen/SampleRate.h"

namespace soundgen {
namespace {

// Compares neighbouring pairs within [from, to). A wave that starts at exactly zero and rises is
// not counted there, since no negative sample comes before it; the callers' tolerance of 1 covers
// such edges.
int UpwardCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++count;
    return count;
}

TEST(NoteRenderer, NotesStartAndEndInSilenceAndLastTheirEnvelope) {
    const Instrument instruments[] = {
        Instrument{.layers = {{Waveform::Square}}, .envelope = {0.002, 0.1, 0.5, 0.05}, .cutoffHz = 800.0,
                   .cutoffBoost = 4.0, .drive = 3.0},
        Instrument{.layers = {{Waveform::Noise}}, .envelope = {0.001, 0.05, 0.0, 0.02},
                   .filterMode = FilterMode::HighPass, .cutoffHz = 5000.0},
        Instrument{.layers = {{Waveform::Saw}, {Waveform::Sine, 12.0}}, .sweepSemitones = 24.0, .sweepTime = 0.05},
    };
    for (const Instrument& instrument : instruments) {
        const auto note = RenderNote(instrument, 220.0, 0.3, 1.0, 1);
        // The release is added to the held time: 0.3 s held with a 0.05 s release gives 0.35 s of
        // samples, rounded up.
        ASSERT_EQ(note.size(), static_cast<std::size_t>(std::ceil((0.3 + instrument.envelope.release) * kSampleRate)));
        EXPECT_EQ(note.front(), 0.0f);
        EXPECT_LT(std::fabs(note.back()), 1e-4f);
    }
}

TEST(NoteRenderer, PlaysThePitchAskedFor) {
    const auto note = RenderNote(Instrument{.envelope = {0.001, 0.1, 1.0, 0.01}}, 440.0, 1.0, 1.0, 1);
    // Only the held second is counted; the release lies after it.
    EXPECT_NEAR(UpwardCrossings(note, 0, kSampleRate), 440, 1);
}

TEST(NoteRenderer, SweepStartsAwayFromThePitchAndSettlesOnIt) {
    const Instrument drop{.envelope = {0.001, 0.1, 1.0, 0.01}, .sweepSemitones = 12.0, .sweepTime = 0.2};
    const auto note = RenderNote(drop, 200.0, 0.5, 1.0, 1);
    const std::size_t tenth = kSampleRate / 10;
    // The first 0.1 s averages well above 200 Hz; after the sweep it is 200 Hz.
    EXPECT_GT(UpwardCrossings(note, 0, tenth), 25);
    // This window runs from 0.3 to 0.4 s, past the 0.2 s sweep, and 200 Hz makes 20 cycles in it.
    // The count above 25 in the first window means an average above 250 Hz.
    EXPECT_NEAR(UpwardCrossings(note, 3 * tenth, 4 * tenth), 20, 1);
}

TEST(NoteRenderer, SameSeedSameSamplesAndVelocityScalesLinearly) {
    const Instrument noisy{.layers = {{Waveform::Noise}, {Waveform::Saw}}, .cutoffHz = 2000.0, .drive = 2.0};
    const auto loud = RenderNote(noisy, 300.0, 0.2, 1.0, 42);
    EXPECT_EQ(loud, RenderNote(noisy, 300.0, 0.2, 1.0, 42));
    EXPECT_NE(loud, RenderNote(noisy, 300.0, 0.2, 1.0, 43));
    const auto soft = RenderNote(noisy, 300.0, 0.2, 0.5, 42);
    // Halving must hold even with drive set. Velocity applied ahead of a non-linear stage would
    // not scale the samples evenly.
    for (std::size_t i = 0; i < loud.size(); i += 97) EXPECT_NEAR(soft[i], loud[i] * 0.5f, 1e-6f);
}

}  // namespace
}  // namespace soundgen
