/*
 * Pins down the text notation for music, from single pitch names through whole scores to
 * frequencies. The two parsers fail differently: ParsePitch returns nullopt for a name it cannot
 * use, while ParseScore throws std::invalid_argument with the offending event quoted in the
 * message.
 */
#include "tools/soundgen/Score.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace soundgen {
namespace {

struct PitchCase {
    const char* text;
    std::optional<int> midi;
};

// The octave belongs to the letter before the accidental is applied, so Cb4 is 60 - 1 = 59, the
// same as B3. The result must lie in 0 to 127: G#9 would be 128 and Cb-1 would be -1, so both are
// refused.
TEST(Score, PitchNamesAndNumbersMapToMidi) {
    const PitchCase cases[] = {
        {"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Cb4", 59}, {"E#4", 65},
        {"Bb1", 34}, {"C-1", 0}, {"G9", 127}, {"60", 60}, {"0", 0}, {"127", 127},
        {"H4", std::nullopt}, {"C", std::nullopt}, {"c4", std::nullopt}, {"C#", std::nullopt},
        {"G#9", std::nullopt}, {"Cb-1", std::nullopt}, {"128", std::nullopt}, {"6x", std::nullopt},
        {"", std::nullopt}, {"C4.5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParsePitch(c.text), c.midi) << c.text;
}

TEST(Score, EventsCarryPitchesLengthAndVelocity) {
    const auto score = ParseScore("  C4:1 r:0.5\n E4+G4+67:2@0.25\tA4:0.125 ");
    ASSERT_EQ(score.size(), 4u);
    EXPECT_EQ(score[0].pitches, std::vector<int>{60});
    EXPECT_EQ(score[0].beats, 1.0);
    EXPECT_EQ(score[0].velocity, 1.0);
    EXPECT_TRUE(score[1].pitches.empty());
    EXPECT_EQ(score[1].beats, 0.5);
    // G4 and the plain number 67 are the same pitch, and the duplicate is kept.
    EXPECT_EQ(score[2].pitches, (std::vector<int>{64, 67, 67}));
    EXPECT_EQ(score[2].velocity, 0.25);
    EXPECT_EQ(score[3].beats, 0.125);
    // A chord counts its length once: 1 + 0.5 + 2 + 0.125 = 3.625.
    EXPECT_EQ(ScoreBeats(score), 3.625);
}

TEST(Score, EmptyScoreHasNoEvents) { EXPECT_TRUE(ParseScore(" \n\t").empty()); }

TEST(Score, MalformedEventsAreRejectedByName) {
    const char* bad[] = {"C4", "C4:", "C4:0", "C4:-1", "C4:x", "H4:1", "C4+:1", "+C4:1", "C4:1@0",
                         "C4:1@1.5", "C4:1@", "r4:1", "C4:nan", "C4:inf", ":1"};
    for (const char* event : bad) {
        // Valid events on both sides show that one bad event rejects the whole score and that the
        // message picks out the right one.
        const std::string text = std::string("A4:1 ") + event + " A4:1";
        try {
            ParseScore(text);
            ADD_FAILURE() << "accepted " << event;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + event + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(Score, EqualTemperamentAroundA440) {
    EXPECT_DOUBLE_EQ(MidiToFrequency(69), 440.0);
    EXPECT_DOUBLE_EQ(MidiToFrequency(57), 220.0);
    EXPECT_DOUBLE_EQ(MidiToFrequency(81), 880.0);
    // Middle C is nine semitones below A4: 440 * 2^(-9/12) is about 261.6256.
    EXPECT_NEAR(MidiToFrequency(60), 261.6256, 1e-4);
}

}  // namespace
}  // namespace soundgen
