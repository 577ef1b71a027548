#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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
    // The replays of the board's top entries, in the same order (one may be
    // empty when the server could not give it).
    using FetchedRuns = std::function<void(bool online, const std::string& problem, const Board& board,
                                           const std::vector<std::string>& replays)>;
    // Told (on the main thread) when the server does not know the token; the
    // posts wait for a new one.
    using TokenRefused = std::function<void()>;
    // Told (on the main thread) of every post the server refuses for good,
    // whichever run made it.
    using PostRefused = std::function<void(const std::string& board, std::int64_t length, const std::string& reason)>;

    // The longest a quitting game waits for the call in flight.
    static constexpr std::chrono::milliseconds kQuitWait{200};

    OnlineScores(std::string url, std::filesystem::path outboxDirectory);
    // Cuts the call in flight short and waits for the worker at most
    // kQuitWait; a worker still held up by the network (a name lookup, say)
    // is let go and finishes on its own. A post in flight stays in the
    // outbox for the next run.
    ~OnlineScores();
    OnlineScores(const OnlineScores&) = delete;
    OnlineScores& operator=(const OnlineScores&) = delete;

    // The token that signs this player's posts; posts wait until there is one.
    void SetToken(std::string token);
    void SetTokenRefused(TokenRefused refused);
    void SetPostRefused(PostRefused refused);
    // Asks the server for a new player and token.
    void SignUp(std::string name, SignedUp done);
    // Keeps the post in the outbox and sends it when it can; false (logged)
    // when it cannot even be kept.
    bool Post(const std::string& board, std::int64_t length, const std::string& replay, Posted done = nullptr);
    // Asks for every board in one request, ahead of waiting posts.
    void FetchBoards(Fetched done);
    // The daily challenge's board of `date` with the replays of its first
    // `count` entries.
    void FetchDailyRuns(std::string date, int count, FetchedRuns done);
    // Runs the completions that have come back; main thread only.
    void Pump();
    std::size_t Waiting() const { return core_->outbox.Count(); }
    // How many posts could not even be kept in the outbox.
    int UnkeptPosts() const { return unkeptPosts_; }
    // Whether a call is queued or on its way, or a completion waits for
    // Pump. A post waiting to be retried later does not count.
    bool Busy();

private:
    // Everything the worker touches: shared with it, so that a worker let go
    // at quitting never outlives what it works on.
    struct Core {
        Core(const std::string& url, std::filesystem::path outboxDirectory)
            : connection(url), outbox(std::move(outboxDirectory)) {}
        void Run();
        void Flush(std::unique_lock<std::mutex>& lock);
        void Complete(std::function<void()> completion);

        ScoresConnection connection;
        ScoreOutbox outbox;
        std::string token;
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable finished;
        std::deque<std::function<void(ScoresConnection&)>> jobs;
        std::vector<std::function<void()>> completions;
        // By the post's file in the outbox; posts left by an earlier run have none.
        std::map<std::string, Posted> postCompletions;
        TokenRefused tokenRefused;
        PostRefused postRefused;
        bool flush = true;
        bool stopping = false;
        bool working = false;
        bool done = false;
        std::chrono::steady_clock::time_point retryAt{};
        std::chrono::seconds backoff{2};
        // Why posts last had to wait, told once until it changes.
        std::string lastWait;
    };

    std::shared_ptr<Core> core_;
    int unkeptPosts_ = 0;
    std::thread worker_;
};
