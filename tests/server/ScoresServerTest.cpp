#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/autoplay/Autopilot.h"
#include "app/session/ServiceRig.h"
#include "game/replay/ReplayCodec.h"
#include "game/score/ScoreManager.h"
#include "services/GPGAuth.h"
#include "services/GPGLeaderboards.h"
#include "services/GPGSIds.h"
#include "services/online/OnlineGameServicesClient.h"
#include "services/online/ServerSetting.h"
#include "server/Leaderboards.h"
#include "server/ScoresServer.h"
#include "tests/support/RecordedGames.h"
#include "tests/support/RedisProcess.h"
#include "tests/support/ReplayEdits.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using nlohmann::json;

// Replays of real games, recorded once for every test: three games of
// Village on Easy and one of Egypt on Easy.
const std::vector<Replay>& Games() {
    static const std::vector<Replay> games = [] {
        const std::vector<Replay> first = test_support::RecordGames(21, 2, {1.0f / 60.0f});
        return std::vector<Replay>{first[0], test_support::RecordGames(22, 1, {1.0f / 60.0f})[0], first[1],
                                   test_support::RecordGames(23, 1, {1.0f / 60.0f})[0]};
    }();
    return games;
}

std::string BoardOf(const Replay& replay) { return ToString(replay.area) + "." + ToString(replay.difficulty); }

// A server of the test's own on a free loopback port, against a store.
class RunningServer {
public:
    RunningServer(int redisPort, int postsPerMinute = 100) {
        ServerOptions options;
        options.port = 0;
        options.redis = {{"127.0.0.1", redisPort}};
        options.levelData = test_support::GameOptions().levelData;
        options.workerProgram = std::string(ZORBLY_BUILD_DIR) + "/zorbly-scores";
        options.workers = 2;
        options.threads = 16;
        options.postsPerWindow = postsPerMinute;
        server_ = std::make_unique<ScoresServer>(options);
        std::string error;
        EXPECT_TRUE(server_->Bind(error)) << error;
        thread_ = std::thread([this] { server_->Serve(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(30, 0);
    }
    ~RunningServer() {
        server_->Stop();
        thread_.join();
    }
    httplib::Client& Http() { return *client_; }

    std::string SignUp(const std::string& name) {
        auto response = client_->Post("/v1/players", json{{"name", name}}.dump(), "application/json");
        EXPECT_TRUE(response && response->status == 201) << (response ? response->body : "no answer");
        return response ? json::parse(response->body).value("token", "") : "";
    }
    httplib::Result Post(const std::string& token, const std::string& board, std::int64_t length,
                         const std::string& replay) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client_->Post(("/v1/boards/" + board + "/scores?length=" + std::to_string(length)).c_str(), headers,
                             replay, "application/octet-stream");
    }
    httplib::Result Post(const std::string& token, const Replay& replay) {
        return Post(token, BoardOf(replay), replay.result.length, ReplayCodec::Encode(replay));
    }

private:
    std::unique_ptr<ScoresServer> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

enum class Store { Single, Cluster };

void PrintTo(Store store, std::ostream* out) { *out << (store == Store::Single ? "one Redis" : "a Redis Cluster"); }

class ScoresServerTest : public testing::TestWithParam<Store> {
protected:
    static void SetUpTestSuite() {
        single_ = new test_support::RedisProcess();
        cluster_ = new test_support::RedisCluster();
    }
    static void TearDownTestSuite() {
        delete single_;
        delete cluster_;
        single_ = nullptr;
        cluster_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(single_->Problem(), "");
        ASSERT_EQ(cluster_->Problem(), "");
    }
    int StorePort() const { return GetParam() == Store::Single ? single_->Port() : cluster_->Port(); }

    static test_support::RedisProcess* single_;
    static test_support::RedisCluster* cluster_;
};
test_support::RedisProcess* ScoresServerTest::single_ = nullptr;
test_support::RedisCluster* ScoresServerTest::cluster_ = nullptr;

}  // namespace

TEST_P(ScoresServerTest, TwoPlayersSeeEachOtherAndABestIsKept) {
    RunningServer server(StorePort());
    std::ostringstream log;
    std::streambuf* previous = std::cerr.rdbuf(log.rdbuf());
    const std::string ann = server.SignUp("Ann");
    const std::string bob = server.SignUp("Bob");
    const Replay& annGame = Games()[0];
    const Replay& bobGame = Games()[1];
    ASSERT_EQ(BoardOf(annGame), BoardOf(bobGame));
    auto first = server.Post(ann, annGame);
    auto second = server.Post(bob, bobGame);
    std::cerr.rdbuf(previous);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->status, 200) << first->body;
    ASSERT_EQ(second->status, 200) << second->body;
    const json answer = json::parse(second->body);
    EXPECT_TRUE(answer["accepted"].get<bool>());
    std::set<std::string> names;
    for (const json& entry : answer["top"]) names.insert(entry["name"].get<std::string>());
    EXPECT_TRUE(names.count("Ann") && names.count("Bob")) << second->body;
    const int expectedRank = bobGame.result.length >= annGame.result.length ? 1 : 2;
    EXPECT_EQ(answer["rank"].get<int>(), expectedRank) << second->body;
    EXPECT_EQ(log.str().find(ann), std::string::npos) << "a token was logged";
    EXPECT_EQ(log.str().find(bob), std::string::npos) << "a token was logged";

    // Ann's second game counts only if it is longer: the board keeps her best.
    const Replay& annAgain = Games()[3];
    ASSERT_EQ(BoardOf(annAgain), BoardOf(annGame));
    ASSERT_EQ(server.Post(ann, annAgain)->status, 200);
    auto board = server.Http().Get(("/v1/boards/" + BoardOf(annGame)).c_str(),
                                   httplib::Headers{{"Authorization", "Bearer " + ann}});
    ASSERT_TRUE(board && board->status == 200);
    const json shown = json::parse(board->body);
    EXPECT_GE(shown["rank"].get<int>(), 1);
    for (const json& entry : shown["top"]) {
        if (entry["name"] == "Ann") {
            EXPECT_EQ(entry["length"].get<int>(), std::max(annGame.result.length, annAgain.result.length));
        }
    }

    // A game is one player's: posting it again is answered as before, taking it is refused.
    EXPECT_EQ(server.Post(ann, annGame)->status, 200);
    auto taken = server.Post(bob, annGame);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 422);
    EXPECT_NE(taken->body.find("another player"), std::string::npos) << taken->body;
}

