/*
 * Checks how whole songs become samples, either as a loop that must repeat without a click or as a
 * single pass that dies away. RenderLoop and RenderOneShot take the same Song, so one test
 * rebuilds the loop from the single pass and compares the two. LoopJoinError measures the seam
 * wherever smoothness matters. Both renderers scale their result to the song's peak, so tests
 * compare shapes or ratios, not raw levels.
 */
#include "tools/soundgen/SongRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tests/tools/LoopJoin.h"
#include "tools/soundgen/SampleRate.h"

namespace soundgen {
namespace {

using testing::LoopJoinError;

// The one-second release lets a late note ring well past the end of a loop.
const Instrument kOrgan{.layers = {{Waveform::Sine}}, .envelope = {0.01, 0.1, 0.8, 1.0}};

// Two bars at 120 bpm, four seconds, with one long note struck on the last beat.
Song LateNoteSong() {
    Song song{.bpm = 120.0, .beatsPerBar = 4, .bars = 2, .peak = 0.5};
    // The rest fills seven of the eight beats, so the note starts at 3.5 s, is held until 4.5 s
    // and fades until 5.5 s, while the loop ends at 4 s.
    song.parts = {Part{.name = "organ", .instrument = kOrgan, .score = "r:7 E4:2", .legato = 1.0}};
    return song;
}

TEST(SongRenderer, LoopLastsItsBars) {
    Song song = LateNoteSong();
    // Eight beats at 120 bpm take half a second each.
    EXPECT_EQ(LoopSamples(song), 4u * kSampleRate);
    EXPECT_EQ(RenderLoop(song).size(), 4u * kSampleRate);
    song.bpm = 84.0;
    song.bars = 8;
    EXPECT_EQ(LoopSamples(song), static_cast<std::size_t>(std::llround(32 * 60.0 / 84.0 * kSampleRate)));
}

TEST(SongRenderer, WhatRingsPastTheEndOfTheLoopIsFoldedOntoItsStart) {
    const Song song = LateNoteSong();
    const auto loop = RenderLoop(song);
    const auto once = RenderOneShot(song);
    const std::size_t n = loop.size();
    ASSERT_GT(once.size(), n + kSampleRate);

    // The loop is the once-through render with its overhang added back at the start.
    std::vector<double> folded(n);
    double peak = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Loop sample i also receives what sounds one loop length later. One fold is enough
        // because the single pass, about 5.5 s, is shorter than two loops.
        folded[i] = once[i] + (i + n < once.size() ? once[i + n] : 0.0);
        peak = std::max(peak, std::fabs(folded[i]));
    }
    // Dividing by the measured peak cancels the scaling already in the single pass, and 0.5 is the
    // song's own peak.
    for (std::size_t i = 0; i < n; i += 31) ASSERT_NEAR(loop[i], folded[i] * 0.5 / peak, 2e-3) << i;

    // Cutting the note at the loop end would click; folded, the join is smooth.
    std::vector<float> cut(once.begin(), once.begin() + static_cast<std::ptrdiff_t>(n));
    // The cut version ends in the middle of the held note but starts in silence, so its join must
    // measure as a click.
    EXPECT_GT(LoopJoinError(cut), 0.05);
    EXPECT_LT(LoopJoinError(loop), 0.002);
}

TEST(SongRenderer, DronesJoinTheLoopExactly) {
    for (const int midi : {33, 38, 45, 50, 57}) {
        // Fifteen beats at 97 bpm last about 9.28 s, which is not a whole number of cycles at
        // these pitches: midi 33, 55 Hz, makes about 510.3. A drone left at its exact pitch would
        // therefore not meet its own start.
        Song song{.bpm = 97.0, .beatsPerBar = 3, .bars = 5, .peak = 0.8};
        song.drones = {Drone{.midi = midi, .harmonics = 8, .gain = 0.2, .tremoloDepth = 0.3, .tremoloCycles = 3}};
        const auto loop = RenderLoop(song);
        EXPECT_LT(LoopJoinError(loop), 0.01) << midi;
        // The drone sounds from the very first sample: it has no attack to hide a join.
        EXPECT_GT(std::fabs(loop[37]) + std::fabs(loop[71]), 0.01) << midi;
    }
}

TEST(SongRenderer, OneShotStartsAndEndsAtSilenceAtItsPeak) {
    Song song{.bpm = 60.0, .beatsPerBar = 1, .bars = 1, .peak = 0.6};
    // A square wave with no attack or release gets no fade from its envelope, so the silent ends
    // checked below have to come from the rendering.
    song.parts = {Part{.name = "buzz", .instrument = {.layers = {{Waveform::Square}}, .envelope = {0.0, 0.0, 1.0, 0.0}},
                       .score = "C5:0.2", .legato = 1.0}};
    const auto clip = RenderOneShot(song);
    ASSERT_NEAR(static_cast<double>(clip.size()), 0.2 * kSampleRate, 1.0);
    EXPECT_EQ(clip.front(), 0.0f);
    EXPECT_EQ(clip.back(), 0.0f);
    float peak = 0.0f;
    for (const float s : clip) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.6f, 1e-6f);
}

