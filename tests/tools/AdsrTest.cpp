#include "tools/soundgen/Adsr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace soundgen {
namespace {

const Adsr kEnvelope{.attack = 0.01, .decay = 0.1, .sustain = 0.5, .release = 0.2};

TEST(Adsr, PassesThroughItsStages) {
    struct Case {
        double t, gate, level;
    };
    const Case cases[] = {
        {-0.1, 1.0, 0.0},  {0.0, 1.0, 0.0},    {0.005, 1.0, 0.5}, {0.01, 1.0, 1.0}, {0.11, 1.0, 0.5},
        {0.5, 1.0, 0.5},   {1.0, 1.0, 0.5},    {1.1, 1.0, 0.125}, {1.2, 1.0, 0.0},  {5.0, 1.0, 0.0},
        // Released during the attack: the release starts from the level reached.
        {0.005, 0.005, 0.5}, {0.105, 0.005, 0.125}, {0.205, 0.005, 0.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(kEnvelope.Level(c.t, c.gate), c.level, 1e-9) << c.t << " " << c.gate;
    EXPECT_DOUBLE_EQ(kEnvelope.Length(1.0), 1.2);
}

TEST(Adsr, NeverJumpsWhateverTheGate) {
    // At 44.1 kHz no step between samples may exceed what the attack ramp itself takes.
    const double dt = 1.0 / 44100.0;
    const double steepest = dt / kEnvelope.attack + 1e-9;
    for (const double gate : {0.0, 0.002, 0.01, 0.05, 0.11, 0.3}) {
        double previous = kEnvelope.Level(0.0, gate);
        for (double t = dt; t < kEnvelope.Length(gate) + 0.01; t += dt) {
            const double level = kEnvelope.Level(t, gate);
            ASSERT_LE(std::fabs(level - previous), steepest) << "gate " << gate << " t " << t;
            previous = level;
        }
        EXPECT_EQ(previous, 0.0);
    }
}

}  // namespace
}  // namespace soundgen