TEST_P(ScoresServerTest, ForgedAndMalformedPostsAreRefusedWithTheirReason) {
    RunningServer server(StorePort());
    const std::string token = server.SignUp("Eve");
    const Replay& game = Games()[0];
    const std::string bytes = ReplayCodec::Encode(game);
    Replay edited = game;
    edited.gameSeed += 1;
    const std::uint32_t press = test_support::FrameWithPress(game);
    ASSERT_GT(press, 0u) << "the game has no press to edit";
    const Replay pressTurned = test_support::EditFrame(game, press, [](float&, std::vector<ReplayInput>& inputs) {
        inputs[0] = static_cast<ReplayInput>((static_cast<int>(inputs[0]) + 1) % 4);
    });
    const Replay frameLonger = test_support::EditFrame(game, game.frameCount / 2,
                                                       [](float& frameTime, std::vector<ReplayInput>&) { frameTime *= 1.5f; });
    std::string damaged = bytes;
    damaged[damaged.size() / 2] ^= 0x5a;
    struct Case {
        const char* what;
        std::string token;
        std::string board;
        std::int64_t length;
        std::string body;
        int status;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"forged length", token, BoardOf(game), game.result.length + 10, bytes, 422, "posted length"},
        {"another board", token, "Egypt.Hard", game.result.length, bytes, 422, "of the board"},
        {"edited seed", token, BoardOf(game), game.result.length, ReplayCodec::Encode(edited), 422, "does not play out"},
        {"one press edited", token, BoardOf(game), game.result.length, ReplayCodec::Encode(pressTurned), 422,
         "does not play out"},
        {"one frame time edited", token, BoardOf(game), game.result.length, ReplayCodec::Encode(frameLonger), 422,
         "does not play out"},
        {"damaged replay", token, BoardOf(game), game.result.length, damaged, 422, "damaged"},
        {"no token", "", BoardOf(game), game.result.length, bytes, 401, "no player token"},
        {"unknown token", std::string(64, 'a'), BoardOf(game), game.result.length, bytes, 401, "not known"},
        {"no such board", token, "Moon.Easy", game.result.length, bytes, 404, "no board"},
    };
    for (const Case& c : cases) {
        auto response = server.Post(c.token, c.board, c.length, c.body);
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->status, c.status) << c.what << ": " << response->body;
        const json answer = json::parse(response->body, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << c.what;
        EXPECT_FALSE(answer.value("accepted", true)) << c.what;
        EXPECT_NE(answer.value("reason", "").find(c.reason), std::string::npos) << c.what << ": " << response->body;
    }
    auto board = server.Http().Get(("/v1/boards/" + BoardOf(game)).c_str());
    ASSERT_TRUE(board);
    const json shown = json::parse(board->body);
    ASSERT_TRUE(shown["top"].is_array());
    for (const json& entry : shown["top"]) EXPECT_NE(entry["name"], "Eve");
    auto badName = server.Http().Post("/v1/players", R"({"name": "two\nlines"})", "application/json");
    ASSERT_TRUE(badName);
    EXPECT_EQ(badName->status, 400);
}