TEST(SongRenderer, PartsRepeatAndStartWhereTheySay) {
    Song song{.bpm = 60.0, .beatsPerBar = 4, .bars = 1, .peak = 1.0};
    const Instrument click{.layers = {{Waveform::Square}}, .envelope = {0.001, 0.01, 0.0, 0.001}};
    // A beat lasts one second here, so three passes of the one-beat score from beat 0.5 strike at
    // 0.5, 1.5 and 2.5 s. The check at 3.5 s would catch a fourth.
    song.parts = {Part{.name = "clicks", .instrument = click, .score = "C5:1", .startBeat = 0.5, .repeats = 3}};
    const auto loop = RenderLoop(song);
    auto loudAround = [&loop](double seconds) {
        const auto at = static_cast<std::size_t>(seconds * kSampleRate);
        float peak = 0.0f;
        // The click peaks within its 1 ms attack, so a short window after the given time is
        // enough. That time must leave 400 samples before the end of the loop.
        for (std::size_t i = at; i < at + 400; ++i) peak = std::max(peak, std::fabs(loop[i]));
        return peak > 0.5f;
    };
    EXPECT_FALSE(loudAround(0.0));
    EXPECT_TRUE(loudAround(0.5));
    EXPECT_TRUE(loudAround(1.5));
    EXPECT_TRUE(loudAround(2.5));
    EXPECT_FALSE(loudAround(3.5));
}

TEST(SongRenderer, SaturationLiftsQuietPassagesAndKeepsTheLoopSeamless) {
    Song song{.bpm = 60.0, .beatsPerBar = 4, .bars = 1, .peak = 0.8};
    const Instrument shortOrgan{.layers = {{Waveform::Sine}}, .envelope = {0.01, 0.1, 0.8, 0.05}};
    song.parts = {Part{.name = "organ", .instrument = shortOrgan, .score = "A4:2 A4:2@0.2", .legato = 1.0}};
    // Each note lasts two seconds. The windows, 0.5 to 1 s and 2.5 to 3 s, lie in the sustained
    // part of the loud and the quiet note, clear of attack and decay. A ratio is used because both
    // loops are scaled to the same peak.
    auto quietToLoud = [](const std::vector<float>& loop) {
        float loud = 0.0f, quiet = 0.0f;
        for (std::size_t i = kSampleRate / 2; i < kSampleRate; ++i) loud = std::max(loud, std::fabs(loop[i]));
        for (std::size_t i = 5 * kSampleRate / 2; i < 3 * kSampleRate; ++i) quiet = std::max(quiet, std::fabs(loop[i]));
        return quiet / loud;
    };
    const double clean = quietToLoud(RenderLoop(song));
    song.saturation = 2.0;
    const auto saturated = RenderLoop(song);
    // Without saturation the ratio is simply the second note's velocity, 0.2; saturation has to
    // raise it by more than half, to about 0.3.
    EXPECT_NEAR(clean, 0.2, 0.02);
    EXPECT_GT(quietToLoud(saturated), 1.5 * clean);
    EXPECT_LT(LoopJoinError(saturated), 0.005);
}

TEST(SongRenderer, MalformedScoreIsReported) {
    Song song = LateNoteSong();
    // The first event is valid, so the error comes from the second and has to pass out through
    // RenderLoop.
    song.parts[0].score = "A4:1 Q4:1";
    EXPECT_THROW(RenderLoop(song), std::invalid_argument);
}

}  // namespace
}  // namespace soundgen
