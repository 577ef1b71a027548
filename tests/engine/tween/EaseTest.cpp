/*
 * Checks EaseValue in three ways that back each other up. Single points are compared with known
 * numbers, the In, Out and InOut curves of a family are compared with one another, and the ends
 * are compared with exact 0 and 1, also for times outside that range. The family checks alone
 * would accept two whole families trading places, which is what the fixed points help to catch.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// EaseCase.
void PrintTo(const EaseCase& c, std::ostream* out) { *out << c.name << " at " << c.t; }

// A case named after its curve.
#define EASE_CASE(curve, t, expected) EaseCase{#curve, Ease::curve, t, expected}

// Values of the Penner curves worked out by hand from their formulas.
class EaseValueAt : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueAt, MatchesTheCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

// Expected values may leave the 0 to 1 range, because Back and Elastic overshoot: the time is
// clamped, the result is not. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
INSTANTIATE_TEST_SUITE_P(Curves, EaseValueAt,
                         ::testing::Values(EASE_CASE(Linear, 0.3f, 0.3f), EASE_CASE(InQuad, 0.5f, 0.25f),
                                           EASE_CASE(OutQuad, 0.5f, 0.75f),
                                           EASE_CASE(InOutQuad, 0.25f, 0.125f),
                                           EASE_CASE(InCubic, 0.5f, 0.125f),
                                           EASE_CASE(InOutCubic, 0.25f, 0.0625f),
                                           EASE_CASE(OutQuart, 0.5f, 0.9375f),
                                           EASE_CASE(OutQuint, 0.5f, 0.96875f),
                                           EASE_CASE(InSine, 0.5f, 0.2928932f),
                                           EASE_CASE(InOutSine, 0.25f, 0.1464466f),
                                           EASE_CASE(InExpo, 0.5f, 0.03125f),
                                           EASE_CASE(InCirc, 0.5f, 0.1339746f),
                                           EASE_CASE(InBack, 0.5f, -0.0876975f),
                                           EASE_CASE(OutBack, 0.5f, 1.0876975f),
                                           EASE_CASE(OutBounce, 0.5f, 0.765625f),
                                           EASE_CASE(InElastic, 0.5f, -0.015625f),
                                           EASE_CASE(OutElastic, 0.5f, 1.015625f)));
#undef EASE_CASE

struct EaseFamily {
    Ease in;
    Ease out;
    Ease inOut;
};

// Linear has no place here: it is its own mirror and could not pass the strict In below Out
// comparison.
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
            EXPECT_NEAR(EaseValue(family.out, t), 1.0f - EaseValue(family.in, 1.0f - t), 1e-4f)
                << "family " << static_cast<int>(family.in) << " at " << t;
        }
        EXPECT_NEAR(EaseValue(family.inOut, 0.5f), 0.5f, 1e-5f) << "family " << static_cast<int>(family.in);
        // The mirror check still holds with In and Out swapped, so this one tells them apart: at
        // 0.25 InQuad gives 0.0625 and OutQuad 0.4375.
        EXPECT_LT(EaseValue(family.in, 0.25f), EaseValue(family.out, 0.25f)) << "family " << static_cast<int>(family.in);
    }
}

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsExactlyAtOneAndClampsTime) {
    // Counts through the enum's numbers, so a curve numbered above InOutBounce would not be
    // reached.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        // Equality is exact because a bare formula can miss the end: 2^(10 * (t - 1)) is about
        // 0.001 at time 0.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << i;
    }
}

}  // namespace
}  // namespace engine
