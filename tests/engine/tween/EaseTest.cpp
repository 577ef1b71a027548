/*
 * Checks the easing function in three ways: single points against known values, relations between
 * the In, Out and InOut forms of a curve, and the exact ends of each enumerator. The point table
 * samples only some of the curves, so the relations cover the rest by tying each Out and InOut to
 * its In. The last test walks the enum by number and also passes times outside 0 to 1. Each check
 * is a plain call to EaseValue with no shared state, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values of the Penner curves worked out by hand from their formulas.
class EaseValueAt : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueAt, MatchesTheCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

// The InOut cases are sampled at 0.25 because 0.5 gives 0.5 for each of them: InOutQuad gives 2 *
// 0.25^2 = 0.125 and InOutCubic 4 * 0.25^3 = 0.0625. Back and Elastic leave the range 0 to 1 on
// purpose, so EaseValue may clamp the time but not the result.
INSTANTIATE_TEST_SUITE_P(Curves, EaseValueAt,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                                           EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                                           EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                                           EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                                           EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                                           EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                                           EaseCase{Ease::InCirc, 0.5f, 0.1339746f},
                                           EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                                           EaseCase{Ease::InElastic, 0.5f, -0.015625f},
                                           EaseCase{Ease::OutElastic, 0.5f, 1.015625f}));

struct EaseFamily {
    Ease in;
    Ease out;
    Ease inOut;
};

constexpr std::array<EaseFamily, 10> kFamilies{{
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
}};

// An Out curve is its In curve played backwards, and an InOut curve is half
// way at half time: a curve wired to the wrong name breaks one of these.
TEST(EaseFamilies, OutMirrorsInAndInOutIsHalfWayAtHalfTime) {
    for (const EaseFamily& family : kFamilies) {
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            // With InQuad at 0.3 this expects 1 - 0.7^2 = 0.51 from OutQuad.
            EXPECT_NEAR(EaseValue(family.out, t), 1.0f - EaseValue(family.in, 1.0f - t), 1e-4f)
                << "family " << static_cast<int>(family.in) << " at " << t;
        }
        EXPECT_NEAR(EaseValue(family.inOut, 0.5f), 0.5f, 1e-5f) << "family " << static_cast<int>(family.in);
        // The mirror relation still holds if In and Out are swapped, so this line is what catches
        // a swap: at a quarter, InQuad gives 0.0625 and OutQuad 0.4375.
        EXPECT_LT(EaseValue(family.in, 0.25f), EaseValue(family.out, 0.25f)) << "family " << static_cast<int>(family.in);
    }
}

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsExactlyAtOneAndClampsTime) {
    // Relies on the enumerators being contiguous from 0 with InOutBounce last; one added after it
    // would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        // Exact comparison, not a tolerance: the bare InExpo formula gives 2^-10, about 0.001, at
        // time 0.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << i;
    }
}

}  // namespace
}  // namespace engine
