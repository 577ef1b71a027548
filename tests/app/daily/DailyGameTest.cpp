/*
 * Plays whole daily challenge games with the autopilot and checks that the day alone decides the
 * game, whatever the session's seed, and that ordinary games afterwards are drawn afresh. Options
 * fixes the day, the clock and the data directory; a GameSession is built from them and
 * AutoplayRun plays in it. The results are then read from the session's recorder and record keeper
 * and from the DailyGame instance, so they must be read while the session lives.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/autoplay/AutoplayRun.h"
#include "app/session/GameSession.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "game/levels/LevelBuilder.h"
#include "game/record/PlayerRecordKeeper.h"
#include "game/replay/ReplayRecorder.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Days since 1970-01-01, so kDay * 86400 is that day's midnight in UTC seconds.
constexpr std::int64_t kDay = 20822;  // 2027-01-04

SessionOptions Options(std::uint32_t seed, const std::filesystem::path& dir) {
    SessionOptions options;
    options.seed = seed;
    options.dataDir = dir.string();
    options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
    options.soundsDir = std::string(ZORBLY_BUILD_DIR) + "/assets/sounds";
    options.echoLog = false;
    // Late in the day before: the chosen day, not the clock's, decides.
    options.utcClock = [] { return kDay * 86400 - 100; };
    // The clock above stands at 23:58:20 on 2027-01-03, so a game that took its day from the clock
    // would play the wrong challenge.
    options.dailyDay = kDay;
    return options;
}

// Where the first ten fruit were eaten, each where it was placed.
class FruitLog final : public engine::Behaviour {
public:
    std::vector<glm::vec3> positions;
    void OnCreated() override { GameManager::Instance()->FruitAteEvent.AddListener(this, &FruitLog::OnFruitAte); }

private:
    // Fruit after the tenth are ignored, so games of different lengths would still give lists that
    // can be compared.
    void OnFruitAte(std::int32_t, glm::vec3 at) {
        if (positions.size() < 10) positions.push_back(at);
    }
};

struct DayPlayed {
    std::vector<glm::vec3> fruit;
    Replay replay;
    DailyChallenge challenge;
};

// The log is attached before the run so that it hears of the first fruit. The result holds copies,
// since the session and its objects are gone once this returns.
DayPlayed PlayTheDay(std::uint32_t seed, const std::filesystem::path& dir) {
    GameSession session(Options(seed, dir));
    FruitLog& log = session.Engine().CreateObject("FruitLog").AddComponent<FruitLog>();
    AutoplayRun::Options run;
    run.daily = true;
    std::ostringstream out;
    EXPECT_EQ(AutoplayRun::Run(session, run, out), 0) << out.str();
    return {log.positions, session.Recorder()->Current(), DailyGame::Instance()->Challenge()};
}

}  // namespace

TEST(DailyGame, TwoCleanDataDirectoriesWithDifferentSeedsPlayTheSameGame) {
    test_support::ScratchDirectory first, second;
    const DayPlayed a = PlayTheDay(7, first.Path());
    const DayPlayed b = PlayTheDay(99, second.Path());
    // Without this, two games in which no fruit was eaten would compare as equal below.
    ASSERT_EQ(a.fruit.size(), 10u);
    EXPECT_EQ(a.fruit, b.fruit);
    EXPECT_EQ(a.challenge.date, "2027-01-04");
    EXPECT_EQ(a.challenge.Mismatch(a.replay), "");
    EXPECT_EQ(a.challenge.Mismatch(b.replay), "");
    EXPECT_EQ(a.replay.result, b.replay.result);
    // Shows that the two sessions really were seeded differently, so the equal games do not come
    // from equal seeds.
    EXPECT_NE(a.replay.sessionSeed, b.replay.sessionSeed);
}

TEST(DailyGame, AGameOfThePlayersChoosingAfterwardsIsDrawnAsUsual) {
    test_support::ScratchDirectory dir;
    GameSession session(Options(5, dir.Path()));
    std::ostringstream out;
    AutoplayRun::Options run;
    run.daily = true;
    ASSERT_EQ(AutoplayRun::Run(session, run, out), 0) << out.str();
    // A copy, taken before the next run, so the day's seed is still there to compare with.
    const DailyChallenge challenge = DailyGame::Instance()->Challenge();
    EXPECT_EQ(session.Recorder()->Current().gameSeed, challenge.seed);

    // The same board, through the title's Play: home first, then a fresh layout and draws.
    run.daily = false;
    run.area = challenge.area;
    run.difficulty = challenge.difficulty;
    run.games = 2;
    ASSERT_EQ(AutoplayRun::Run(session, run, out), 0) << out.str();
    EXPECT_FALSE(DailyGame::Instance()->Playing().has_value());
    EXPECT_NE(session.Recorder()->Current().gameSeed, challenge.seed);
    EXPECT_FALSE(session.Engine().FindActiveBehaviour<LevelBuilder>()->TestLevel);

    const PlayerRecord& record = session.RecordKeeper()->Store()->Record();
    // One daily game and two ordinary ones; only the first may add an entry to dailyBest.
    EXPECT_EQ(record.gamesPlayed, 3);
    ASSERT_EQ(record.dailyBest.size(), 1u);
    EXPECT_EQ(record.dailyBest.begin()->first, "2027-01-04");
    // The first day played comes from the clock, still on the day before, while the daily best
    // above is filed under the challenge's date.
    EXPECT_EQ(record.firstPlayed, "2027-01-03");
    EXPECT_GT(record.fruitEaten, 0);
    // A second store opened on the same directory, with the session still running, shows that the
    // count is already on disk.
    EXPECT_EQ(PlayerRecordStore(dir.Path()).Record().gamesPlayed, 3);
}
