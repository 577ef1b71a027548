#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/replay/ReplayVerifier.h"
#include "game/replay/ReplayCodec.h"
#include "game/replay/ReplayFile.h"
#include "tests/support/RecordedGames.h"
#include "tests/support/RecordedSession.h"
#include "tests/support/ReplayEdits.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using test_support::GameOptions;
using test_support::EditFrame;
using test_support::FrameWithPress;
using test_support::RecordGames;

}  // namespace

// Every game of long sessions, in both areas and every difficulty, at uneven
// frame times, plays out again from its replay exactly as it was played:
// four sessions of 50 games each, 200 in all.
class ReplayDeterminism : public testing::TestWithParam<int> {};

TEST_P(ReplayDeterminism, FiftyAutoplayGamesReplayAsPlayed) {
    // Each session takes one row, chosen by the test parameter. The last row includes a frame of
    // zero length and one of a tenth of a second.
    const std::vector<std::vector<float>> frameTimes = {
        {1.0f / 60.0f}, {1.0f / 30.0f}, {1.0f / 144.0f, 1.0f / 120.0f}, {0.016f, 0.018f, 0.015f, 0.031f, 0.0f, 0.1f}};
    const int run = GetParam();
    // The seeds run from 11 to 14, so the four sessions differ in more than their frame times.
    const std::vector<Replay> replays =
        RecordGames(static_cast<std::uint32_t>(run + 11), 50, frameTimes[static_cast<std::size_t>(run)], run);
    ASSERT_EQ(replays.size(), 50u);
    std::set<std::pair<Levels, LevelDifficulty>> boards;
    for (std::size_t game = 0; game < replays.size(); ++game) {
        boards.insert({replays[game].area, replays[game].difficulty});
        // Comparing with an empty string, and not testing a flag, makes a failure print what
        // differed.
        EXPECT_EQ(ReplayVerifier::Verify(replays[game], GameOptions()).mismatch, "") << "game " << game;
    }
    // Two areas times four difficulties: the 50 games must have visited every pairing.
    EXPECT_EQ(boards.size(), 8u);
}

// Range leaves out its end, giving 0 to 3, one for each row of frameTimes. The bound and the rows
// have to change together, as a larger bound would index past the last row.
INSTANTIATE_TEST_SUITE_P(FrameTimes, ReplayDeterminism, testing::Range(0, 4));

// However a game began (from the title, with Again, after a restart from the
// pause or a trip home) and whatever happened in it (a pause, a focus loss),
// it plays out again from its replay as it was played.
TEST(Replay, EveryGameOfASessionReplaysHoweverItBegan) {
    const test_support::RecordedSession session(21);
    ASSERT_EQ(session.Problem(), "");
    ASSERT_EQ(session.Replays().size(), test_support::RecordedSession::kFinishedGames);
    for (std::size_t game = 0; game < session.Replays().size(); ++game)
        EXPECT_EQ(ReplayVerifier::Verify(session.Replays()[game], GameOptions()).mismatch, "") << "game " << game;
}

TEST(Replay, AReplayEditedByOneInputOrOneFrameTimeDoesNotReplay) {
    const std::vector<Replay> replays = RecordGames(5, 2, {1.0f / 60.0f});
    ASSERT_EQ(replays.size(), 2u);
    // The second game of the session is used, so its replay has to stand without the first one
    // being played before it.
    const Replay& replay = replays[1];
    // The untouched replay must pass first, or a mismatch after an edit would prove nothing.
    ASSERT_EQ(ReplayVerifier::Verify(replay, GameOptions()).mismatch, "");
    const std::uint32_t press = FrameWithPress(replay);
    ASSERT_GT(press, 0u);
    const std::vector<std::pair<const char*, Replay>> edits = {
        {"press dropped", EditFrame(replay, press, [](float&, std::vector<ReplayInput>& in) { in.clear(); })},
        {"press turned", EditFrame(replay, press,
                                   [](float&, std::vector<ReplayInput>& in) {
                                       // Moves to the next of four input values, 3 wrapping round
                                       // to 0, so the press always becomes a different one.
                                       in[0] = static_cast<ReplayInput>((static_cast<int>(in[0]) + 1) % 4);
                                   })},
        {"frame time", EditFrame(replay, replay.frameCount / 3, [](float& dt, std::vector<ReplayInput>&) { dt *= 1.5f; })},
    };
    for (const auto& [name, edited] : edits)
        EXPECT_NE(ReplayVerifier::Verify(edited, GameOptions()).mismatch, "") << name;
}

