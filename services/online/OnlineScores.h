#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/online/ScoreOutbox.h"
#include "services/online/ScoresConnection.h"

// The game's side of the online leaderboards. Every network call runs on a
// worker thread of its own; what it learns comes back to the main thread as
// completions run by Pump(), once a frame, so nothing blocks a frame.
//
// Posts go into the outbox in the data directory at once (a crash or a kill
// loses none) and out to the server in the order they were made. While the
// server cannot be reached they wait and are tried again later, sooner at
// first and then less often (2 s doubling up to 60 s, or as the server
// asks); a post the server refuses is dropped with its reason in the log
// and told to the PostRefused listener.
class OnlineScores {
public:
    using Entry = ScoresConnection::Entry;
    using Board = ScoresConnection::BoardAnswer;
    using SignedUp = std::function<void(const std::string& token, const std::string& player, const std::string& problem)>;
    using Posted = std::function<void(bool accepted, const std::string& reason, const Board& board)>;
    using Fetched = std::function<void(bool online, const std::string& problem, const std::vector<Board>& boards)>;
    // Told (on the main thread) when the server does not know the token; the
    // posts wait for a new one.
    using TokenRefused = std::function<void()>;
    // Told (on the main thread) of every post the server refuses for good,
    // whichever run made it.
    using PostRefused = std::function<void(const std::string& board, std::int64_t length, const std::string& reason)>;

    OnlineScores(std::string url, std::filesystem::path outboxDirectory);
    // Finishes the request in flight (bounded by its timeouts), then stops.
    ~OnlineScores();
    OnlineScores(const OnlineScores&) = delete;
    OnlineScores& operator=(const OnlineScores&) = delete;

    // The token that signs this player's posts; posts wait until there is one.
    void SetToken(std::string token);
    void SetTokenRefused(TokenRefused refused) { tokenRefused_ = std::move(refused); }
    void SetPostRefused(PostRefused refused) { postRefused_ = std::move(refused); }
    // Asks the server for a new player and token.
    void SignUp(std::string name, SignedUp done);
    // Keeps the post in the outbox and sends it when it can; false (logged)
    // when it cannot even be kept.
    bool Post(const std::string& board, std::int64_t length, const std::string& replay, Posted done = nullptr);
    // Asks for every board in one request, ahead of waiting posts.
    void FetchBoards(Fetched done);
    // Runs the completions that have come back; main thread only.
    void Pump();
    std::size_t Waiting() const { return outbox_.Count(); }
    // Whether a call is queued or on its way, or a completion waits for
    // Pump. A post waiting to be retried later does not count.
    bool Busy();

private:
    void Run();
    void Flush(std::unique_lock<std::mutex>& lock);
    void Complete(std::function<void()> completion);

    ScoresConnection connection_;
    ScoreOutbox outbox_;
    std::string token_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void(ScoresConnection&)>> jobs_;
    std::vector<std::function<void()>> completions_;
    // By the post's file in the outbox; posts left by an earlier run have none.
    std::map<std::string, Posted> postCompletions_;
    TokenRefused tokenRefused_;
    PostRefused postRefused_;
    bool flush_ = true;
    bool stopping_ = false;
    bool working_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::seconds backoff_{2};
    std::thread worker_;
};
