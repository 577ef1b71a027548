// The leaderboard service under load, all on loopback: 50 clients post real
// games at once to zorbly-scores processes in front of one Redis, each post
// verified by playing its replay again. Bounded: 600 posts or 20 s a run.
// Reports verified posts per second, per second of server CPU time (per
// core), and the latency's median and 99th percentile.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "game/replay/ReplayCodec.h"
#include "tests/support/RecordedGames.h"
#include "tests/support/RedisProcess.h"

namespace {

// This is also how many recorded games are needed, because client c posts games[c].
constexpr int kClients = 50;
// One budget shared by the clients, not one for each: 600 posts over 50 clients is about 12
// apiece, and a fast client may take more than a slow one.
constexpr int kMaxPosts = 600;
constexpr auto kMaxDuration = std::chrono::seconds(20);

// User and system CPU seconds a process has used so far.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name sits in parentheses and may itself hold spaces or brackets, so splitting
    // starts after the last ')' and the space that follows it.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0.0;
    // Counting starts at 3 because the pid and the name have been cut off. Fields 14 and 15 are
    // the user and system times, both in clock ticks.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Stops the servers on every way out of the benchmark. It is declared after the Redis process
// there, so it is destroyed first and the servers go before the store they use.
struct Servers {
    std::vector<pid_t> pids;
    std::vector<int> ports;
    ~Servers() {
        for (pid_t pid : pids) {
            ::kill(pid, SIGTERM);
            test_support::WaitFor(pid);
        }
    }
};

// Fifty games of Village on Easy, one a client, recorded once.
const std::vector<std::string>& Games() {
    static const std::vector<std::string> games = [] {
        std::vector<std::string> encoded;
        // The size is checked only between seeds, so a seed that gives several replays can carry
        // the list past 50. The clients then leave the extra games unused.
        for (std::uint32_t seed = 1; encoded.size() < kClients; ++seed)
            for (const Replay& replay : test_support::RecordGames(seed, 1, {1.0f / 60.0f}))
                encoded.push_back(ReplayCodec::Encode(replay));
        return encoded;
    }();
    return games;
}

void BM_VerifiedPostsAtFiftyClients(benchmark::State& state) {
    const int serverCount = static_cast<int>(state.range(0));
    const std::vector<std::string>& games = Games();
    test_support::RedisProcess redis;
    // Returns before any server is started, so nothing is left to stop.
    if (!redis.Problem().empty()) return state.SkipWithError(redis.Problem().c_str());
    Servers servers;
    const std::string program = std::string(ZORBLY_BUILD_DIR) + "/zorbly-scores";
    for (int i = 0; i < serverCount; ++i) {
        const int port = test_support::FreePort();
        servers.ports.push_back(port);
        // One server has to take all 50 clients when the argument is 1, so 64 threads leaves room
        // for them, and the post limit lies far above the 600 posts of a run.
        servers.pids.push_back(test_support::Spawn({program, "--listen", "127.0.0.1:" + std::to_string(port), "--redis",
                                                    "127.0.0.1:" + std::to_string(redis.Port()), "--threads", "64",
                                                    "--posts-per-minute", "100000"}));
    }
    for (int port : servers.ports) {
        httplib::Client probe("127.0.0.1", port);
        // Any answer ends the wait, whatever its status. The pauses add up to at most 4 s a
        // server, after which the run goes ahead regardless.
        for (int i = 0; i < 200 && !probe.Get("/v1/health"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    for (auto _ : state) {
        std::vector<double> cpuBefore;
        // Taken after start-up, so only the work done during the load is charged to the servers.
        for (pid_t pid : servers.pids) cpuBefore.push_back(CpuSeconds(pid));
        std::atomic<int> posted{0}, accepted{0};
        std::mutex mutex;
        std::vector<double> latencies;
        // The clock starts before the threads do, so sign-up and decoding count towards the run's
        // seconds but not towards a post's latency.
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                // Clients are dealt out in turn: with 4 servers, the first two get 13 clients each
                // and the other two get 12.
                httplib::Client http("127.0.0.1", servers.ports[static_cast<std::size_t>(c % serverCount)]);
                http.set_read_timeout(60, 0);
                auto signUp = http.Post("/v1/players", R"({"name": "Load"})", "application/json");
                // A client that cannot sign up drops out without taking from the budget, so the
                // others post its share.
                if (!signUp || signUp->status != 201) return;
                const std::string token = nlohmann::json::parse(signUp->body)["token"];
                const std::string& game = games[static_cast<std::size_t>(c)];
                Replay replay;
                std::string error;
                // Decoded only to learn the length for the query; the body sent is the encoded
                // game as recorded.
                ReplayCodec::Decode(game, replay, error);
                const std::string path = "/v1/boards/Village.Easy/scores?length=" + std::to_string(replay.result.length);
                // The post is claimed before it is sent. fetch_add returns the old value, so 0 to
                // 599 pass and no more than 600 are sent, though the counter itself ends higher.
                // The time is checked only here, so a post already under way may finish after the
                // 20 s.
                while (posted.fetch_add(1) < kMaxPosts && std::chrono::steady_clock::now() - start < kMaxDuration) {
                    const auto sent = std::chrono::steady_clock::now();
                    auto answer = http.Post(path.c_str(), {{"Authorization", "Bearer " + token}}, game,
                                            "application/octet-stream");
                    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
                    if (answer && answer->status == 200) accepted.fetch_add(1);
                    // Locked after the latency is measured, so waiting for another client is not
                    // counted in it.
                    std::lock_guard lock(mutex);
                    latencies.push_back(ms);
                }
            });
        }
        // The threads hold references to these locals, and the latencies are read without the lock
        // below, so all must have ended first.
        for (std::thread& client : clients) client.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double cpu = 0.0;
        for (std::size_t i = 0; i < servers.pids.size(); ++i) cpu += CpuSeconds(servers.pids[i]) - cpuBefore[i];
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double q) {
            // With 600 latencies the median is element 300 of the sorted list. The cap keeps a q
            // of 1 inside the list, and an empty list gives 0.
            return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(q * latencies.size()))];
        };
        state.SetIterationTime(seconds);
        // Counts refused and failed posts too, as the latencies do; only answers with status 200
        // are accepted.
        state.counters["posts"] = static_cast<double>(latencies.size());
        state.counters["accepted"] = static_cast<double>(accepted.load());
        state.counters["posts/s"] = static_cast<double>(accepted.load()) / seconds;
        state.counters["posts/cpu_s"] = cpu > 0.0 ? static_cast<double>(accepted.load()) / cpu : 0.0;
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
    }
}
// One iteration is a whole bounded run, timed by its own clock because the work happens in other
// threads and processes.
BENCHMARK(BM_VerifiedPostsAtFiftyClients)->Arg(1)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