TEST_P(ScoresServerTest, PostsAreLimitedPerTokenAndARepeatSpendsNothing) {
    RunningServer server(StorePort(), 2);
    const std::string token = server.SignUp("Quick");
    EXPECT_EQ(server.Post(token, Games()[0])->status, 200);
    EXPECT_EQ(server.Post(token, Games()[1])->status, 200);
    // The same file again is answered as before, from the store, and spends nothing.
    auto repeat = server.Post(token, Games()[1]);
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->status, 200) << repeat->body;
    EXPECT_TRUE(json::parse(repeat->body).value("accepted", false)) << repeat->body;
    auto third = server.Post(token, Games()[3]);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->status, 429) << third->body;
    EXPECT_FALSE(third->get_header_value("Retry-After").empty());
    EXPECT_NE(server.Post(server.SignUp("Other"), Games()[3])->status, 429) << "the limit is per token";
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoresServerTest, testing::Values(Store::Single, Store::Cluster),
                         [](const testing::TestParamInfo<Store>& info) {
                             return info.param == Store::Single ? "Redis" : "RedisCluster";
                         });

TEST(RedisClient, KeysOfOneBoardShareAHashSlot) {
    EXPECT_EQ(RedisClient::SlotOf("foo"), 12182);
    EXPECT_EQ(RedisClient::SlotOf("{user1000}.following"), RedisClient::SlotOf("{user1000}.followers"));
    EXPECT_EQ(RedisClient::SlotOf("zorbly:{board:Egypt.Hard}:lengths"),
              RedisClient::SlotOf("zorbly:{board:Egypt.Hard}:names"));
}

namespace {

// One player's run of the game with their own data directory, pointed at the
// server: signs in, plays a game of Village on Easy with the autopilot,
// reports its length as the game over window does, and waits until the post
// has been answered. Returns the length.
std::int32_t PlayAndPost(const std::filesystem::path& dataDir, const std::string& name, std::uint32_t seed) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "profile.json")
        << json{{"name", name}, {"signedIn", true}, {"promptAnswered", true}}.dump();
    SessionOptions options = test_support::GameOptions(seed);
    options.dataDir = dataDir.string();
    options.servicesConfig = std::string(ZORBLY_SOURCE_DIR) + "/assets/services/services.json";
    GameSession session(options);
    OnlineGameServicesClient* online = session.Services().Online();
    EXPECT_NE(online, nullptr);
    if (!online) return 0;
    session.Advance(1.0f / 60.0f);
    GPGAuth::Instance()->SignInOnce();
    GameManager* manager = GameManager::Instance();
    Autopilot pilot;
    session.Select(Levels::Village, LevelDifficulty::Easy);
    session.StartGame();
    for (int i = 0; i < 100000 && manager->gameState != GameState::Playing; ++i) session.Advance(1.0f / 60.0f);
    for (int i = 0; i < 36000 && manager->gameState == GameState::Playing; ++i) {
        pilot.Drive(session.Engine(), 1.0f / 60.0f);
        session.Advance(1.0f / 60.0f);
    }
    session.Advance(1.0f / 60.0f);
    const std::int32_t length = ScoreManager::Instance()->lastSnakeLength;
    GPGLeaderboards::Instance()->PostScore(length, GPGSIds::leaderboard_top_easy_heroes__village);
    for (int i = 0; i < 1000 && online->Scores().Waiting() > 0; ++i) {
        session.Advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(online->Scores().Waiting(), 0u) << name << "'s post did not go out";
    GPGLeaderboards::Instance()->ShowLeaderboardUI();
    for (int i = 0; i < 300 && online->LastHeading().empty(); ++i) {
        session.Advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(online->LastHeading(), OnlineGameServicesClient::kOnlineHeading);
    return length;
}

}  // namespace

