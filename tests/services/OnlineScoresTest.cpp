#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "services/online/OnlineScores.h"
#include "services/online/ServerSetting.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// A port on loopback where nothing listens.
int ClosedPort() {
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    return port;
}

// Stands in for the leaderboard server: accepts every post and notes its
// length (after its day, for a post to a day's board).
class FakeServer {
public:
    FakeServer() {
        server_.Post(R"(/v1/daily/(\d{4}-\d{2}-\d{2})/scores)", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            received_.push_back(std::string(q.matches[1]) + "/" + q.get_param_value("length") + ":" + q.body);
            r.set_content(R"({"accepted": true, "rank": 1, "top": []})", "application/json");
        });
        server_.Post(R"(/v1/boards/([A-Za-z.]+)/scores)", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            if (q.get_header_value("Authorization") == "Bearer " + std::string(64, 'f')) {
                r.status = 401;
                r.set_content(R"({"accepted": false, "reason": "the player token is not known"})", "application/json");
                return;
            }
            received_.push_back(q.get_param_value("length") + ":" + q.body);
            r.set_content(R"({"accepted": true, "rank": 1, "top": []})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FakeServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> received_;
};

}  // namespace

// Posts made while the server is unreachable are on disk before Post
// returns: a process killed outright leaves them, and the next run sends
// them in the order they were made, each to its board (a daily challenge's
// run to the day it was played), stepping over a damaged file.
TEST(OnlineScores, TheOutboxSurvivesAKillAndFlushesInOrder) {
    test_support::ScratchDirectory dir;
    const auto outbox = dir.Path() / "outbox";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(ClosedPort());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        OnlineScores scores(unreachable, outbox);
        scores.SetToken(std::string(64, 'a'));
        for (int length : {5, 6, 7}) scores.Post("Village.Easy", length, "replay" + std::to_string(length));
        scores.Post("daily/2027-01-03", 8, "replay8");
        (void)::write(ready[1], "k", 1);
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    std::ofstream(outbox / "0000000000.post") << "not a post";

    FakeServer server;
    OnlineScores scores(server.Url(), outbox);
    EXPECT_EQ(scores.Waiting(), 5u);
    scores.SetToken(std::string(64, 'a'));
    for (int i = 0; i < 500 && server.Received().size() < 4; ++i) {
        scores.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(server.Received(),
              (std::vector<std::string>{"5:replay5", "6:replay6", "7:replay7", "2027-01-03/8:replay8"}));
    for (int i = 0; i < 100 && scores.Waiting() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(scores.Waiting(), 0u);
    EXPECT_TRUE(std::filesystem::exists(outbox / "0000000000.post.damaged"));
}

TEST(OnlineScores, AnswersComeBackOnlyThroughPump) {
    test_support::ScratchDirectory dir;
    FakeServer server;
    OnlineScores scores(server.Url(), dir.Path() / "outbox");
    scores.SetToken(std::string(64, 'b'));
    bool answered = false;
    const std::thread::id main = std::this_thread::get_id();
    scores.Post("Egypt.Hard", 9, "bytes", [&](bool accepted, const std::string&, const OnlineScores::Board& board) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(board.rank, 1);
        answered = true;
    });
    // The post leaves the outbox once its answer has come back, not when the server has it.
    for (int i = 0; i < 1000 && scores.Waiting() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Received().size(), 1u);
    EXPECT_FALSE(answered);
    scores.Pump();
    EXPECT_TRUE(answered);
}

// A token the server does not know keeps the post waiting and is reported;
// the post goes out with the next token.
TEST(OnlineScores, AnUnknownTokenKeepsThePostForTheNextToken) {
    test_support::ScratchDirectory dir;
    FakeServer server;
    OnlineScores scores(server.Url(), dir.Path() / "outbox");
    bool refused = false;
    scores.SetTokenRefused([&refused] { refused = true; });
    scores.SetToken(std::string(64, 'f'));
    scores.Post("Egypt.Easy", 4, "game");
    for (int i = 0; i < 300 && !refused; ++i) {
        scores.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(scores.Waiting(), 1u);
    // A new token is enough to send the waiting post again: the loop below does not call Pump.
    scores.SetToken(std::string(64, 'e'));
    for (int i = 0; i < 300 && server.Received().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // One entry, because the refused attempt was answered before the server would have noted it.
    EXPECT_EQ(server.Received(), std::vector<std::string>{"4:game"});
}

TEST(ServerSetting, OnlyAPlainServerAddressIsUsed) {
    // A host with an optional port and a single closing slash passes; another scheme, a path, a
    // space, a semicolon or empty text does not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://127.0.0.1:8780", true},     {"https://scores.example.org", true},
        {"http://localhost/", true},         {"ftp://127.0.0.1", false},
        {"http://127.0.0.1:8780/x", false},  {"http://a b", false},
        {"http://host;rm -rf /", false},     {"", false},
    };
    for (const auto& [url, usable] : cases) EXPECT_EQ(ServerSetting::IsUsableUrl(url), usable) << url;

    test_support::ScratchDirectory dir;
    EXPECT_FALSE(ServerSetting::Load(dir.Path())) << "no server by default";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. The closing slash in the file is dropped from the loaded address.
    std::ofstream(dir.Path() / ServerSetting::kFileName) << R"({"url": "http://127.0.0.1:8780/"})";
    const auto setting = ServerSetting::Load(dir.Path());
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->url, "http://127.0.0.1:8780");
    // Opening the file again empties it first. Broken JSON gives the same result as no file: no
    // setting.
    std::ofstream(dir.Path() / ServerSetting::kFileName) << "{broken";
    EXPECT_FALSE(ServerSetting::Load(dir.Path()));
}

// What stands in place of server.json and what it names: only a regular
// file naming https, or plain http to this computer, on a real port, is
// used; everything else leaves the game offline with a message, at once.
TEST(ServerSetting, AnythingButAUsablePrivateAddressInARegularFileStaysOffline) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
        const char* message;
    };
    const auto url = [](std::string address) {
        return [address](const std::filesystem::path& path) {
            std::ofstream(path) << nlohmann::json{{"url", address}}.dump();
        };
    };
    const Case cases[] = {
        {"fifo", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "it is a FIFO"},
        {"directory", [](const auto& path) { std::filesystem::create_directory(path); }, "it is a directory"},
        {"huge", [](const auto& path) { std::ofstream(path) << std::string(1 << 20, ' ') << "{}"; }, "larger than"},
        {"plain http elsewhere", url("http://scores.example.org"), "in the clear"},
        {"plain http to a lookalike", url("http://127.0.0.1.example.org"), "in the clear"},
        {"port 0", url("https://scores.example.org:0"), "a port from 1 to 65535"},
        {"port 65536", url("http://127.0.0.1:65536"), "a port from 1 to 65535"},
        {"port 99999", url("http://localhost:99999"), "a port from 1 to 65535"},
    };
    for (const Case& c : cases) {
        test_support::ScratchDirectory dir;
        c.plant(dir.Path() / ServerSetting::kFileName);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(ServerSetting::Load(dir.Path())) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.message)) << c.name;
        EXPECT_TRUE(log.Contains("the leaderboards stay offline")) << c.name;
    }
    const std::pair<const char*, bool> kept[] = {
        {"https://scores.example.org:443", true}, {"http://127.0.0.1:1", true}, {"http://localhost:65535", true}};
    for (const auto& [address, usable] : kept) {
        test_support::ScratchDirectory dir;
        url(address)(dir.Path() / ServerSetting::kFileName);
        EXPECT_EQ(ServerSetting::Load(dir.Path()).has_value(), usable) << address;
    }
}