TEST(ReplayCodec, RoundTripsAndRefusesDamagedNewerAndCutFiles) {
    const std::vector<Replay> replays = RecordGames(3, 1, {1.0f / 60.0f});
    ASSERT_EQ(replays.size(), 1u);
    const std::string bytes = ReplayCodec::Encode(replays[0]);
    Replay decoded;
    std::string error;
    ASSERT_TRUE(ReplayCodec::Decode(bytes, decoded, error)) << error;
    // Replays are compared through their encoding: equal bytes mean that decoding lost nothing
    // Encode writes.
    EXPECT_EQ(ReplayCodec::Encode(decoded), bytes);

    std::string flipped = bytes;
    // Flips a single bit in the middle of the file, which is enough for it to count as damaged.
    flipped[bytes.size() / 2] ^= 0x10;
    std::string newer = bytes;
    // Only the version at byte 4 changes, and the answer has to be "newer version", not "damaged".
    newer[4] = static_cast<char>(ReplayCodec::kFormatVersion + 1);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {flipped, "damaged"},
        {newer, "newer version"},
        {bytes.substr(0, bytes.size() - 7), "damaged"},
        {"PNG\x89 not a replay", "not a replay"},
        {std::string(), "not a replay"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_FALSE(ReplayCodec::Decode(input, decoded, error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

// The command line: a saved replay checks out headless; a damaged one is
// refused with exit code 2 and a message; nothing crashes.
TEST(Replay, HeadlessReplayCommandChecksASavedGame) {
    test_support::ScratchDirectory dir;
    const std::vector<Replay> replays = RecordGames(9, 1, {1.0f / 60.0f});
    ASSERT_EQ(replays.size(), 1u);
    const auto path = dir.Path() / "game.zrp";
    ASSERT_EQ(ReplayFile::Save(path, replays[0]), "");
    std::string error;
    // Parsed once and used for all three runs below; the path stays the same while the file behind
    // it is replaced.
    auto line = CommandLine::Parse({"--headless", "--replay", path.string()}, error);
    ASSERT_TRUE(line) << error;
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(*line, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("reproduces"), std::string::npos) << out.str();

    Replay forged = replays[0];
    // The file itself is well formed and loads, but its recorded length is five more than the game
    // reaches, so the run ends with 1 and not 2.
    forged.result.length += 5;
    ASSERT_EQ(ReplayFile::Save(path, forged), "");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunApp(*line, out2, err2), 1);
    EXPECT_NE(out2.str().find("differs"), std::string::npos) << out2.str();

    {
        // The inner scope closes the stream, so the garbage is on disk before RunApp opens the
        // file.
        std::ofstream damage(path, std::ios::binary | std::ios::trunc);
        damage << "ZRPL garbage";
    }
    std::ostringstream out3, err3;
    EXPECT_EQ(RunApp(*line, out3, err3), 2);
    EXPECT_NE(err3.str().find("is refused"), std::string::npos) << err3.str();
}

// A replay whose fields lie outside what any game can have (a layout the
// level data does not hold, a start off the board, a clock of no session)
// is refused with exit code 2, by the command as by the server's verifier,
// instead of being played as a game that differs.
TEST(Replay, AFieldOutOfItsBoundsIsRefusedNotPlayed) {
    test_support::ScratchDirectory dir;
    const std::vector<Replay> replays = RecordGames(5, 1, {1.0f / 60.0f});
    ASSERT_EQ(replays.size(), 1u);
    const auto path = dir.Path() / "game.zrp";
    std::string error;
    const auto line = CommandLine::Parse({"--headless", "--replay", path.string()}, error);
    ASSERT_TRUE(line) << error;
    const std::pair<const char*, std::function<void(Replay&)>> edits[] = {
        {"layout INT_MAX", [](Replay& r) { r.layoutIndex = std::numeric_limits<std::int32_t>::max(); }},
        {"layout -5", [](Replay& r) { r.layoutIndex = -5; }},
        {"layout -1", [](Replay& r) { r.layoutIndex = -1; }},
        {"layout one past", [](Replay& r) { r.layoutIndex = 1000; }},
        {"start x 1e30", [](Replay& r) { r.start.x = 1e30f; }},
        {"start y below", [](Replay& r) { r.start.y = -40.0f; }},
        {"clock 1e300", [](Replay& r) { r.clock.time = 1e300; }},
        {"unscaled clock 1e300", [](Replay& r) { r.clock.unscaledTime = 1e300; }},
        {"time scale 1e30", [](Replay& r) { r.clock.timeScale = 1e30f; }},
    };
    for (const auto& [name, edit] : edits) {
        Replay edited = replays[0];
        edit(edited);
        ASSERT_EQ(ReplayFile::Save(path, edited), "") << name;
        std::ostringstream out, err;
        EXPECT_EQ(RunApp(*line, out, err), 2) << name << ": " << out.str() << err.str();
        EXPECT_NE(err.str().find("is refused"), std::string::npos) << name << ": " << err.str();
        std::string why;
        Replay decoded;
        const bool decodes = ReplayCodec::Decode(ReplayCodec::Encode(edited), decoded, why);
        if (decodes) {
            const ReplayVerifier::Outcome verdict = ReplayVerifier::Verify(decoded, GameOptions());
            EXPECT_NE(verdict.refused, "") << name;
            EXPECT_NE(verdict.mismatch, "") << name;
        }
    }
}

// Played back offscreen, as in the window, a replay runs to its recorded end.
TEST(Replay, PlaysBackOffscreenToItsRecordedEnd) {
    // The final 0 keeps a driver already set in the environment. Both variables have to be in
    // place before RunApp starts SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test_support::ScratchDirectory dir;
    const std::vector<Replay> replays = RecordGames(4, 1, {1.0f / 60.0f});
    ASSERT_EQ(replays.size(), 1u);
    const auto path = dir.Path() / "game.zrp";
    ASSERT_EQ(ReplayFile::Save(path, replays[0]), "");
    std::string error;
    auto line = CommandLine::Parse({"--offscreen", "--replay", path.string()}, error);
    ASSERT_TRUE(line) << error;
    std::ostringstream out, err;
    ASSERT_EQ(RunApp(*line, out, err), 0) << err.str();
    // The expected line is built from the recorded result, so the test needs no fixed score that
    // would change with the game's rules.
    EXPECT_NE(out.str().find("the replay has ended: " + ReplayVerifier::Describe(replays[0].result)), std::string::npos)
        << out.str();
}
