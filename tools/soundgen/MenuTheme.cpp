/*
 * Describes the menu loop as a Song of five Parts, each with its own Instrument from the helpers
 * below. Pitches, lengths and accents are in the score strings, while timbre is in the
 * instruments, so either can be edited alone as long as each part keeps its total length.
 */
#include "tools/soundgen/MenuTheme.h"

namespace soundgen {

namespace {

// The saws lie 12 cents apart and beat slowly, about 1.2 times a second at F3, while the sine adds
// weight an octave below. The 0.6 s attack and 1.4 s release make chords swell and fade instead of
// starting and stopping.
Instrument Pad() {
    return Instrument{
        .layers = {{Waveform::Saw, 0.0, -6.0, 0.5}, {Waveform::Saw, 0.0, 6.0, 0.5}, {Waveform::Sine, -12.0, 0.0, 0.4}},
        .envelope = {0.6, 0.8, 0.75, 1.4},
        .cutoffHz = 700.0,
        .resonance = 0.8,
    };
}

// Partials at one and two octaves above the note give the chime; the top one is 3 cents sharp, so
// it shimmers. No cutoff is set, so the filter is skipped.
Instrument Bell() {
    return Instrument{
        .layers = {{Waveform::Sine, 0.0, 0.0, 1.0}, {Waveform::Sine, 12.0, 0.0, 0.25}, {Waveform::Triangle, 24.0, 3.0, 0.06}},
        .envelope = {0.006, 0.9, 0.25, 0.6},
        .vibratoSemitones = 0.06,
        .vibratoHz = 4.5,
    };
}

// The cutoff starts at 1200 * 2.5 = 3000 Hz and closes towards 1200 Hz. The envelope reaches zero
// after 0.354 s, and a half-beat note at this tempo lasts 0.357 s, so a note is gone by the time
// the next one starts.
Instrument SoftPluck() {
    return Instrument{
        .layers = {{Waveform::Triangle}},
        .envelope = {0.004, 0.35, 0.0, 0.15},
        .cutoffHz = 1200.0,
        .cutoffBoost = 1.5,
        .cutoffBoostTime = 0.08,
    };
}

Instrument RoundBass() {
    return Instrument{
        .layers = {{Waveform::Sine, 0.0, 0.0, 1.0}, {Waveform::Triangle, 12.0, 0.0, 0.15}},
        .envelope = {0.012, 0.5, 0.6, 0.25},
    };
}

// High-passed noise has no pitch, so the C4 in the shaker's score marks only the time of a stroke;
// the number after @ sets its accent.
Instrument Shaker() {
    return Instrument{
        .layers = {{Waveform::Noise}},
        .envelope = {0.006, 0.05, 0.0, 0.03},
        .filterMode = FilterMode::HighPass,
        .cutoffHz = 6500.0,
    };
}

}  // namespace

// Eight bars of four beats are 32 beats, about 22.9 s. The shaker writes one bar and repeats it 8
// times; the other parts write out all 32 beats, the chords as eight of 4 and the bass as sixteen
// of 2.
Song MenuTheme() {
    Song song{.bpm = 84.0, .beatsPerBar = 4, .bars = 8, .peak = 0.7};
    song.parts = {
        Part{.name = "chords",
             .instrument = Pad(),
             .score = "F3+A3+C4:4 F3+A3+D4:4 F3+Bb3+D4:4 E3+G3+C4:4 "
                      "F3+A3+C4:4 E3+A3+C4:4 F3+Bb3+D4:4 E3+G3+Bb3+C4:4",
             .legato = 0.85,
             .gain = 0.16},
        Part{.name = "melody",
             .instrument = Bell(),
             .score = "A4:1 C5:1 F5:1.5 E5:0.5   D5:1.5 C5:0.5 A4:2   Bb4:1 D5:1 F5:1 D5:1   E5:1.5 D5:0.5 C5:2 "
                      "A4:1 C5:1 F5:1 A5:1   G5:1.5 F5:0.5 E5:2   D5:1 F5:1 E5:1 D5:1   C5:1.5 D5:0.5 E5:2",
             .legato = 0.9,
             .gain = 0.45},
        Part{.name = "arpeggio",
             .instrument = SoftPluck(),
             .score = "F3:0.5 C4:0.5 F4:0.5 A4:0.5 C5:0.5 A4:0.5 F4:0.5 C4:0.5 "
                      "D3:0.5 A3:0.5 D4:0.5 F4:0.5 A4:0.5 F4:0.5 D4:0.5 A3:0.5 "
                      "Bb2:0.5 F3:0.5 Bb3:0.5 D4:0.5 F4:0.5 D4:0.5 Bb3:0.5 F3:0.5 "
                      "C3:0.5 G3:0.5 C4:0.5 E4:0.5 G4:0.5 E4:0.5 C4:0.5 G3:0.5 "
                      "F3:0.5 C4:0.5 F4:0.5 A4:0.5 C5:0.5 A4:0.5 F4:0.5 C4:0.5 "
                      "A2:0.5 E3:0.5 A3:0.5 C4:0.5 E4:0.5 C4:0.5 A3:0.5 E3:0.5 "
                      "Bb2:0.5 F3:0.5 Bb3:0.5 D4:0.5 F4:0.5 D4:0.5 Bb3:0.5 F3:0.5 "
                      "C3:0.5 G3:0.5 Bb3:0.5 E4:0.5 G4:0.5 E4:0.5 Bb3:0.5 G3:0.5",
             .legato = 0.8,
             .gain = 0.22},
        Part{.name = "bass",
             .instrument = RoundBass(),
             .score = "F2:2 C3:2 D2:2 A2:2 Bb1:2 F2:2 C2:2 G2:2 F2:2 C3:2 A1:2 E2:2 Bb1:2 F2:2 C2:2 G2:2",
             .legato = 0.9,
             .gain = 0.25},
        Part{.name = "shaker",
             .instrument = Shaker(),
             .score = "r:0.5 C4:0.5@0.4 r:0.5 C4:0.5@0.7 r:0.5 C4:0.5@0.4 r:0.5 C4:0.25@0.6 C4:0.25@0.3",
             .repeats = 8,
             .legato = 0.1,
             .gain = 0.15},
    };
    return song;
}

}  // namespace soundgen