// Two players on one computer, each with a data directory of their own, play
// on one local server (the zorbly-scores program, as players would run it)
// and see each other on its board; a post with a forged length is refused
// with its reason.
TEST(OnlineLeaderboards, TwoLocalPlayersShareABoardAndAForgedPostIsRefused) {
    test_support::RedisProcess redis;
    ASSERT_EQ(redis.Problem(), "");
    const int port = test_support::FreePort();
    const pid_t program = test_support::Spawn({std::string(ZORBLY_BUILD_DIR) + "/zorbly-scores", "--listen",
                                               "127.0.0.1:" + std::to_string(port), "--redis",
                                               "127.0.0.1:" + std::to_string(redis.Port())});
    ASSERT_GT(program, 0);
    struct Stop {
        pid_t pid;
        ~Stop() {
            ::kill(pid, SIGTERM);
            test_support::WaitFor(pid);
        }
    } stop{program};
    httplib::Client http("127.0.0.1", port);
    for (int i = 0; i < 200 && !http.Get("/v1/health"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    test_support::ScratchDirectory dir;
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    for (const char* player : {"ann", "bob"}) {
        std::filesystem::create_directories(dir.Path() / player);
        std::ofstream(dir.Path() / player / ServerSetting::kFileName) << json{{"url", url}}.dump();
    }
    const std::int32_t annLength = PlayAndPost(dir.Path() / "ann", "Ann", 31);
    const std::int32_t bobLength = PlayAndPost(dir.Path() / "bob", "Bob", 32);
    ASSERT_GT(annLength, 0);
    ASSERT_GT(bobLength, 0);

    auto board = http.Get("/v1/boards/Village.Easy");
    ASSERT_TRUE(board && board->status == 200);
    std::map<std::string, int> lengths;
    const json shown = json::parse(board->body);
    for (const json& entry : shown["top"])
        lengths[entry["name"].get<std::string>()] = entry["length"].get<int>();
    EXPECT_EQ(lengths["Ann"], annLength) << board->body;
    EXPECT_EQ(lengths["Bob"], bobLength) << board->body;

    std::ifstream profile(dir.Path() / "bob" / "profile.json");
    const std::string token = json::parse(profile)["online"]["token"];
    std::filesystem::path replayFile;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "bob"))
        if (entry.path().extension() == ".zrp") replayFile = entry.path();
    ASSERT_FALSE(replayFile.empty()) << "the game's replay was not saved";
    std::ifstream in(replayFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto forged = http.Post(("/v1/boards/Village.Easy/scores?length=" + std::to_string(bobLength + 40)).c_str(),
                            httplib::Headers{{"Authorization", "Bearer " + token}}, bytes, "application/octet-stream");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 422);
    EXPECT_NE(forged->body.find("not the replay's"), std::string::npos) << forged->body;
}

// With the server unreachable, a post waits in the outbox and the leaderboard
// display shows this computer's boards, saying so.
TEST(OnlineLeaderboards, OfflineTheLocalBoardsAreShownAndPostsWait) {
    // Recorded before the session below: one game session at a time.
    const Replay game = Games()[0];
    test_support::ScratchDirectory dir;
    const int closed = test_support::FreePort();
    std::ofstream(dir.Path() / ServerSetting::kFileName) << json{{"url", "http://127.0.0.1:" + std::to_string(closed)}}.dump();
    std::ofstream(dir.Path() / "profile.json") << json{{"name", "Ann"}, {"signedIn", true}, {"promptAnswered", true}}.dump();
    SessionOptions options = test_support::GameOptions(41);
    options.dataDir = dir.Path().string();
    options.servicesConfig = std::string(ZORBLY_SOURCE_DIR) + "/assets/services/services.json";
    GameSession session(options);
    OnlineGameServicesClient* online = session.Services().Online();
    ASSERT_NE(online, nullptr);
    session.Advance(1.0f / 60.0f);
    GPGAuth::Instance()->SignInOnce();
    online->OfferReplay(game);
    online->Scores().SetToken(std::string(64, 'c'));
    GPGLeaderboards::Instance()->PostScore(game.result.length, GPGSIds::leaderboard_top_easy_heroes__village);
    EXPECT_EQ(online->Scores().Waiting(), 1u);
    GPGLeaderboards::Instance()->ShowLeaderboardUI();
    for (int i = 0; i < 300 && online->LastHeading().empty(); ++i) {
        session.Advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(online->LastHeading(), OnlineGameServicesClient::kOfflineHeading);
    EXPECT_EQ(online->Scores().Waiting(), 1u) << "the post must wait for the server";
}
