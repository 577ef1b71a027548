#include "services/online/OnlineScores.h"

#include "engine/base/Log.h"

namespace {
constexpr std::chrono::seconds kFirstBackoff{2};
constexpr std::chrono::seconds kLongestBackoff{60};
}  // namespace

OnlineScores::OnlineScores(std::string url, std::filesystem::path outboxDirectory)
    : connection_(url), outbox_(std::move(outboxDirectory)), worker_([this] { Run(); }) {}

OnlineScores::~OnlineScores() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void OnlineScores::SetToken(std::string token) {
    {
        std::lock_guard lock(mutex_);
        token_ = std::move(token);
        flush_ = true;
        retryAt_ = {};
    }
    wake_.notify_all();
}

void OnlineScores::Complete(std::function<void()> completion) { completions_.push_back(std::move(completion)); }

void OnlineScores::SignUp(std::string name, SignedUp done) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back([this, name = std::move(name), done = std::move(done)](ScoresConnection& connection) {
            const ScoresConnection::Answer answer = connection.SignUp(name);
            std::lock_guard inner(mutex_);
            Complete([answer, done] {
                if (done) done(answer.token, answer.player, answer.outcome == ScoresConnection::Outcome::Done ? "" : answer.reason);
            });
        });
    }
    wake_.notify_all();
}

bool OnlineScores::Post(const std::string& board, std::int64_t length, const std::string& replay, Posted done) {
    std::string file;
    const std::string failure = outbox_.Add(board, length, replay, file);
    if (!failure.empty()) {
        engine::Log::Error("[OnlineScores] " + failure);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        if (done) postCompletions_[file] = std::move(done);
        flush_ = true;
        retryAt_ = {};
    }
    wake_.notify_all();
    return true;
}

void OnlineScores::FetchBoards(Fetched done) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_front([this, done = std::move(done)](ScoresConnection& connection) {
            std::string token;
            {
                std::lock_guard inner(mutex_);
                token = token_;
            }
            const ScoresConnection::Answer answer = connection.Boards(token);
            const bool online = answer.outcome == ScoresConnection::Outcome::Done;
            std::lock_guard inner(mutex_);
            Complete([online, reason = answer.reason, boards = answer.boards, done] {
                if (done) done(online, reason, boards);
            });
        });
    }
    wake_.notify_all();
}

bool OnlineScores::Busy() {
    std::lock_guard lock(mutex_);
    return working_ || !jobs_.empty() || !completions_.empty();
}

void OnlineScores::Pump() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(completions_);
    }
    for (auto& completion : ready) completion();
}

void OnlineScores::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            working_ = true;
            lock.unlock();
            job(connection_);
            lock.lock();
            working_ = false;
            continue;
        }
        const bool due = flush_ && !token_.empty() && std::chrono::steady_clock::now() >= retryAt_;
        if (due) {
            working_ = true;
            Flush(lock);
            working_ = false;
            continue;
        }
        if (flush_ && !token_.empty())
            wake_.wait_until(lock, retryAt_);
        else
            wake_.wait(lock);
    }
}

// Sends waiting posts oldest first until the outbox is empty or the server
// cannot be reached. Called and returns with the lock held.
void OnlineScores::Flush(std::unique_lock<std::mutex>& lock) {
    const std::string token = token_;
    lock.unlock();
    std::vector<std::string> problems;
    std::optional<ScoreOutbox::Post> post = outbox_.Oldest(problems);
    ScoresConnection::Answer answer;
    if (post) answer = connection_.Post(token, post->board, post->length, post->replay);
    lock.lock();
    for (std::string& problem : problems) Complete([problem] { engine::Log::Warning("[OnlineScores] " + problem); });
    if (!post) {
        flush_ = false;
        return;
    }
    if (answer.outcome == ScoresConnection::Outcome::Unreachable) {
        const auto wait = answer.retryAfter > 0 ? std::chrono::seconds(answer.retryAfter) : backoff_;
        retryAt_ = std::chrono::steady_clock::now() + wait;
        backoff_ = std::min(backoff_ * 2, kLongestBackoff);
        return;
    }
    backoff_ = kFirstBackoff;
    if (answer.outcome == ScoresConnection::Outcome::UnknownToken) {
        // Only a token set since the post was sent is kept.
        if (token_ == token) token_.clear();
        Complete([refused = tokenRefused_] {
            engine::Log::Warning("[OnlineScores] the server does not know this player's token; signing up again");
            if (refused) refused();
        });
        return;
    }
    outbox_.Remove(*post);
    const bool accepted = answer.outcome == ScoresConnection::Outcome::Done;
    Posted done;
    if (auto waiting = postCompletions_.find(post->file); waiting != postCompletions_.end()) {
        done = std::move(waiting->second);
        postCompletions_.erase(waiting);
    }
    Complete([accepted, answer, board = post->board, length = post->length, done, refused = postRefused_] {
        if (!accepted) {
            engine::Log::Warning("[OnlineScores] the server refused a post to " + board + ": " + answer.reason);
            if (refused) refused(board, length, answer.reason);
        }
        if (done) done(accepted, answer.reason, Board{board, answer.top, answer.rank});
    });
}
