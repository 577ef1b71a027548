#pragma once

namespace soundgen {

// Attack, decay, sustain, release loudness envelope of one note, as a pure
// function of time. Times are in seconds, levels in 0..1. The note is held for
// a gate time, then released from whatever level it had reached, so a short
// note never jumps. The release reaches exactly 0 with a flat slope, so a
// finished note leaves no click.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    // Level at time t after the note starts, for a note held for gate seconds.
    double Level(double t, double gate) const;
    // Time after which the note is silent for good.
    double Length(double gate) const { return gate + release; }

private:
    double HeldLevel(double t) const;
};

}  // namespace soundgen
