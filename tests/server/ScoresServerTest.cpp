/*
 * Tests the score server and the game's client for it. The server runs inside this process on a
 * loopback port, or as the real program, against Redis stores started for the tests. It is sent
 * replays of games that were really played, edited copies of them, and raw bytes. The tests that
 * take a parameter run against one Redis and against a Redis Cluster. Others drive a whole game
 * session with its own data directory and look at what its leaderboard display says. Replays are
 * recorded before a session is made, since only one may exist at a time.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/autoplay/Autopilot.h"
#include "app/session/ServiceRig.h"
#include "game/replay/ReplayCodec.h"
#include "game/score/ScoreManager.h"
#include "services/GPGAuth.h"
#include "services/GPGLeaderboards.h"
#include "services/GPGSIds.h"
#include "services/local/LeaderboardOverlay.h"
#include "services/online/OnlineGameServicesClient.h"
#include "services/online/ServerSetting.h"
#include "server/AdminCommand.h"
#include "server/Leaderboards.h"
#include "server/ScoresServer.h"
#include "tests/support/RecordedGames.h"
#include "tests/support/RecordedSession.h"
#include "tests/support/RedisProcess.h"
#include "tests/support/ReplayEdits.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using nlohmann::json;

// Replays of real games, recorded once for every test: three games of
// Village on Easy and one of Egypt on Easy.
const std::vector<Replay>& Games() {
    // Recorded at the first call and kept. The second game of the seed 21 recording is placed at
    // index 2, so that indexes 0, 1 and 3 are on the same board, which the tests below assert, and
    // index 2 is the one on the other. A test with a session of its own must call this before
    // making it.
    static const std::vector<Replay> games = [] {
        const std::vector<Replay> first = test_support::RecordGames(21, 2, {1.0f / 60.0f});
        return std::vector<Replay>{first[0], test_support::RecordGames(22, 1, {1.0f / 60.0f})[0], first[1],
                                   test_support::RecordGames(23, 1, {1.0f / 60.0f})[0]};
    }();
    return games;
}

// The area and difficulty joined by a dot, such as Village.Easy, is the board's name in the
// server's paths.
std::string BoardOf(const Replay& replay) { return ToString(replay.area) + "." + ToString(replay.difficulty); }

// A server of the test's own on a free loopback port, against a store.
class RunningServer {
public:
    // Starts the server and returns once it is bound, so its port is known. The limits are set
    // high here, apart from the posts per token, so that a test meets only the limit it lowers
    // itself.
    explicit RunningServer(int redisPort, int postsPerMinute = 100,
                           const std::function<void(ServerOptions&)>& adjust = {}) {
        ServerOptions options;
        // Port 0 lets the system choose a free port, which is read back from the server after
        // Bind.
        options.port = 0;
        options.redis = {{"127.0.0.1", redisPort}};
        options.levelData = test_support::GameOptions().levelData;
        // The server lives in this process, but its workers are started from the built program,
        // which must therefore exist.
        options.workerProgram = std::string(ZORBLY_BUILD_DIR) + "/zorbly-scores";
        options.workers = 2;
        options.threads = 16;
        options.postsPerWindow = postsPerMinute;
        options.addressPostsPerWindow = 1000;
        options.signUpsPerWindow = 1000;
        // Run after the defaults are set, so a test can replace any of them.
        if (adjust) adjust(options);
        server_ = std::make_unique<ScoresServer>(options);
        std::string error;
        // An EXPECT, because gtest's ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(server_->Bind(error)) << error;
        // Serve holds its thread until Stop is called. The lambda keeps this, which stays valid
        // because the class can be neither copied nor moved.
        thread_ = std::thread([this] { server_->Serve(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(30, 0);
    }
    ~RunningServer() {
        // Stop has to come before the join, which would otherwise wait for ever, and the join
        // before the members go, since destroying a thread that is still joinable ends the
        // program.
        server_->Stop();
        thread_.join();
    }
    httplib::Client& Http() { return *client_; }
    int Port() const { return server_->Port(); }

    // Returns the new player's token, or an empty string when there was no answer or the answer
    // has no token. The test goes on either way, with the failure noted.
    std::string SignUp(const std::string& name) {
        auto response = client_->Post("/v1/players", json{{"name", name}}.dump(), "application/json");
        EXPECT_TRUE(response && response->status == 201) << (response ? response->body : "no answer");
        return response ? json::parse(response->body).value("token", "") : "";
    }
    // Takes the board, the length and the bytes separately, so that a test can claim something the
    // replay does not say.
    httplib::Result Post(const std::string& token, const std::string& board, std::int64_t length,
                         const std::string& replay, const char* type = "application/octet-stream") {
        httplib::Headers headers;
        // An empty token leaves the header out altogether, which is how a post without a token is
        // made.
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client_->Post(("/v1/boards/" + board + "/scores?length=" + std::to_string(length)).c_str(), headers,
                             replay, type);
    }
    // The honest form: board and length are read from the replay itself. An edited replay is
    // therefore sent to the board its edited fields name.
    httplib::Result Post(const std::string& token, const Replay& replay) {
        return Post(token, BoardOf(replay), replay.result.length, ReplayCodec::Encode(replay));
    }

private:
    std::unique_ptr<ScoresServer> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

enum class Store { Single, Cluster };

// gtest finds this by its name and uses it to show the parameter when a test fails.
void PrintTo(Store store, std::ostream* out) { *out << (store == Store::Single ? "one Redis" : "a Redis Cluster"); }

// Runs its tests once for each kind of store. Both stores are started once for the suite and
// shared by its tests, while each test makes a server of its own on the one its parameter picks.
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
        // A fatal failure here keeps gtest from running the test's body, so no test meets a store
        // that did not start.
        ASSERT_EQ(single_->Problem(), "");
        ASSERT_EQ(cluster_->Problem(), "");
    }
    // The server is given one address in either case, so the tests need not know which kind of
    // store they run on.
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
    // The server logs to std::cerr from this same process, so swapping the buffer catches its
    // lines. The old buffer must be back before log is destroyed.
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
    // The answer to a post carries the board as it stands after it, so Bob's answer must already
    // show Ann's entry.
    EXPECT_TRUE(answer["accepted"].get<bool>());
    std::set<std::string> names;
    for (const json& entry : answer["top"]) names.insert(entry["name"].get<std::string>());
    EXPECT_TRUE(names.count("Ann") && names.count("Bob")) << second->body;
    const int expectedRank = bobGame.result.length >= annGame.result.length ? 1 : 2;
    EXPECT_EQ(answer["rank"].get<int>(), expectedRank) << second->body;
    // A token is all a player needs to post, so it must not turn up in the log.
    EXPECT_EQ(log.str().find(ann), std::string::npos) << "a token was logged";
    EXPECT_EQ(log.str().find(bob), std::string::npos) << "a token was logged";

    // Ann's second game counts only if it is longer: the board keeps her best.
    const Replay& annAgain = Games()[3];
    ASSERT_EQ(BoardOf(annAgain), BoardOf(annGame));
    // The answer is 200 whether or not the game improves on her best. Lengths of 12 and then 9
    // leave 12 on the board, and so do 9 and then 12.
    ASSERT_EQ(server.Post(ann, annAgain)->status, 200);
    // The token is sent with the request because the rank checked below is that of the player
    // asking.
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
    // The same bytes with a valid token of someone else: the game stays with the player who posted
    // it first.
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
    // This edit and the two below are encoded again afterwards, so the file itself is whole. They
    // get past the check for damage and fail only when the game is played out.
    edited.gameSeed += 1;
    const std::uint32_t press = test_support::FrameWithPress(game);
    // Zero means that no frame with a press was found, and the edit below needs one.
    ASSERT_GT(press, 0u) << "the game has no press to edit";
    const Replay pressTurned = test_support::EditFrame(game, press, [](float&, std::vector<ReplayInput>& inputs) {
        // The next of the four directions, with 3 wrapping round to 0, so the press always differs
        // from the one recorded.
        inputs[0] = static_cast<ReplayInput>((static_cast<int>(inputs[0]) + 1) % 4);
    });
    // The frame in the middle of the game is made half as long again: 1/60 s becomes 1/40 s.
    const Replay frameLonger = test_support::EditFrame(game, game.frameCount / 2,
                                                       [](float& frameTime, std::vector<ReplayInput>&) { frameTime *= 1.5f; });
    std::string damaged = bytes;
    // Flips bits in the encoded bytes without mending the checksum. XOR with a value other than
    // zero always changes the byte.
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
    // Each case departs from an honest post in one thing, so the reason shows which check caught
    // it. A missing or unknown token gives 401, a board that does not exist 404, and a replay that
    // does not bear out the claim 422.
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
        // With exceptions switched off, a body that is not JSON gives a discarded value, which
        // fails the next assertion with the case's name instead of throwing.
        const json answer = json::parse(response->body, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << c.what;
        // The default is true, so an answer without the field fails the check as well.
        EXPECT_FALSE(answer.value("accepted", true)) << c.what;
        EXPECT_NE(answer.value("reason", "").find(c.reason), std::string::npos) << c.what << ": " << response->body;
    }
    // Sent as a form, as a command-line client sends a file by default: told how to send it.
    auto form = server.Post(token, BoardOf(game), game.result.length, bytes, "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 415);
    EXPECT_NE(form->body.find("posted as application/octet-stream"), std::string::npos) << form->body;
    auto board = server.Http().Get(("/v1/boards/" + BoardOf(game)).c_str());
    ASSERT_TRUE(board);
    const json shown = json::parse(board->body);
    ASSERT_TRUE(shown["top"].is_array());
    // Eve has sent nothing but posts to be refused, so her name on the board would mean that one
    // of them counted.
    for (const json& entry : shown["top"]) EXPECT_NE(entry["name"], "Eve");
    // In a raw string the backslash and n reach the server as a JSON escape, which it decodes to a
    // real line break within the name.
    auto badName = server.Http().Post("/v1/players", R"({"name": "two\nlines"})", "application/json");
    ASSERT_TRUE(badName);
    EXPECT_EQ(badName->status, 400);
}

TEST_P(ScoresServerTest, PostsAreLimitedPerTokenAndARepeatSpendsNothing) {
    // Two posts are allowed: games 0 and 1 use them up, the repeat of game 1 must still be
    // answered, and game 3 is one too many. Had the repeat been counted, it would already have
    // been answered with 429.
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
    // A refusal for the limit has to tell the client when to try again.
    EXPECT_FALSE(third->get_header_value("Retry-After").empty());
    // Only the limit is ruled out here: a new token must not inherit the spent allowance of the
    // first.
    EXPECT_NE(server.Post(server.SignUp("Other"), Games()[3])->status, 429) << "the limit is per token";
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoresServerTest, testing::Values(Store::Single, Store::Cluster),
                         [](const testing::TestParamInfo<Store>& info) {
                             // gtest takes only letters, digits and underscores in a test's name,
                             // so the words of PrintTo, which have spaces, cannot be used.
                             return info.param == Store::Single ? "Redis" : "RedisCluster";
                         });

TEST(RedisClient, KeysOfOneBoardShareAHashSlot) {
    // Redis Cluster hashes a key to one of 16384 slots. When the key has a part in braces, only
    // that part is hashed, so keys sharing it fall in one slot, as commands on several keys
    // require.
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
    // The profile is written before the session is made. The file naming the server must be there
    // as well, and the caller writes that one.
    std::ofstream(dataDir / "profile.json")
        << json{{"name", name}, {"signedIn", true}, {"promptAnswered", true}}.dump();
    SessionOptions options = test_support::GameOptions(seed);
    options.dataDir = dataDir.string();
    options.servicesConfig = std::string(ZORBLY_SOURCE_DIR) + "/assets/services/services.json";
    GameSession session(options);
    OnlineGameServicesClient* online = session.Services().Online();
    // An EXPECT and a plain return, because ASSERT cannot be used in a function that returns a
    // value. The 0 returned then fails the caller's check that the length is above zero.
    EXPECT_NE(online, nullptr);
    if (!online) return 0;
    session.Advance(1.0f / 60.0f);
    GPGAuth::Instance()->SignInOnce();
    GameManager* manager = GameManager::Instance();
    Autopilot pilot;
    session.Select(Levels::Village, LevelDifficulty::Easy);
    session.StartGame();
    // The first loop waits for play to begin and the second plays until the game is over. Both are
    // bounded, the second by 36000 frames, which is 10 minutes of game time.
    for (int i = 0; i < 100000 && manager->gameState != GameState::Playing; ++i) session.Advance(1.0f / 60.0f);
    for (int i = 0; i < 36000 && manager->gameState == GameState::Playing; ++i) {
        pilot.Drive(session.Engine(), 1.0f / 60.0f);
        session.Advance(1.0f / 60.0f);
    }
    // One frame more after the game over, before the final length is read.
    session.Advance(1.0f / 60.0f);
    const std::int32_t length = ScoreManager::Instance()->lastSnakeLength;
    // Nothing in this function opens the game over window, so the score is reported by hand, on
    // the board that matches the level selected above.
    GPGLeaderboards::Instance()->PostScore(length, GPGSIds::leaderboard_top_easy_heroes__village);
    // The post goes out while frames run. Up to 1000 frames with 10 ms between them give the
    // server about 10 s to verify the game and answer.
    for (int i = 0; i < 1000 && online->Scores().Waiting() > 0; ++i) {
        session.Advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(online->Scores().Waiting(), 0u) << name << "'s post did not go out";
    GPGLeaderboards::Instance()->ShowLeaderboardUI();
    // Frames as long as the time they take: the display gives up on the server after seconds of its time.
    for (int i = 0; i < 300 && online->LastHeading().empty(); ++i) {
        session.Advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(17));
    }
    // The online heading shows that the boards came from the server and not from this computer.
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
    // Checked before the guard below takes the pid, since kill treats zero and negative numbers as
    // groups of processes.
    ASSERT_GT(program, 0);
    // Stops the program however the test ends, also when an ASSERT returns early. It is declared
    // after the store, so the program is gone before the store is.
    struct Stop {
        pid_t pid;
        ~Stop() {
            ::kill(pid, SIGTERM);
            test_support::WaitFor(pid);
        }
    } stop{program};
    // The program listens once each of its verifiers (one a core) has read
    // the level data: seconds on a busy machine, more in an instrumented
    // build. It is waited for until it answers or has exited.
    httplib::Client http("127.0.0.1", port);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool up = false;
    // Zeroed, because si_pid is what tells the loop whether the program has exited. With WNOHANG
    // it stays 0 while the program is still running.
    siginfo_t exited{};
    // Ends on the first answer, on the program's exit or after two minutes. WNOWAIT only looks at
    // the exit and leaves the process to be collected by the guard's WaitFor.
    while (!(up = static_cast<bool>(http.Get("/v1/health"))) && exited.si_pid == 0 &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::waitid(P_PID, static_cast<id_t>(program), &exited, WEXITED | WNOHANG | WNOWAIT);
    }
    ASSERT_TRUE(up) << "zorbly-scores did not start serving";
    test_support::ScratchDirectory dir;
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    // Each player gets a directory naming the same server, and it has to be written before the
    // sessions that read it.
    for (const char* player : {"ann", "bob"}) {
        std::filesystem::create_directories(dir.Path() / player);
        std::ofstream(dir.Path() / player / ServerSetting::kFileName) << json{{"url", url}}.dump();
    }
    // One after the other, since each call makes and ends a game session of its own. Different
    // seeds give the two players different games.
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
    // A name missing from the board gives 0 from the map, which cannot equal a length found above
    // zero before.
    EXPECT_EQ(lengths["Ann"], annLength) << board->body;
    EXPECT_EQ(lengths["Bob"], bobLength) << board->body;

    std::ifstream profile(dir.Path() / "bob" / "profile.json");
    // Bob's session stored this token in his profile when it signed up with the server.
    const std::string token = json::parse(profile)["online"]["token"];
    // The session also left the game's replay in the data directory, and it is found by its
    // extension.
    std::filesystem::path replayFile;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "bob"))
        if (entry.path().extension() == ".zrp") replayFile = entry.path();
    ASSERT_FALSE(replayFile.empty()) << "the game's replay was not saved";
    std::ifstream in(replayFile, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The true replay with Bob's own token and a length 40 too high, so that the length is the
    // only thing wrong.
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
    // No server is started on this port, so connecting to it fails.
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
    // The game was not played in this session, so its replay is handed over before its score is
    // posted.
    online->OfferReplay(game);
    // Set by hand, since there is no server to sign up with.
    online->Scores().SetToken(std::string(64, 'c'));
    GPGLeaderboards::Instance()->PostScore(game.result.length, GPGSIds::leaderboard_top_easy_heroes__village);
    // The post is in the outbox as soon as the score is reported, before the display is opened.
    EXPECT_EQ(online->Scores().Waiting(), 1u);
    GPGLeaderboards::Instance()->ShowLeaderboardUI();
    for (int i = 0; i < 300 && online->LastHeading().empty(); ++i) {
        session.Advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(online->LastHeading(), OnlineGameServicesClient::kOfflineHeading);
    // Asked again once the display has fallen back to the local boards, which must not drop the
    // post.
    EXPECT_EQ(online->Scores().Waiting(), 1u) << "the post must wait for the server";
}

// Games edited to look as if played elsewhere, or on a board without its
// layout, are refused with their reason, before they are played.
TEST_P(ScoresServerTest, AGameIsAcceptedOnlyOnTheBoardItWasPlayedOn) {
    RunningServer server(StorePort());
    const std::string token = server.SignUp("Mallory");
    const Replay& game = Games()[0];
    ASSERT_EQ(BoardOf(game), "Village.Easy");
    // Edits a copy, so every case starts from the same accepted form of the game.
    const auto edited = [&game](const std::function<void(Replay&)>& edit) {
        Replay replay = game;
        edit(replay);
        return replay;
    };
    struct Case {
        const char* what;
        Replay replay;
        const char* reason;
    };
    // The cases go from crude to careful. Changing the area and difficulty alone leaves the layout
    // fields on the old board. Changing those as well gets one check further, to the start point.
    // A start coordinate moved by the smallest step a float can take is refused too, though it
    // could not be seen in play.
    const std::vector<Case> cases = {
        {"area and difficulty bytes changed",
         edited([](Replay& r) {
             r.area = Levels::Egypt;
             r.difficulty = LevelDifficulty::VeryHard;
         }),
         "not built from a layout of its board"},
        {"layout fields changed with them",
         edited([](Replay& r) {
             r.area = r.layoutArea = Levels::Egypt;
             r.difficulty = r.layoutDifficulty = LevelDifficulty::VeryHard;
         }),
         "start point"},
        {"the board built without level data", edited([](Replay& r) { r.layoutIndex = -1; }),
         "not built from a layout"},
        {"a layout the board does not offer", edited([](Replay& r) { r.layoutIndex = 40; }), "no layout 40"},
        {"a start off the layout's start points", edited([](Replay& r) { r.start.x += 0.3f; }), "start point"},
        {"a start coordinate's unused precision",
         edited([](Replay& r) { r.start.y = std::nextafter(r.start.y, 100.0f); }), "start point"},
        {"a start heading another way",
         edited([](Replay& r) {
             // The next of the four directions, with 3 wrapping round to 0, so the heading always
             // differs.
             r.startDirection = static_cast<PlayerDirection>((static_cast<int>(r.startDirection) + 1) % 4);
         }),
         "start point"},
        {"a clock running fast", edited([](Replay& r) { r.clock.timeScale = 2.0f; }), "clock"},
        {"a clock whose physics time does not add up", edited([](Replay& r) { r.clock.physicsTime += 1.0; }),
         "clock"},
        {"a million frames that never advance",
         edited([](Replay& r) {
             // The frame stream is built anew with a million frames of no length, while the clock
             // and the result stay those of the real game. It is the number of frames against the
             // play time that gives it away.
             r.frames.clear();
             r.frameCount = 0;
             // Declared outside the loop so that the calls share them from one frame to the next.
             float lastTime = 0.0f, lastScale = 1.0f;
             for (int i = 0; i < 1'000'000; ++i) r.AddFrame(0.0f, 1.0f, nullptr, 0, lastTime, lastScale);
         }),
         "more frames than its play time"},
    };
    for (const Case& c : cases) {
        // The board and the length come from the edited replay, so the first two cases are sent to
        // Egypt.VeryHard and the rest to Village.Easy.
        auto response = server.Post(token, c.replay);
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->status, 422) << c.what << ": " << response->body;
        EXPECT_NE(json::parse(response->body).value("reason", "").find(c.reason), std::string::npos)
            << c.what << ": " << response->body;
    }
    // The two boards the edits were aimed at: a refused game must leave no entry.
    for (const std::string board : {"Egypt.VeryHard", "Village.Easy"}) {
        auto shown = server.Http().Get(("/v1/boards/" + board).c_str());
        ASSERT_TRUE(shown);
        EXPECT_TRUE(json::parse(shown->body)["top"].empty()) << shown->body;
    }
}

// Bytes that do not decide the game (clock fields, the pending press, the
// session's seed, a coordinate's unused precision, reserved bytes) give no
// new game: an edited copy of an accepted game is never accepted as another
// player's, however its header is changed.
TEST_P(ScoresServerTest, EditedCopiesOfAGameAreTheSameGame) {
    RunningServer server(StorePort());
    const Replay& game = Games()[2];
    // The original is accepted first, so that every copy sent later is measured against a game the
    // store already knows.
    ASSERT_EQ(server.Post(server.SignUp("Ann"), game)->status, 200);
    const std::string thief = server.SignUp("Thief");
    const std::string bytes = ReplayCodec::Encode(game);
    // The header: everything before the frame stream.
    const std::size_t header = bytes.size() - 4 - game.frames.size();
    // A fixed seed, and the standard fixes what mt19937 yields, so the same edits are tried on
    // every run and a failure can be repeated.
    std::mt19937 random(7);
    int played = 0;
    for (int edit = 0; edit < 120; ++edit) {
        std::string copy = bytes;
        // Any header byte after the first 8. With a header of 96 bytes that is 8 to 95.
        const std::size_t at = 8 + random() % (header - 8);
        // The mask is from 1 to 255 and never 0, so the byte always changes.
        copy[at] = static_cast<char>(copy[at] ^ static_cast<char>(1 + random() % 255));
        // The checksum is made right again. Without that, the copies would be refused as damaged
        // and the header's meaning would never be tested.
        auto response = server.Post(thief, BoardOf(game), game.result.length, test_support::WithCrcFixed(copy));
        ASSERT_TRUE(response);
        EXPECT_NE(response->status, 200) << "edit of byte " << at << " was taken as a new game: " << response->body;
        // Counts the copies that were recognised as Ann's game. Without this the test would also
        // pass if every copy were refused for some other reason.
        if (response->body.find("another player") != std::string::npos) ++played;
    }
    EXPECT_GT(played, 0) << "no edit played the same game";
}

namespace {

// A raw connection to the server, for requests no HTTP client would send.
class RawConnection {
public:
    // Connects at once. A failed connection is not reported here but makes each later Send return
    // false.
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Bounds each read to 10 s, so a server that keeps the connection open cannot hang the
        // test.
        timeval wait{10, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawConnection() { ::close(fd_); }
    bool Send(const std::string& bytes) {
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE
        // and end the test program. A send that took only part of the bytes counts as failed.
        return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Whether the server has not closed the connection (nothing is waiting to be read).
    bool StillOpen() {
        char byte;
        // recv gives 0 once the other side has closed and a positive count when data waits, so
        // only "nothing yet" means open. Peeking leaves the data to be read later.
        return ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    // What the server sends until it closes the connection (or 10 s pass).
    std::string ReadToEnd() {
        std::string text;
        char buffer[4096];
        // Ends on the close (0) as well as on an error or the time limit (-1), so the text alone
        // does not tell which it was. The limit starts afresh with each read.
        for (ssize_t got; (got = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    int fd_;
    bool connected_ = false;
};

}  // namespace

// Cheap ways to hold the server are bounded: a chunked body beyond the
// largest replay is refused unread, slow clients are cut off while health
// answers at once, and sign-ups are limited per address.
TEST(ScoresServerLimits, BodiesSlowClientsAndSignUpsAreBounded) {
    test_support::RedisProcess redis;
    ASSERT_EQ(redis.Problem(), "");
    // Both limits are lowered so that they are reached within the test: 3 s for a request and 3
    // sign-ups.
    RunningServer server(redis.Port(), 100, [](ServerOptions& options) {
        options.requestSeconds = 3;
        options.signUpsPerWindow = 3;
    });

    // A chunked request does not give its length beforehand, so the server can only find the body
    // too long by counting as it arrives.
    RawConnection chunked(server.Port());
    ASSERT_TRUE(chunked.Send("POST /v1/boards/Village.Easy/scores?length=5 HTTP/1.1\r\nHost: x\r\n"
                             "Transfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk(64 * 1024, 'z');
    char size[16];
    // Chunk sizes are written in hexadecimal: 65536 goes out as 10000.
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    bool refused = false;
    // Sends up to twice the largest replay and stops early when a send fails, which happens once
    // the server has closed the connection. No final empty chunk is sent, so the server never sees
    // the body end.
    for (std::size_t sent = 0; sent < 2 * ReplayCodec::kMaxBytes && !refused; sent += chunk.size())
        refused = !chunked.Send(size + chunk + "\r\n");
    const std::string answer = chunked.ReadToEnd();
    EXPECT_NE(answer.find(" 413 "), std::string::npos) << answer.substr(0, 200);

    // Twelve requests that stop in the middle of a header line, against the sixteen threads the
    // server is given. They are kept in the vector because destroying one would close it.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.Port()));
        slow.back()->Send("GET /v1/health HTTP/1.1\r\nHo");
    }
    auto health = server.Http().Get("/v1/health/live");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    // This shows that the answer came while the slow clients were held, and not after they had
    // been cut off.
    EXPECT_TRUE(slow.front()->StillOpen()) << "health must answer while slow clients are still held";
    // Cut off after the request deadline: the server closes the connection unanswered.
    EXPECT_EQ(slow.front()->ReadToEnd(), "");
    // An empty text could also mean that the read ran into its 10 s. The closed connection shows
    // that the server's 3 s deadline did it.
    EXPECT_FALSE(slow.front()->StillOpen());

    for (int i = 0; i < 3; ++i) server.SignUp("Many");
    // Sent without SignUp, which expects a 201. The three before it, from the same address, have
    // used up the limit.
    auto fourth = server.Http().Post("/v1/players", json{{"name", "Many"}}.dump(), "application/json");
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->status, 429) << fourth->body;
}

TEST(ScoresServerLimits, APostOverItsVerificationBudgetIsRefusedAndItsVerifierStartedAgain) {
    test_support::RedisProcess redis;
    ASSERT_EQ(redis.Problem(), "");
    RunningServer tight(redis.Port(), 100, [](ServerOptions& options) {
        // With a single worker, the second post can be taken only if that worker was started again
        // after the first was cut short.
        options.workers = 1;
        // One millisecond is too little to play a whole game out.
        options.verifyBudgetMs = 1;
    });
    const std::string token = tight.SignUp("Slow");
    auto over = tight.Post(token, Games()[0]);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 422);
    EXPECT_NE(over->body.find("longer to verify"), std::string::npos) << over->body;
    // Another game, so that the answer has to come from a verification of its own. It runs out of
    // time as well, and that is the proof that a verifier took it.
    auto again = tight.Post(token, Games()[1]);
    ASSERT_TRUE(again);
    EXPECT_NE(again->body.find("longer to verify"), std::string::npos) << "no verifier took it: " << again->body;
}

// Health asks the store: ready only while it can serve, alive all the same.
TEST(ScoresServerHealth, ReadinessFollowsTheStoreAndLivenessDoesNot) {
    // Held by pointer so that the store can be ended in the middle of the test while the server
    // using it goes on.
    auto single = std::make_unique<test_support::RedisProcess>();
    auto cluster = std::make_unique<test_support::RedisCluster>();
    ASSERT_EQ(single->Problem(), "");
    ASSERT_EQ(cluster->Problem(), "");
    RunningServer onSingle(single->Port());
    RunningServer onCluster(cluster->Port());
    for (RunningServer* server : {&onSingle, &onCluster}) {
        auto ready = server->Http().Get("/v1/health");
        ASSERT_TRUE(ready);
        EXPECT_EQ(ready->status, 200) << ready->body;
    }
    single.reset();
    // One node of the cluster is enough: the slots it held can no longer be served, so the server
    // must not call itself ready.
    cluster->StopNode(2);
    for (RunningServer* server : {&onSingle, &onCluster}) {
        // The plain path answers as the readiness one does, so both turn to 503.
        for (const char* path : {"/v1/health", "/v1/health/ready"}) {
            auto ready = server->Http().Get(path);
            ASSERT_TRUE(ready);
            EXPECT_EQ(ready->status, 503) << path << ": " << ready->body;
        }
        // The server process itself is well, so it stays 200 and gives no reason to restart it.
        auto live = server->Http().Get("/v1/health/live");
        ASSERT_TRUE(live);
        EXPECT_EQ(live->status, 200);
    }
}

// Every request leaves a stamped access line without its token, and the
// metrics count requests, posts and their refusals.
TEST_P(ScoresServerTest, RequestsAreLoggedAndCounted) {
    RunningServer server(StorePort());
    std::ostringstream log;
    // The server logs from this process, so its lines are caught here. There are only calls and no
    // ASSERT before the buffer is put back, so a failed check cannot leave std::cerr pointing at a
    // dead one.
    std::streambuf* previous = std::cerr.rdbuf(log.rdbuf());
    const std::string token = server.SignUp("Counted");
    const Replay& game = Games()[0];
    auto accepted = server.Post(token, game);
    // A post that is wrong only in its length, to be counted under that reason.
    auto refused = server.Post(token, BoardOf(game), game.result.length + 1, ReplayCodec::Encode(game));
    auto unknown = server.Post(std::string(64, 'b'), game);
    auto board = server.Http().Get("/v1/boards/Village.Easy");
    auto metrics = server.Http().Get("/metrics");
    std::cerr.rdbuf(previous);
    ASSERT_TRUE(accepted && refused && unknown && board && metrics);
    const std::string lines = log.str();
    EXPECT_EQ(lines.find(token), std::string::npos) << "a token was logged";
    // Each text ends with a blank after the status, so it matches the status as a whole and more
    // may follow on the line.
    for (const char* expected : {"POST /v1/players sign-up 201 ", "POST /v1/boards/Village.Easy/scores post 200 ",
                                 "POST /v1/boards/Village.Easy/scores post 401 ", "GET /v1/boards/Village.Easy board 200 "})
        EXPECT_NE(lines.find(expected), std::string::npos) << expected << " in\n" << lines;
    EXPECT_TRUE(std::regex_search(lines, std::regex(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z zorbly-scores: )"))) << lines;
    // Refusing a post is ordinary work and must not be logged as an error.
    EXPECT_EQ(lines.find("error"), std::string::npos) << lines;
    ASSERT_EQ(metrics->status, 200);
    // Three posts were sent and only one was verified: the wrong length and the unknown token were
    // turned away before the game was played. The queue is back at 0 because the verification has
    // ended.
    for (const char* expected : {"zorbly_requests_total{route=\"post\",status=\"200\"} 1",
                                 "zorbly_requests_total{route=\"post\",status=\"401\"} 1",
                                 "zorbly_posts_accepted_total 1", "zorbly_posts_refused_total{reason=\"length\"} 1",
                                 "zorbly_verification_seconds_count 1", "zorbly_verification_queue 0",
                                 "zorbly_store_errors_total 0"})
        EXPECT_NE(metrics->body.find(expected), std::string::npos) << expected << " in\n" << metrics->body;
}

// Of two entries as long, the one that got there first ranks first.
TEST_P(ScoresServerTest, TiesAreRankedByWhoGotThereFirst) {
    std::string error;
    std::unique_ptr<RedisClient> client = RedisClient::Connect("127.0.0.1", StorePort(), error);
    ASSERT_TRUE(client);
    // Used directly on the store, without a server or replays, so that the lengths can be chosen
    // freely.
    Leaderboards boards(*client);
    const std::string board = "Egypt.Medium";
    // The third post repeats the first player's 50 after the second has reached 50 as well. Had it
    // counted as a new arrival, the first player would have fallen behind.
    for (const auto& [id, length] : std::vector<std::pair<std::string, int>>{{"first", 50}, {"second", 50},
                                                                             {"first", 50}, {"third", 49}})
        ASSERT_TRUE(boards.Post(board, {id, id}, length, error)) << error;
    std::vector<Leaderboards::Entry> top;
    ASSERT_TRUE(boards.Top(board, 10, top, error)) << error;
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].player, "first");
    EXPECT_EQ(top[1].player, "second");
    EXPECT_EQ(top[0].length, 50);
    EXPECT_EQ(top[2].length, 49);
    // A longer game does move a player: 51 passes the other's 50, though it came later.
    ASSERT_TRUE(boards.Post(board, {"second", "second"}, 51, error)) << error;
    // Emptied so that the rows checked next can only be from the new reading.
    top.clear();
    ASSERT_TRUE(boards.Top(board, 10, top, error)) << error;
    EXPECT_EQ(top[0].player, "second");
    EXPECT_EQ(top[0].length, 51);
}

// The operator takes an entry, or a player, off the boards.
TEST_P(ScoresServerTest, TheAdminCommandRemovesEntriesAndSaysSo) {
    std::string error;
    std::unique_ptr<RedisClient> client = RedisClient::Connect("127.0.0.1", StorePort(), error);
    ASSERT_TRUE(client);
    Leaderboards boards(*client);
    // Both players stand on both boards, so a removal that takes too much or too little shows.
    for (const std::string board : {"Village.Hard", "Egypt.Hard"}) {
        ASSERT_TRUE(boards.Post(board, {"cheat", "Cheat"}, 90, error)) << error;
        ASSERT_TRUE(boards.Post(board, {"honest", "Honest"}, 40, error)) << error;
    }
    ServerOptions options;
    options.redis = {{"127.0.0.1", StorePort()}};
    std::ostringstream out, err, log;
    // The removals are logged to std::cerr, apart from the two streams handed to the command. Only
    // EXPECTs follow until the buffer is put back, so a failed check does not return early.
    std::streambuf* previous = std::cerr.rdbuf(log.rdbuf());
    // This takes honest off one board and the next command takes cheat off both, which leaves
    // Village.Hard empty and honest alone on Egypt.Hard.
    EXPECT_EQ(AdminCommand::Run(options, {"remove-entry", "Village.Hard", "honest"}, out, err), 0) << err.str();
    EXPECT_EQ(AdminCommand::Run(options, {"remove-player", "cheat"}, out, err), 0) << err.str();
    // A board that does not exist gives the status 2 instead of 0.
    EXPECT_EQ(AdminCommand::Run(options, {"remove-entry", "Moon.Hard", "cheat"}, out, err), 2);
    std::cerr.rdbuf(previous);
    // The command named only the player, so this line shows that it found the boards itself and
    // logged the removal on each by name.
    EXPECT_NE(log.str().find("removed the entry of cheat from Egypt.Hard"), std::string::npos) << log.str();
    std::vector<Leaderboards::Entry> village, egypt;
    ASSERT_TRUE(boards.Top("Village.Hard", 10, village, error));
    ASSERT_TRUE(boards.Top("Egypt.Hard", 10, egypt, error));
    EXPECT_TRUE(village.empty());
    ASSERT_EQ(egypt.size(), 1u);
    EXPECT_EQ(egypt[0].player, "honest");
}

// Every game of a session is accepted, however it began: with Again, after a
// restart from the pause, or from the title after a trip home.
TEST_P(ScoresServerTest, EveryGameOfASessionIsAccepted) {
    RunningServer server(StorePort());
    const test_support::RecordedSession session(33);
    ASSERT_EQ(session.Problem(), "");
    // Without this the loop below could pass on a session that recorded too few games, or none.
    ASSERT_EQ(session.Replays().size(), test_support::RecordedSession::kFinishedGames);
    const std::string token = server.SignUp("Steady");
    for (std::size_t game = 0; game < session.Replays().size(); ++game) {
        // One player posts them in the order they were played, so a game must not be refused for
        // what came before it in the session.
        auto response = server.Post(token, session.Replays()[game]);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 200) << "game " << game << ": " << response->body;
    }
}

namespace {

// A session whose online scores go to `url`, with Ann signed in.
SessionOptions OnlineSession(const std::filesystem::path& dir, const std::string& url) {
    // Writes the two files a session reads from its directory and then returns the options, so a
    // call can stand directly in the session's constructor.
    std::ofstream(dir / ServerSetting::kFileName) << json{{"url", url}}.dump();
    std::ofstream(dir / "profile.json") << json{{"name", "Ann"}, {"signedIn", true}, {"promptAnswered", true}}.dump();
    SessionOptions options = test_support::GameOptions(41);
    options.dataDir = dir.string();
    options.servicesConfig = std::string(ZORBLY_SOURCE_DIR) + "/assets/services/services.json";
    return options;
}

// Null while no display is open. A test can also compare the pointer later to see that it is still
// the same display.
LeaderboardOverlay* ShownBoards(GameSession& session) {
    return session.Engine().FindActiveBehaviour<LeaderboardOverlay>();
}

}  // namespace

// The display opens at once, saying the boards are loading; a server that
// takes the connection and never answers is given up within seconds, and
// this computer's boards are shown, saying why.
TEST(OnlineLeaderboards, TheDisplayOpensAtOnceAndGivesUpOnASilentServer) {
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left at zero, so bind picks a free one and getsockname below reads it back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections to a listening socket even if nobody accepts them. The
    // client therefore connects and then waits for an answer that never comes.
    ASSERT_EQ(::listen(silent, 16), 0);
    socklen_t size = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);
    test_support::ScratchDirectory dir;
    {
        GameSession session(OnlineSession(dir.Path(), "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))));
        OnlineGameServicesClient* online = session.Services().Online();
        ASSERT_NE(online, nullptr);
        session.Advance(1.0f / 60.0f);
        GPGAuth::Instance()->SignInOnce();
        GPGLeaderboards::Instance()->ShowLeaderboardUI();
        // A single frame is run after asking, so the display found next cannot have waited for the
        // server.
        session.Advance(1.0f / 60.0f);
        LeaderboardOverlay* shown = ShownBoards(session);
        ASSERT_NE(shown, nullptr) << "the display must open at once";
        EXPECT_TRUE(shown->Loading());
        // Measured in the engine's unscaled seconds, which go on by 1/60 a frame, and not by a
        // clock on the wall.
        const double asked = session.Engine().GetTime().unscaledTime;
        // The bound of 30 s is well above the 5 s allowed below, so a client that never gives up
        // fails the test and does not hang it.
        while (online->WaitingForBoards() && session.Engine().GetTime().unscaledTime - asked < 30.0)
            session.Advance(1.0f / 60.0f);
        EXPECT_LE(session.Engine().GetTime().unscaledTime - asked, 5.0);
        // The same object as before: the display that was opened is filled in and not replaced by
        // another.
        ASSERT_EQ(ShownBoards(session), shown);
        EXPECT_FALSE(shown->Loading());
        EXPECT_EQ(online->LastHeading(), OnlineGameServicesClient::kOfflineHeading);
        EXPECT_NE(shown->Notice().find("did not answer"), std::string::npos) << shown->Notice();
    }
    ::close(silent);
}

// A post the server refuses is told in the display: which game, and why.
TEST(OnlineLeaderboards, ARefusedPostIsToldToThePlayer) {
    const Replay game = Games()[0];
    test_support::RedisProcess redis;
    ASSERT_EQ(redis.Problem(), "");
    RunningServer server(redis.Port());
    test_support::ScratchDirectory dir;
    GameSession session(OnlineSession(dir.Path(), "http://127.0.0.1:" + std::to_string(server.Port())));
    OnlineGameServicesClient* online = session.Services().Online();
    ASSERT_NE(online, nullptr);
    session.Advance(1.0f / 60.0f);
    GPGAuth::Instance()->SignInOnce();
    // Signed up here and handed over, so the post is made with a token this server knows.
    online->Scores().SetToken(server.SignUp("Ann"));
    Replay hurried = game;
    // The length stays true and only the clock is wrong, which the server refuses with a reason
    // that speaks of the clock.
    hurried.clock.timeScale = 2.0f;
    online->OfferReplay(hurried);
    GPGLeaderboards::Instance()->PostScore(game.result.length, GPGSIds::leaderboard_top_easy_heroes__village);
    // Waits for the outbox to be empty and for nothing to be under way, so that the refusal has
    // come back before the display is opened.
    for (int i = 0; i < 1000 && (online->Scores().Waiting() > 0 || online->Scores().Busy()); ++i) {
        session.Advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    GPGLeaderboards::Instance()->ShowLeaderboardUI();
    for (int i = 0; i < 1000 && online->WaitingForBoards(); ++i) {
        session.Advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(17));
    }
    LeaderboardOverlay* shown = ShownBoards(session);
    ASSERT_NE(shown, nullptr);
    // The boards themselves came from the server, so the notice below is about the refused post
    // and not about a lost connection.
    EXPECT_EQ(online->LastHeading(), OnlineGameServicesClient::kOnlineHeading);
    // The player is shown the board as "Village - Easy", not by the dotted name used in the
    // server's paths.
    const std::string expected = "your game of length " + std::to_string(game.result.length) + " on Village - Easy";
    EXPECT_NE(shown->Notice().find(expected), std::string::npos) << shown->Notice();
    EXPECT_NE(shown->Notice().find("clock"), std::string::npos) << shown->Notice();
}

// Answers go out at once on a kept-alive connection: every connection the
// server accepted has Nagle's delay switched off.
TEST(ScoresServerLimits, AcceptedConnectionsSendWithoutDelay) {
    test_support::RedisProcess redis;
    ASSERT_EQ(redis.Problem(), "");
    RunningServer server(redis.Port());
    // The connection has to stay open after the requests, or there would be no accepted socket
    // left to look at.
    server.Http().set_keep_alive(true);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(server.Http().Get("/v1/health/live"));
    int accepted = 0;
    // The server runs in this process, so the sockets it accepted are among this process's own
    // open files.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        // Keeps only accepted connections. Files that are not sockets fail the first call, the
        // client's end has the server's port as its peer and not as its own, and the listening
        // socket has no peer.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET ||
            ntohs(local.sin_port) != server.Port() ||
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        int noDelay = 0;
        socklen_t size = sizeof noDelay;
        ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
        EXPECT_NE(noDelay, 0) << "an accepted connection waits to gather small answers";
        ++accepted;
    }
    // Without this the test would pass when the loop matched no socket at all.
    EXPECT_GT(accepted, 0) << "the kept-alive connection was not found";
    // Closes the client's end before the server is stopped, so that no kept-alive connection is
    // left open at that point.
    server.Http().stop();
}
