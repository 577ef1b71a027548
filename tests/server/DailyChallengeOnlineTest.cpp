/*
 * Follows one daily challenge through the real parts: a game session with its own data directory,
 * the score server run as a separate program, and a Redis store behind it. An autopilot plays the
 * day's game, the session posts it, and the same run is then fetched back, verified, traced into a
 * ghost and raced in a second session. What the sessions left on disk, the player record and the
 * token, is read afterwards, and the token is used to send posts the server must refuse. The order
 * matters, since sessions may not overlap and later steps use the run fetched by the first one.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/autoplay/AutoplayRun.h"
#include "app/replay/GhostTracer.h"
#include "app/replay/ReplayVerifier.h"
#include "app/session/ServiceRig.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "game/record/PlayerRecordStore.h"
#include "game/replay/GhostSnake.h"
#include "game/replay/ReplayCodec.h"
#include "game/score/ScoreManager.h"
#include "services/GPGAuth.h"
#include "services/online/OnlineGameServicesClient.h"
#include "services/online/ServerSetting.h"
#include "tests/support/RecordedGames.h"
#include "tests/support/RedisProcess.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/framework/UIFrame.h"

namespace {

using nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;

std::int64_t Today() {
    using namespace std::chrono;
    return DailyChallenge::DayAt(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// The zorbly-scores program on a free loopback port, against a store of the test's own.
class ScoresProgram {
public:
    // The store is a member, so it is already started when this body runs and its port can be
    // passed to the program.
    ScoresProgram() {
        port_ = test_support::FreePort();
        pid_ = test_support::Spawn({std::string(ZORBLY_BUILD_DIR) + "/zorbly-scores", "--listen",
                                    "127.0.0.1:" + std::to_string(port_), "--redis",
                                    "127.0.0.1:" + std::to_string(redis_.Port())});
        http_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        http_->set_read_timeout(30, 0);
        // A result is true once a response came, whatever its status, so this waits for the
        // program to listen. It tries up to 200 times, with 20 ms between tries, which is about 4
        // s of sleeping.
        for (int i = 0; i < 200 && !http_->Get("/v1/health"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~ScoresProgram() {
        // A pid of -1 must not reach kill, which would take it as every process this user may
        // signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // The program is waited for here, before the members are destroyed, so it has exited by
        // the time its store goes away.
        test_support::WaitFor(pid_);
    }
    // The store's problem comes first, since the program cannot work without it. An empty answer
    // means that both were started, not that the server has answered.
    std::string Problem() const { return !redis_.Problem().empty() ? redis_.Problem() : pid_ > 0 ? "" : "not started"; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    httplib::Client& Http() { return *http_; }

private:
    // Declared first so that it is built before the rest and destroyed after it.
    test_support::RedisProcess redis_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::unique_ptr<httplib::Client> http_;
};

// A player's data directory that names the server and a signed-in profile.
void PrepareDataDirectory(const std::filesystem::path& dir, const std::string& url) {
    // Each unnamed stream closes at the end of its statement, so both files are on disk before a
    // session is made on the directory.
    std::ofstream(dir / ServerSetting::kFileName) << json{{"url", url}}.dump();
    std::ofstream(dir / "profile.json") << json{{"name", "Ann"}, {"signedIn", true}, {"promptAnswered", true}}.dump();
}

SessionOptions PlayerOptions(const std::filesystem::path& dir, std::uint32_t seed) {
    SessionOptions options = test_support::GameOptions(seed);
    options.dataDir = dir.string();
    options.servicesConfig = std::string(ZORBLY_SOURCE_DIR) + "/assets/services/services.json";
    return options;
}

// Frames (with a breath for the network) until `done` holds.
bool Until(GameSession& session, const std::function<bool()>& done, int frames = 2000) {
    // The condition is asked before each frame, so one that already holds costs nothing, and it is
    // not asked again once it has held. The default of 2000 frames is about 33 s of game time and
    // at least 4 s of real time.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        session.Advance(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

httplib::Result PostDaily(httplib::Client& http, const std::string& token, const std::string& date,
                          const Replay& replay) {
    // The length sent is the replay's own, so a refusal cannot come from a length that does not
    // match.
    return http.Post(("/v1/daily/" + date + "/scores?length=" + std::to_string(replay.result.length)).c_str(),
                     httplib::Headers{{"Authorization", "Bearer " + token}}, ReplayCodec::Encode(replay),
                     "application/octet-stream");
}

}  // namespace

// A player plays today's challenge; the run goes out through the outbox to
// the day's board, comes back as the day's best to be watched (it plays out
// as it was played) and raced (its ghost runs beside the live snake and
// never stops it), and the record holds both games.
TEST(DailyChallengeOnline, PlayedPostedWatchedAndRacedWithTheRecordShowingIt) {
    // A game of the player's choosing, recorded before the sessions below (one session at a time).
    const Replay chosen = test_support::RecordGames(5, 1, {kFrame})[0];
    ScoresProgram server;
    ASSERT_EQ(server.Problem(), "");
    test_support::ScratchDirectory dir;
    PrepareDataDirectory(dir.Path(), server.Url());
    const std::string today = DailyChallenge::DateOf(Today());

    std::vector<DailyRun> runs;
    std::int64_t played = 0;
    {
        // The block ends this session before the race makes the next one, as two may not exist at
        // once.
        GameSession session(PlayerOptions(dir.Path(), 11));
        OnlineGameServicesClient* online = session.Services().Online();
        ASSERT_NE(online, nullptr);
        session.Advance(kFrame);
        GPGAuth::Instance()->SignInOnce();
        AutoplayRun::Options run;
        run.daily = true;
        std::ostringstream out;
        ASSERT_EQ(AutoplayRun::Run(session, run, out), 0) << out.str();
        // Read now because the race below writes its own length to the same field.
        played = ScoreManager::Instance()->lastSnakeLength;
        ASSERT_TRUE(Until(session, [&] { return online->Scores().Waiting() == 0 && !online->Scores().Busy(); }))
            << "the posts did not go out";

        std::string status;
        // The fetch only starts here. The callback writes to status, which therefore has to live
        // until the frames below have run.
        ASSERT_TRUE(DailyGame::Instance()->Fetch(DailyGame::Request::Watch,
                                                 [&status](const std::string& words) { status = words; }));
        DailyGame::Request request = DailyGame::Request::None;
        // The wait's result is not looked at: if no request came, it is still None and the next
        // assertion fails with the last status.
        Until(session, [&] { return (request = DailyGame::Instance()->TakeRequest(runs)) != DailyGame::Request::None; });
        ASSERT_EQ(request, DailyGame::Request::Watch) << status;
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, "Ann");
    EXPECT_EQ(runs[0].length, played);
    // The run was played in a session of seed 11 and is verified with options of seed 1, so the
    // match does not rest on being given the same seed.
    EXPECT_EQ(ReplayVerifier::Verify(runs[0].replay, PlayerOptions(dir.Path(), 1)).mismatch, "");

    std::string problem;
    const std::shared_ptr<const GhostTrack> ghost = TraceGhost(runs[0].replay, PlayerOptions(dir.Path(), 1), problem);
    ASSERT_TRUE(ghost) << problem;
    {
        // The ghost starts where the live snake does: were there anything to
        // meet, the race would end at once.
        GameSession session(PlayerOptions(dir.Path(), 12));
        GameManager* manager = GameManager::Instance();
        // The title window has to be up before it can be closed to make way for the race.
        ASSERT_TRUE(Until(session, [&] {
            return manager->Frame()->CurrentWindow() == UIFramework::ScreenId::TitleWindow;
        }));
        manager->Frame()->CloseWindow(UIFramework::ScreenId::TitleWindow);
        ASSERT_TRUE(DailyGame::Instance()->PlayRace(ghost));
        ASSERT_TRUE(Until(session, [&] { return manager->gameState == GameState::Playing; }));
        const GhostSnake* snake = session.Engine().FindActiveBehaviour<GhostSnake>();
        ASSERT_NE(snake, nullptr);
        Autopilot pilot;
        std::size_t shownFrames = 0;
        // At most 54000 frames, which is 900 s of game time, so a pilot that never loses cannot
        // hang the test.
        for (int i = 0; i < 60 * 900 && manager->gameState == GameState::Playing; ++i) {
            pilot.Drive(session.Engine(), kFrame);
            session.Advance(kFrame);
            if (!snake->Shown().empty()) ++shownFrames;
        }
        // One frame more after the game over, so that its effects are in place before the length
        // and the ghost are looked at.
        session.Advance(kFrame);
        // More than 60 frames is more than a second of game time with the ghost visible.
        EXPECT_GT(shownFrames, 60u) << "the ghost was not on the board";
        EXPECT_GT(ScoreManager::Instance()->lastSnakeLength, 3) << "the race ended before a fruit was eaten";
        EXPECT_TRUE(snake->Shown().empty()) << "the ghost stays after the game over";
    }

    // Read afresh from the directory after both sessions have ended, so this checks what was saved
    // and not what was in memory.
    const PlayerRecord record = PlayerRecordStore(dir.Path()).Record();
    EXPECT_EQ(record.gamesPlayed, 2);
    ASSERT_EQ(record.dailyBest.count(today), 1u);
    // The race counts as a game played, but the day's best stays the first run's length, whatever
    // the race reached.
    EXPECT_EQ(record.dailyBest.at(today), played);
    EXPECT_NE(record.Describe().find("Daily challenges played: 1"), std::string::npos) << record.Describe();

    // The day's board takes only the day's game: not the same run on another
    // day, nor a game of the player's choosing, nor a day far off.
    std::ifstream profile(dir.Path() / "profile.json");
    // The first session stored this token in the profile, so the posts below come from the player
    // who made the run.
    const std::string token = json::parse(profile)["online"]["token"];
    const std::string yesterday = DailyChallenge::DateOf(Today() - 1);
    // Each row is a board's date, the replay sent to it and a text the refusal must hold. For the
    // first two that text is the date itself. The rows keep pointers into yesterday, today, chosen
    // and runs, which outlive them.
    const struct {
        std::string date;
        const Replay* replay;
        const char* reason;
    } refused[] = {
        {yesterday, &runs[0].replay, yesterday.c_str()},
        {today, &chosen, today.c_str()},
        {DailyChallenge::DateOf(Today() - 3), &runs[0].replay, "takes no posts"},
    };
    for (const auto& post : refused) {
        const httplib::Result answer = PostDaily(server.Http(), token, post.date, *post.replay);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 422) << post.date << ": " << answer->body;
        EXPECT_NE(answer->body.find(post.reason), std::string::npos) << answer->body;
    }
    const httplib::Result board = server.Http().Get(("/v1/daily/" + today).c_str());
    ASSERT_TRUE(board && board->status == 200);
    EXPECT_EQ(json::parse(board->body)["top"].size(), 1u) << board->body;
}
