/*
 * Describes the desert loop as a Song: five instruments built by the helpers below, each played by
 * one Part from a score string, over two drones. The Parts are independent of each other and stay
 * together only because their scores add up to the same number of beats. No audio is computed
 * here.
 */
#include "tools/soundgen/EgyptTheme.h"

namespace soundgen {

namespace {

// The cutoff follows the pitch and snaps shut after the pluck: for D4 at 294 Hz it settles at 350
// + 1.5 * 294 = 790 Hz and starts five times higher, near 3950 Hz. The square lies 5 cents flat of
// the saw, which makes the string waver slightly.
Instrument Oud() {
    return Instrument{
        .layers = {{Waveform::Saw, 0.0, 0.0, 0.8}, {Waveform::Square, 0.0, -5.0, 0.3}},
        .envelope = {0.002, 0.4, 0.12, 0.1},
        .cutoffHz = 350.0,
        .cutoffPerNoteHz = 1.5,
        .cutoffBoost = 4.0,
        .cutoffBoostTime = 0.06,
        .resonance = 1.6,
    };
}

// The cutoff falls from 1200 Hz to 400 Hz whatever the note, so only the start of each stroke has
// an edge.
Instrument PluckedBass() {
    return Instrument{
        .layers = {{Waveform::Triangle, 0.0, 0.0, 1.0}, {Waveform::Saw, 0.0, 0.0, 0.2}},
        .envelope = {0.003, 0.35, 0.2, 0.1},
        .cutoffHz = 400.0,
        .cutoffBoost = 2.0,
        .cutoffBoostTime = 0.05,
    };
}

// The low, open stroke in the middle of the drum head.
Instrument Dum() {
    // Played on D2, the pitch drops from about 123 Hz to 73 Hz in 0.04 s, like a drum skin
    // settling. The second sine lies a fifth above.
    return Instrument{
        .layers = {{Waveform::Sine, 0.0, 0.0, 1.0}, {Waveform::Sine, 7.0, 0.0, 0.2}},
        .envelope = {0.001, 0.3, 0.0, 0.06},
        .sweepSemitones = 9.0,
        .sweepTime = 0.04,
        .drive = 1.5,
    };
}

// The sharp stroke on the rim.
Instrument Tek() {
    // The band-pass centres on 3200 Hz whatever the pitch; the note in the score tunes only the
    // sine layer.
    return Instrument{
        .layers = {{Waveform::Noise, 0.0, 0.0, 1.0}, {Waveform::Sine, 0.0, 0.0, 0.4}},
        .envelope = {0.001, 0.055, 0.0, 0.03},
        .filterMode = FilterMode::BandPass,
        .cutoffHz = 3200.0,
        .resonance = 1.8,
    };
}

// Finger cymbals: inharmonic partials with a long ring.
Instrument Zills() {
    // Offsets of 10.3 and 19.6 semitones give ratios of about 1.81 and 3.10, not whole multiples,
    // and that makes the sound metallic. On A6 the partials lie near 1760, 3190 and 5460 Hz.
    return Instrument{
        .layers = {{Waveform::Sine, 0.0, 0.0, 1.0}, {Waveform::Sine, 10.3, 0.0, 0.6}, {Waveform::Sine, 19.6, 0.0, 0.35}},
        .envelope = {0.001, 1.2, 0.0, 0.2},
    };
}

}  // namespace

// Twelve bars of four beats are 48 beats, or 28.8 s at 100 beats per minute. Each part fills them
// exactly: melody and bass write all 48, the dum repeats 4 beats 12 times, and tek and zills
// repeat 16 beats 3 times. Keep these totals when editing a score.
Song EgyptTheme() {
    Song song{.bpm = 100.0, .beatsPerBar = 4, .bars = 12, .saturation = 2.0, .peak = 0.7};
    // The score literals are joined without a separator, so the space before each closing quote
    // matters: "A1:1" run into "D2:1.5" would be one event, which the parser rejects.
    song.parts = {
        Part{.name = "melody",
             .instrument = Oud(),
             .score = "D4:0.5 Eb4:0.5 F#4:1 G4:0.5 F#4:0.5 Eb4:1   D4:1.5 r:0.5 A3:1 D4:1 "
                      "F#4:0.5 G4:0.5 A4:1 Bb4:0.5 A4:0.5 G4:1   F#4:0.5 G4:0.5 F#4:0.5 Eb4:0.5 D4:2 "
                      "A4:0.5 Bb4:0.5 C5:1 D5:1 C5:0.5 Bb4:0.5   A4:1 G4:0.5 F#4:0.5 G4:1 A4:1 "
                      "Bb4:0.5 A4:0.5 G4:0.5 F#4:0.5 G4:0.5 F#4:0.5 Eb4:1   D4:2 r:2 "
                      "D5:1 C5:0.5 Bb4:0.5 A4:1 Bb4:0.5 A4:0.5   G4:0.5 A4:0.5 Bb4:0.5 A4:0.5 G4:1 F#4:1 "
                      "Eb4:0.5 F#4:0.5 G4:0.5 A4:0.5 Bb4:0.5 A4:0.5 G4:0.5 F#4:0.5   Eb4:1 D4:1 r:2",
             .legato = 0.85,
             .gain = 0.7},
        Part{.name = "bass",
             .instrument = PluckedBass(),
             .score = "D2:1.5 D2:0.5 D2:1 A1:1   D2:1.5 D2:0.5 D2:1 A1:1   D2:1.5 D2:0.5 D2:1 A1:1   D2:1.5 D2:0.5 D2:1 C2:1 "
                      "D2:1.5 D2:0.5 D2:1 A1:1   G1:1.5 G1:0.5 G1:1 D2:1   Eb2:1.5 Eb2:0.5 Eb2:1 Eb2:1   D2:1.5 D2:0.5 D2:1 A1:1 "
                      "G1:1.5 G1:0.5 G1:1 D2:1   G1:1.5 G1:0.5 G1:1 A1:1   Eb2:1.5 Eb2:0.5 Eb2:1 C2:1   D2:1.5 D2:0.5 D2:1 A1:1",
             .legato = 0.6,
             .gain = 0.3},
        // Maqsum: dum tek - tek dum - tek -, with a busier tek fill every fourth bar.
        Part{.name = "dum", .instrument = Dum(), .score = "D2:2 D2:2", .repeats = 12, .legato = 0.1, .gain = 0.5},
        Part{.name = "tek",
             .instrument = Tek(),
             .score = "r:0.5 A5:1 A5:1.5 A5:0.5 A5:0.5@0.35   r:0.5 A5:1 A5:1.5 A5:0.5 A5:0.5@0.35 "
                      "r:0.5 A5:1 A5:1.5 A5:0.5 A5:0.5@0.35   r:0.5 A5:0.5 A5:0.5@0.4 A5:0.5 r:0.5 A5:0.5@0.4 "
                      "A5:0.25 A5:0.25@0.5 A5:0.25@0.6 A5:0.25@0.7",
             .repeats = 3,
             .legato = 0.1,
             .gain = 0.45},
        Part{.name = "zills", .instrument = Zills(), .score = "A6:16@0.8", .repeats = 3, .legato = 0.05, .gain = 0.08},
    };
    // MIDI 38 is D2 and 45 is A2, the fifth above it.
    song.drones = {
        Drone{.midi = 38, .harmonics = 8, .gain = 0.11, .tremoloDepth = 0.25, .tremoloCycles = 6},
        Drone{.midi = 45, .harmonics = 6, .gain = 0.06, .tremoloDepth = 0.3, .tremoloCycles = 4},
    };
    return song;
}

}  // namespace soundgen
