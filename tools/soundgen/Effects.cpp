/*
 * Describes the game's short sounds as data: each function fills a Song with one or two Parts, and
 * each Part pairs an Instrument with a score string in the PITCH:BEATS form that ParseScore reads.
 * Nothing is rendered here. Most layers are shaped by an envelope with zero sustain, so the sound
 * dies away by itself during the note, and a pitch sweep or a falling cutoff gives the attack its
 * character.
 */
#include "tools/soundgen/Effects.h"

namespace soundgen {

namespace {

// Peak is the only setting that differs between effects: 0.6 for the click, 0.7 for the two
// collect sounds, 0.75 for the bite and the fanfare, 0.8 for the hit and the bomb.
Song OneShot(double peak) { return Song{.bpm = 60.0, .beatsPerBar = 1, .bars = 1, .peak = peak}; }

}  // namespace

// The thump starts 24 semitones above E2, at about 330 Hz, and drops to 82 Hz within 0.12 s; the
// drop slows as it lands, so halfway through only 6 semitones are left. Its envelope reaches zero
// after 0.321 s, inside the written 0.35 s.
Song HitEffect() {
    Song song = OneShot(0.8);
    // In the crunch the sweep bends only the square layer, since noise ignores frequency. The
    // low-pass cutoff opens at 2500 * (1 + 3) = 10000 Hz and has fallen to about 5260 Hz after
    // 0.04 s, which turns a bright crack into a dull rumble.
    song.parts = {
        Part{.name = "thump",
             .instrument = {.layers = {{Waveform::Sine, 0.0, 0.0, 1.0}, {Waveform::Triangle, 0.0, 0.0, 0.5}},
                            .envelope = {0.001, 0.32, 0.0, 0.05},
                            .sweepSemitones = 24.0,
                            .sweepTime = 0.12,
                            .drive = 3.0},
             .score = "E2:0.35",
             .legato = 1.0,
             .gain = 0.9},
        Part{.name = "crunch",
             .instrument = {.layers = {{Waveform::Noise, 0.0, 0.0, 1.0}, {Waveform::Square, 0.0, 0.0, 0.3}},
                            .envelope = {0.001, 0.2, 0.0, 0.05},
                            .cutoffHz = 2500.0,
                            .cutoffBoost = 3.0,
                            .cutoffBoostTime = 0.04,
                            .resonance = 1.0,
                            .sweepSemitones = 12.0,
                            .sweepTime = 0.1,
                            .drive = 4.0},
             .score = "A2:0.25",
             .legato = 1.0,
             .gain = 0.55},
    };
    return song;
}

// The tone slides from about 1319 Hz down to A5 at 880 Hz in 10 ms, too quick to be heard as a
// melody. The tick is noise with a fixed cutoff, so its C4 only fills the pitch slot of the score;
// the length after the colon is what counts.
Song ButtonClickEffect() {
    Song song = OneShot(0.6);
    song.parts = {
        Part{.name = "tone",
             .instrument = {.layers = {{Waveform::Sine, 0.0, 0.0, 1.0}, {Waveform::Triangle, 12.0, 0.0, 0.2}},
                            .envelope = {0.001, 0.06, 0.0, 0.02},
                            .sweepSemitones = 7.0,
                            .sweepTime = 0.01},
             .score = "A5:0.1",
             .legato = 1.0,
             .gain = 1.0},
        Part{.name = "tick",
             .instrument = {.layers = {{Waveform::Noise}},
                            .envelope = {0.0005, 0.012, 0.0, 0.01},
                            .filterMode = FilterMode::HighPass,
                            .cutoffHz = 4000.0},
             .score = "C4:0.02",
             .legato = 1.0,
             .gain = 0.25},
    };
    return song;
}

// Sustain is 0.2 rather than 0, so the top note keeps ringing until its release. A note held for
// 0.07 s is released in mid-decay, at a level of about 0.62, and the release fades from there.
Song CollectCoinsEffect() {
    Song song = OneShot(0.7);
    song.parts = {
        Part{.name = "coin",
             .instrument = {.layers = {{Waveform::Square, 0.0, 0.0, 1.0}, {Waveform::Sine, 12.0, 0.0, 0.3}},
                            .envelope = {0.002, 0.35, 0.2, 0.12},
                            .cutoffHz = 6000.0},
             .score = "B5:0.07 E6:0.35",
             .legato = 1.0,
             .gain = 1.0},
    };
    return song;
}

// Three steps of 0.06 s lead to a 0.25 s top note, 0.43 s in all before the last release. Sustain
// 0.5 keeps that top note audible for its full length.
Song CollectFruitEffect() {
    Song song = OneShot(0.7);
    song.parts = {
        Part{.name = "arpeggio",
             .instrument = {.layers = {{Waveform::Triangle, 0.0, 0.0, 1.0}, {Waveform::Square, 0.0, 0.0, 0.2}},
                            .envelope = {0.002, 0.15, 0.5, 0.12},
                            .cutoffHz = 3500.0},
             .score = "C5:0.06 E5:0.06 G5:0.06 C6:0.25",
             .legato = 0.95,
             .gain = 1.0},
    };
    return song;
}

// The negative sweep starts the pop an octave low, at E4, and lifts it to E5 in 0.05 s. The crunch
// is noise through a band-pass around 2500 Hz, where resonance 1.2 leaves a band roughly 2100 Hz
// wide; its C4 has no effect on the sound.
Song EatFruitEffect() {
    Song song = OneShot(0.75);
    song.parts = {
        Part{.name = "pop",
             .instrument = {.layers = {{Waveform::Sine}},
                            .envelope = {0.001, 0.09, 0.0, 0.03},
                            .sweepSemitones = -12.0,
                            .sweepTime = 0.05},
             .score = "E5:0.12",
             .legato = 1.0,
             .gain = 0.9},
        Part{.name = "crunch",
             .instrument = {.layers = {{Waveform::Noise}},
                            .envelope = {0.001, 0.045, 0.0, 0.02},
                            .filterMode = FilterMode::BandPass,
                            .cutoffHz = 2500.0,
                            .resonance = 1.2,
                            .drive = 2.0},
             .score = "C4:0.06",
             .legato = 1.0,
             .gain = 0.4},
    };
    return song;
}

Song NewHighScoreEffect() {
    Song song = OneShot(0.75);
    // Two saws 7 cents apart drift against each other, about 3 times a second at G5, which
    // thickens the tone. The cutoff follows the note: for G4 it settles near 800 + 392 = 1192 Hz
    // after starting 2.5 times higher.
    const Instrument brass{.layers = {{Waveform::Saw, 0.0, 0.0, 0.6}, {Waveform::Saw, 0.0, 7.0, 0.4}},
                           .envelope = {0.02, 0.2, 0.7, 0.15},
                           .cutoffHz = 800.0,
                           .cutoffPerNoteHz = 1.0,
                           .cutoffBoost = 1.5,
                           .cutoffBoostTime = 0.12,
                           .vibratoSemitones = 0.08,
                           .vibratoHz = 5.5};
    // Both scores add up to 1.2 beats, and the harmony changes at 0.3, 0.55 and 0.65, each time
    // together with a melody note. Change a length in one part and the other has to follow.
    song.parts = {
        Part{.name = "melody",
             .instrument = brass,
             .score = "G4:0.1 C5:0.1 E5:0.1 G5:0.25 E5:0.1 G5:0.55",
             .legato = 0.9,
             .gain = 0.8},
        Part{.name = "harmony",
             .instrument = brass,
             .score = "C4+E4:0.3 G4:0.25 C4+G4:0.1 C4+E4:0.55",
             .legato = 0.9,
             .gain = 0.35},
    };
    return song;
}

// The thump falls 19 semitones, from about 165 Hz to A1 at 55 Hz. The fuse fades in over 0.04 s so
// that it emerges from behind the thump, and its decay ends at 0.54 s, just inside the written
// 0.55 s.
Song SpawnBombEffect() {
    Song song = OneShot(0.8);
    song.parts = {
        Part{.name = "thump",
             .instrument = {.layers = {{Waveform::Sine}},
                            .envelope = {0.002, 0.35, 0.0, 0.08},
                            .sweepSemitones = 19.0,
                            .sweepTime = 0.08,
                            .drive = 1.5},
             .score = "A1:0.4",
             .legato = 1.0,
             .gain = 1.0},
        Part{.name = "fuse",
             .instrument = {.layers = {{Waveform::Noise}},
                            .envelope = {0.04, 0.5, 0.0, 0.06},
                            .filterMode = FilterMode::BandPass,
                            .cutoffHz = 5000.0,
                            .resonance = 2.5,
                            .drive = 2.5},
             .score = "C4:0.55",
             .legato = 1.0,
             .gain = 0.3},
    };
    return song;
}

}  // namespace soundgen
