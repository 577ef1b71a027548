/*
 * Hands posts from request threads to worker processes through one bounded queue. Verify queues a
 * Job and blocks on its future; a lane thread takes the job, exchanges messages with its own
 * worker in Run, and fulfils the promise. Start must succeed before Verify is called, since no
 * lane runs before that. mutex_ guards the queue and stopping_, while each Worker belongs to its
 * lane once the lanes run and needs no lock.
 */
#include "server/VerifierPool.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>

#include "server/ServerLog.h"
#include "server/VerifierChannel.h"
#include "server/VerifierWorker.h"

extern char** environ;

namespace {
// How long a new worker may take to read the level data.
constexpr std::chrono::seconds kStartTime{30};
}  // namespace

// Shared by the waiting request thread and the lane, and alive until both let go of it.
struct VerifierPool::Job {
    std::string board;
    std::int64_t length = 0;
    std::string replay;
    std::promise<Result> done;
};

VerifierPool::VerifierPool(Options options) : options_(std::move(options)) {
    workers_.resize(static_cast<std::size_t>(std::max(1, options_.workers)));
}

VerifierPool::~VerifierPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Lanes empty the queue before they return, so callers already waiting still get a result.
    // Workers are killed only after the joins, when no lane can be using them.
    for (std::thread& lane : lanes_) lane.join();
    for (Worker& worker : workers_) Kill(worker);
}

bool VerifierPool::Spawn(Worker& worker, std::string& error) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = "cannot make a socket pair for a verifier";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The worker gets its end as fd 3 and nothing else the server holds.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    // File actions run in the order added: closing first would take away the end that dup2 is to
    // copy.
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    // main() reads these by position. argv points into these strings, so they must outlive the
    // spawn call.
    std::vector<std::string> args{options_.program, VerifierWorker::kFlag, "3", "--level-data", options_.levelData};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, options_.program.c_str(), &actions, nullptr, argv.data(), environ);
    // The server's copy of the worker's end is closed next, on success or failure. If it stayed
    // open, a worker's death would not show as the end of the stream.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        error = "cannot start the verifier " + options_.program;
        return false;
    }
    // Stored before the greeting is awaited, so that Kill can clean up a worker that fails to
    // start.
    worker.pid = pid;
    worker.fd = ends[0];
    const auto hello = VerifierChannel::Read(worker.fd, VerifierChannel::Clock::now() + kStartTime);
    if (!hello || hello->empty() || (*hello)[0] != "ready") {
        error = "the verifier did not start";
        // A worker that refuses to start sends its reason as the second field.
        if (hello && hello->size() > 1) error += ": " + (*hello)[1];
        Kill(worker);
        return false;
    }
    return true;
}

// waitpid reaps the process so that no zombie remains. The reset to pid 0 and fd -1 makes a second
// call harmless and tells Lane to spawn a new worker. The test for pid > 0 matters, as kill with 0
// would signal the server's own process group.
void VerifierPool::Kill(Worker& worker) {
    if (worker.fd >= 0) ::close(worker.fd);
    if (worker.pid > 0) {
        ::kill(worker.pid, SIGKILL);
        ::waitpid(worker.pid, nullptr, 0);
    }
    worker = Worker{};
}

// Workers start one after another, and lanes only once all are ready. After a failure, those
// already started are left for the destructor to kill.
bool VerifierPool::Start(std::string& error) {
    for (Worker& worker : workers_)
        if (!Spawn(worker, error)) return false;
    for (std::size_t i = 0; i < workers_.size(); ++i) lanes_.emplace_back([this, i] { Lane(i); });
    return true;
}

VerifierPool::Result VerifierPool::Verify(const std::string& board, std::int64_t length, const std::string& replay) {
    auto job = std::make_shared<Job>();
    job->board = board;
    job->length = length;
    job->replay = replay;
    std::future<Result> result = job->done.get_future();
    {
        std::lock_guard lock(mutex_);
        // Counts waiting jobs, not those being verified: with maxQueue 256, a post that finds 256
        // waiting is Busy at once.
        if (stopping_ || queue_.size() >= options_.maxQueue) return {Status::Busy, {}, 0.0};
        queue_.push_back(job);
    }
    wake_.notify_one();
    return result.get();
}

std::size_t VerifierPool::Queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void VerifierPool::Lane(std::size_t index) {
    Worker& worker = workers_[index];
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Ends only on an empty queue, so jobs queued before the stop are still served.
            if (queue_.empty()) return;
            job = queue_.front();
            queue_.pop_front();
        }
        // A killed worker is replaced here, when its lane gets the next job. That job waits for
        // the start, which is not counted in its `seconds`.
        if (worker.pid <= 0) {
            std::string error;
            if (!Spawn(worker, error)) {
                ServerLog::Line("error: " + error);
                // The promise must be fulfilled on this path too, or Verify would wait for a
                // result that does not come.
                job->done.set_value({Status::Failed, {}, 0.0});
                continue;
            }
        }
        job->done.set_value(Run(worker, *job));
    }
}

VerifierPool::Result VerifierPool::Run(Worker& worker, const Job& job) {
    const auto start = VerifierChannel::Clock::now();
    const auto seconds = [&start] {
        return std::chrono::duration<double>(VerifierChannel::Clock::now() - start).count();
    };
    if (!VerifierChannel::Write(worker.fd, {job.board, std::to_string(job.length), job.replay})) {
        ServerLog::Line("error: a verifier stopped answering; it is started again");
        Kill(worker);
        return {Status::Failed, {}, seconds()};
    }
    // The budget runs from before the write: if sending took 20 ms of 5000, 4980 are left for the
    // answer.
    const auto answer = VerifierChannel::Read(worker.fd, start + options_.budget);
    if (!answer || answer->size() != 4) {
        // Read gives none for a timeout and for a dead worker alike, so the clock decides. It is
        // read before Kill, which takes time itself.
        const bool overran = VerifierChannel::Clock::now() >= start + options_.budget;
        // The worker cannot be kept: a late answer would be taken for that of the next job.
        Kill(worker);
        if (!overran) {
            ServerLog::Line("error: a verifier died; it is started again");
            return {Status::Failed, {}, seconds()};
        }
        // An overrun is a verdict on the post, so it is returned as Verified with a reason, not as
        // Failed.
        ScorePostVerifier::Verdict verdict;
        verdict.reason = "the replay takes longer to verify than a post may";
        verdict.played = true;
        return {Status::Verified, verdict, seconds()};
    }
    // Field order must match what VerifierWorker::Run writes.
    ScorePostVerifier::Verdict verdict{(*answer)[0] == "1", (*answer)[1], (*answer)[2], (*answer)[3] == "1"};
    return {Status::Verified, verdict, seconds()};
}
