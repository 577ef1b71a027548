#pragma once
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/ScorePostVerifier.h"

// Verifies posts on every core: a lane per worker process, each worker the
// server's own program started with VerifierWorker::kFlag and owning the
// game's process-wide state. Request threads queue a post and wait for its
// verdict; they hold nothing else meanwhile. A worker that overruns the
// budget of a post is killed (the post refused) and started again, as is one
// that dies.
class VerifierPool {
public:
    struct Options {
        std::string program;
        std::string levelData;
        int workers = 1;
        std::chrono::milliseconds budget{5000};
        // Posts waiting beyond this are turned away at once.
        std::size_t maxQueue = 256;
    };
    enum class Status { Verified, Busy, Failed };
    struct Result {
        Status status = Status::Failed;
        ScorePostVerifier::Verdict verdict;
        double seconds = 0.0;
    };

    explicit VerifierPool(Options options);
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // Starts the workers and waits until each has read the level data;
    // false with `error` set when one cannot.
    bool Start(std::string& error);
    Result Verify(const std::string& board, std::int64_t length, const std::string& replay);
    std::size_t Queued() const;
    int Workers() const { return options_.workers; }

private:
    struct Job;
    struct Worker {
        pid_t pid = 0;
        int fd = -1;
    };

    bool Spawn(Worker& worker, std::string& error);
    void Kill(Worker& worker);
    void Lane(std::size_t index);
    Result Run(Worker& worker, const Job& job);

    Options options_;
    std::vector<Worker> workers_;
    std::vector<std::thread> lanes_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
};
