#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/Instrument.h"

namespace soundgen {

// One voice of a song: an instrument playing a score (see ParseScore).
struct Part {
    // What the voice is in the arrangement ("melody", "bass", "kick", ...).
    std::string name;
    Instrument instrument;
    std::string score;
    double startBeat = 0.0;
    // The score is played this many times back to back.
    int repeats = 1;
    // Each note is held for this fraction of its written length before it is released.
    double legato = 0.9;
    double gain = 1.0;
};

// A note sounding through a whole loop with no attack or release: a stack of
// harmonics (amplitude 1/n, a soft reed-like tone) whose frequency is nudged
// so that a whole number of cycles fits the loop, with a slow swell of
// tremoloCycles periods per loop. It joins the loop's end to its start exactly.
struct Drone {
    int midi = 38;
    int harmonics = 6;
    double gain = 0.1;
    double tremoloDepth = 0.0;
    int tremoloCycles = 0;
};

// A piece of music or a sound effect. A song rendered as a loop lasts exactly
// `bars` bars; rendered once it lasts until its last note has died away.
// Drones only sound in loops.
struct Song {
    double bpm = 120.0;
    int beatsPerBar = 4;
    int bars = 1;
    std::vector<Part> parts;
    std::vector<Drone> drones;
    // Soft saturation of the whole mix, which tames the rare peaks where
    // voices coincide so the rest can be louder; 0 leaves the mix clean.
    double saturation = 0.0;
    // The finished mix is scaled so its loudest sample has this magnitude.
    double peak = 0.8;
};

}  // namespace soundgen
