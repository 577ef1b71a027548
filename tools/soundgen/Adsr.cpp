/*
 * Computes a note's loudness from time alone: Level follows HeldLevel until the gate ends, then
 * scales the level reached there down to zero.
 */
#include "tools/soundgen/Adsr.h"

namespace soundgen {

double Adsr::HeldLevel(double t) const {
    if (t < attack) return t / attack;
    // A zero decay counts as finished, which avoids dividing by zero.
    const double x = decay > 0.0 ? (t - attack) / decay : 1.0;
    if (x >= 1.0) return sustain;
    const double remaining = 1.0 - x;
    return sustain + (1.0 - sustain) * remaining * remaining * remaining;
}

double Adsr::Level(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return HeldLevel(t);
    const double x = release > 0.0 ? (t - gate) / release : 1.0;
    if (x >= 1.0) return 0.0;
    const double remaining = 1.0 - x;
    // Halfway through the release, a quarter of the gate level is left.
    return HeldLevel(gate) * remaining * remaining;
}

}  // namespace soundgen