// A server whose answer has a field of the wrong type is a server that
// cannot be used now, said so on the main thread; the game goes on.
TEST(OnlineScores, AnAnswerOfTheWrongTypesIsRefusedWithAReason) {
    test_support::ScratchDirectory dir;
    httplib::Server server;
    server.Post("/v1/players", [](const httplib::Request&, httplib::Response& r) {
        r.status = 201;
        r.set_content(R"({"token": 5, "player": 7})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    {
        OnlineScores scores("http://127.0.0.1:" + std::to_string(port), dir.Path() / "outbox");
        std::optional<std::string> problem;
        std::string token = "unset";
        scores.SignUp("Ann", [&](const std::string& t, const std::string&, const std::string& p) {
            token = t;
            problem = p;
        });
        for (int i = 0; i < 300 && !problem; ++i) {
            scores.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_NE(problem.value_or("no answer").find("'token' is not a string"), std::string::npos)
            << problem.value_or("no answer");
        EXPECT_EQ(token, "");
    }
    server.stop();
    serving.join();
}

// A server that takes the call and never answers does not hold the game up
// when the player quits: the post stays in the outbox for the next run.
TEST(OnlineScores, QuittingDoesNotWaitForASilentServer) {
    test_support::ScratchDirectory dir;
    httplib::Server server;
    std::atomic<bool> received = false, released = false;
    server.Post(R"(/v1/boards/.*)", [&](const httplib::Request&, httplib::Response& r) {
        received = true;
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        r.set_content(R"({"accepted": true})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    std::optional<OnlineScores> scores(std::in_place, "http://127.0.0.1:" + std::to_string(port), dir.Path() / "outbox");
    scores->SetToken(std::string(64, 'a'));
    scores->Post("Village.Easy", 5, "game");
    for (int i = 0; i < 300 && !received; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(received);
    const auto start = std::chrono::steady_clock::now();
    scores.reset();
    const auto quitting = std::chrono::steady_clock::now() - start;
    EXPECT_LT(quitting, std::chrono::seconds(2)) << "the read timeout must not hold the game up";
    EXPECT_EQ(ScoreOutbox(dir.Path() / "outbox").Count(), 1u);
    released = true;
    server.stop();
    serving.join();
}
