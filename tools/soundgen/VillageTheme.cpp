/*
 * Builds a song of 16 bars of 4 beats, which is 64 beats or 30 seconds at 128 bpm. Each helper
 * returns one instrument, and VillageTheme pairs them with scores for melody, bass, chords and
 * three drums. The scores remain text here and are parsed when the song is rendered. Every part
 * fills the same 64 beats, which keeps them aligned when the loop repeats.
 */
#include "tools/soundgen/VillageTheme.h"

namespace soundgen {

namespace {

// Designated initialisers must follow the order in which Instrument declares its fields, and
// fields left out keep their defaults. This is the only instrument here that sets cutoffPerNoteHz.
Instrument Pluck() {
    return Instrument{
        .layers = {{Waveform::Square, 0.0, 0.0, 0.6}, {Waveform::Saw, 0.0, 4.0, 0.4}},
        .envelope = {0.002, 0.3, 0.15, 0.08},
        .cutoffHz = 500.0,
        .cutoffPerNoteHz = 1.0,
        .cutoffBoost = 5.0,
        .cutoffBoostTime = 0.07,
        .resonance = 1.2,
    };
}

Instrument BouncyBass() {
    return Instrument{
        .layers = {{Waveform::Triangle, 0.0, 0.0, 1.0}, {Waveform::Square, 0.0, 0.0, 0.25}},
        .envelope = {0.003, 0.16, 0.45, 0.05},
        .cutoffHz = 500.0,
        .cutoffBoost = 2.0,
        .cutoffBoostTime = 0.05,
    };
}

// Each half-beat chord is held for 0.3 beats, about 0.14 seconds. A chord adds up three notes of
// this instrument, so the part's gain of 0.13 applies to each of the three.
Instrument Strum() {
    return Instrument{
        .layers = {{Waveform::Saw}},
        .envelope = {0.003, 0.12, 0.1, 0.06},
        .cutoffHz = 1400.0,
        .cutoffBoost = 1.5,
        .cutoffBoostTime = 0.04,
    };
}

// Struck at beats 0, 2 and 3.5 of each bar. The hold is a tenth of the written length, so the
// 2-beat stroke is held for about 0.094 seconds and the half-beat one for 0.023; rewriting the
// rhythm changes the holds too.
Instrument Kick() {
    return Instrument{
        .layers = {{Waveform::Sine}},
        .envelope = {0.001, 0.2, 0.0, 0.05},
        .sweepSemitones = 30.0,
        .sweepTime = 0.06,
        .drive = 1.2,
    };
}

// The one-beat rest that opens its pattern puts the strokes on the second and fourth beats of the
// bar: 1 + 2 + 1 = 4 beats.
Instrument Snare() {
    return Instrument{
        .layers = {{Waveform::Noise, 0.0, 0.0, 1.0}, {Waveform::Triangle, 0.0, 0.0, 0.5}},
        .envelope = {0.001, 0.13, 0.0, 0.04},
        .filterMode = FilterMode::BandPass,
        .cutoffHz = 1800.0,
        .resonance = 0.7,
    };
}

// Strokes on the beat are played at velocity 0.5 and those between at full, which gives the
// off-beat lift. The last half beat is split into two quarter-beat strokes, the second at 0.4, and
// the pattern still adds up to 4 beats.
Instrument HiHat() {
    return Instrument{
        .layers = {{Waveform::Noise}},
        .envelope = {0.001, 0.035, 0.0, 0.02},
        .filterMode = FilterMode::HighPass,
        .cutoffHz = 7500.0,
    };
}

}  // namespace

// The score lines are adjacent string literals that join into one text, so each line but the last
// has to end in a space; otherwise its last event would fuse with the first of the next line.
Song VillageTheme() {
    // The bar count and the scores must agree: a part running past 64 beats would be folded onto
    // the start of the loop, and a shorter one would leave a gap at the end.
    Song song{.bpm = 128.0, .beatsPerBar = 4, .bars = 16, .saturation = 1.6, .peak = 0.7};
    // Melody, bass and chords are written out in full over the same harmony, one chord per bar: G
    // G C D, G Em Am D, C D Bm Em, C Am D D. A change of harmony has to be made in the same bar of
    // all three. The chords are voiced between F#3 and E4, so they move little from bar to bar.
    // The last bar takes C4 in place of D4, which over the bass's D3 makes a D7 that leads back to
    // the opening G. The drums instead repeat a one-bar pattern 16 times.
    song.parts = {
        Part{.name = "melody",
             .instrument = Pluck(),
             .score =
                 // G G C D | G Em Am D
                 "D5:0.5 B4:0.5 D5:0.5 G5:0.5 F#5:0.5 G5:0.5 A5:1   B5:1 A5:0.5 G5:0.5 D5:1 r:1 "
                 "E5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:1 G5:1   F#5:1 E5:0.5 D5:0.5 A4:1 r:1 "
                 "B4:0.5 D5:0.5 G5:0.5 B5:0.5 A5:0.5 G5:0.5 D5:1   E5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 E5:1 "
                 "C5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C5:1   D5:1 F#5:1 A5:1 r:1 "
                 // C D Bm Em | C Am D D
                 "G5:1.5 E5:0.5 C5:1 E5:1   F#5:1.5 D5:0.5 A4:1 D5:1 "
                 "B4:0.5 D5:0.5 F#5:1 D5:0.5 B4:0.5 F#4:1   G4:0.5 B4:0.5 E5:1 G5:1 E5:1 "
                 "E5:0.5 F#5:0.5 G5:1 E5:0.5 D5:0.5 C5:1   C5:0.5 D5:0.5 E5:1 A4:1 C5:1 "
                 "D5:1 E5:0.5 F#5:0.5 A5:1 G5:0.5 F#5:0.5   E5:1 D5:1 C5:0.5 B4:0.5 A4:1",
             .legato = 0.7,
             .gain = 0.55},
        Part{.name = "bass",
             .instrument = BouncyBass(),
             .score = "G2:0.75 G2:0.25 D3:1 G3:0.5 D3:0.5 G2:1   G2:0.75 G2:0.25 D3:1 G3:0.5 D3:0.5 B2:1 "
                      "C3:0.75 C3:0.25 G2:1 C3:0.5 G2:0.5 C3:1   D3:0.75 D3:0.25 A2:1 D3:0.5 A2:0.5 F#2:1 "
                      "G2:0.75 G2:0.25 D3:1 G3:0.5 D3:0.5 G2:1   E2:0.75 E2:0.25 B2:1 E3:0.5 B2:0.5 E2:1 "
                      "A2:0.75 A2:0.25 E3:1 A3:0.5 E3:0.5 A2:1   D3:0.75 D3:0.25 A2:1 D3:0.5 C3:0.5 B2:0.5 A2:0.5 "
                      "C3:0.75 C3:0.25 G2:1 C3:0.5 G2:0.5 C3:1   D3:0.75 D3:0.25 A2:1 D3:0.5 A2:0.5 D3:1 "
                      "B2:0.75 B2:0.25 F#2:1 B2:0.5 F#2:0.5 B2:1   E2:0.75 E2:0.25 B2:1 E3:0.5 B2:0.5 E2:1 "
                      "C3:0.75 C3:0.25 G2:1 C3:0.5 G2:0.5 C3:1   A2:0.75 A2:0.25 E3:1 A3:0.5 E3:0.5 A2:1 "
                      "D3:0.75 D3:0.25 A2:1 D3:0.5 A2:0.5 D3:1   D3:0.75 D3:0.25 A2:0.5 B2:0.5 C3:1 F#2:1",
             .legato = 0.55,
             .gain = 0.3},
        Part{.name = "chords",
             .instrument = Strum(),
             .score = "r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 "
                      "r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 "
                      "r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 "
                      "r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 "
                      "r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 "
                      "r:0.5 G3+B3+E4:0.5 r:0.5 G3+B3+E4:0.5 r:0.5 G3+B3+E4:0.5 r:0.5 G3+B3+E4:0.5 "
                      "r:0.5 A3+C4+E4:0.5 r:0.5 A3+C4+E4:0.5 r:0.5 A3+C4+E4:0.5 r:0.5 A3+C4+E4:0.5 "
                      "r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 "
                      "r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 "
                      "r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 "
                      "r:0.5 F#3+B3+D4:0.5 r:0.5 F#3+B3+D4:0.5 r:0.5 F#3+B3+D4:0.5 r:0.5 F#3+B3+D4:0.5 "
                      "r:0.5 G3+B3+E4:0.5 r:0.5 G3+B3+E4:0.5 r:0.5 G3+B3+E4:0.5 r:0.5 G3+B3+E4:0.5 "
                      "r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 r:0.5 G3+C4+E4:0.5 "
                      "r:0.5 A3+C4+E4:0.5 r:0.5 A3+C4+E4:0.5 r:0.5 A3+C4+E4:0.5 r:0.5 A3+C4+E4:0.5 "
                      "r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 "
                      "r:0.5 F#3+A3+C4:0.5 r:0.5 F#3+A3+C4:0.5 r:0.5 F#3+A3+C4:0.5 r:0.5 F#3+A3+C4:0.5",
             .legato = 0.6,
             .gain = 0.13},
        Part{.name = "kick", .instrument = Kick(), .score = "C2:2 C2:1.5 C2:0.5", .repeats = 16, .legato = 0.1, .gain = 0.5},
        Part{.name = "snare", .instrument = Snare(), .score = "r:1 E3:2 E3:1", .repeats = 16, .legato = 0.1, .gain = 0.5},
        Part{.name = "hihat",
             .instrument = HiHat(),
             .score = "C4:0.5@0.5 C4:0.5 C4:0.5@0.5 C4:0.5 C4:0.5@0.5 C4:0.5 C4:0.5@0.5 C4:0.25 C4:0.25@0.4",
             .repeats = 16,
             .legato = 0.1,
             .gain = 0.18},
    };
    return song;
}

}  // namespace soundgen
