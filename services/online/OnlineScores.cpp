/*
 * Makes the score server's network calls on one worker thread and gives the answers back through
 * Pump, on the thread that calls it. Requests are queued as jobs; posts are first written to the
 * outbox and sent one by one when no job waits. The queues, the token and the retry state sit in a
 * shared Core under its mutex, which is released during network calls. Posts need a token, so none
 * go out until SetToken gives one.
 */
#include "services/online/OnlineScores.h"

#include "engine/base/Log.h"

namespace {
constexpr std::chrono::seconds kFirstBackoff{2};
constexpr std::chrono::seconds kLongestBackoff{60};
}  // namespace

OnlineScores::OnlineScores(std::string url, std::filesystem::path outboxDirectory)
    : core_(std::make_shared<Core>(url, std::move(outboxDirectory))) {
    // The thread holds its own share of the Core, so a worker left detached at quitting still has
    // valid data.
    worker_ = std::thread([core = core_] {
        core->Run();
        std::lock_guard lock(core->mutex);
        core->done = true;
        core->finished.notify_all();
    });
}

OnlineScores::~OnlineScores() {
    std::unique_lock lock(core_->mutex);
    core_->stopping = true;
    // Nothing of the game is called back any more.
    core_->jobs.clear();
    core_->completions.clear();
    core_->postCompletions.clear();
    core_->tokenRefused = nullptr;
    core_->postRefused = nullptr;
    core_->wake.notify_all();
    lock.unlock();
    // Called with the mutex free, since a job that ends now needs it to hand in its result; the
    // wait below releases it too. A worker not done within kQuitWait is detached, so quitting does
    // not hang on the network.
    core_->connection.Stop();
    lock.lock();
    const bool done = core_->finished.wait_for(lock, kQuitWait, [this] { return core_->done; });
    lock.unlock();
    if (done)
        worker_.join();
    else
        worker_.detach();
}

void OnlineScores::SetToken(std::string token) {
    {
        std::lock_guard lock(core_->mutex);
        core_->token = std::move(token);
        core_->flush = true;
        // Cancels a running backoff, so waiting posts are tried with the new token at once.
        core_->retryAt = {};
    }
    core_->wake.notify_all();
}

void OnlineScores::SetTokenRefused(TokenRefused refused) {
    std::lock_guard lock(core_->mutex);
    core_->tokenRefused = std::move(refused);
}

void OnlineScores::SetPostRefused(PostRefused refused) {
    std::lock_guard lock(core_->mutex);
    core_->postRefused = std::move(refused);
}

void OnlineScores::Core::Complete(std::function<void()> completion) {
    // The caller must hold the mutex. After stopping, the completion is dropped because its
    // receiver may be gone.
    if (!stopping) completions.push_back(std::move(completion));
}

void OnlineScores::SignUp(std::string name, SignedUp done) {
    {
        std::lock_guard lock(core_->mutex);
        // A plain pointer is enough: the job is kept in the Core and run by the worker, which owns
        // a share of it.
        Core* core = core_.get();
        core->jobs.push_back([core, name = std::move(name), done = std::move(done)](ScoresConnection& connection) {
            const ScoresConnection::Answer answer = connection.SignUp(name);
            std::lock_guard inner(core->mutex);
            core->Complete([answer, done] {
                if (done) done(answer.token, answer.player, answer.outcome == ScoresConnection::Outcome::Done ? "" : answer.reason);
            });
        });
    }
    core_->wake.notify_all();
}

bool OnlineScores::Post(const std::string& board, std::int64_t length, const std::string& replay, Posted done) {
    std::string file;
    // Written to the outbox before any sending, so true means kept for sending, not accepted. On
    // false, done is not called.
    const std::string failure = core_->outbox.Add(board, length, replay, file);
    if (!failure.empty()) {
        ++unkeptPosts_;
        engine::Log::Error("[OnlineScores] " + failure);
        return false;
    }
    {
        std::lock_guard lock(core_->mutex);
        if (done) core_->postCompletions[file] = std::move(done);
        core_->flush = true;
        core_->retryAt = {};
    }
    core_->wake.notify_all();
    return true;
}

void OnlineScores::FetchBoards(Fetched done) {
    {
        std::lock_guard lock(core_->mutex);
        Core* core = core_.get();
        // Put at the front of the queue, so a display waiting for boards is not held up by queued
        // sign-ups or daily runs.
        core->jobs.push_front([core, done = std::move(done)](ScoresConnection& connection) {
            std::string token;
            {
                std::lock_guard inner(core->mutex);
                // Read when the job runs, so a token set after queueing is used.
                token = core->token;
            }
            const ScoresConnection::Answer answer = connection.Boards(token);
            const bool online = answer.outcome == ScoresConnection::Outcome::Done;
            std::lock_guard inner(core->mutex);
            core->Complete([online, reason = answer.reason, boards = answer.boards, done] {
                if (done) done(online, reason, boards);
            });
        });
    }
    core_->wake.notify_all();
}

void OnlineScores::FetchDailyRuns(std::string date, int count, FetchedRuns done) {
    {
        std::lock_guard lock(core_->mutex);
        Core* core = core_.get();
        core->jobs.push_back([core, date = std::move(date), count, done = std::move(done)](ScoresConnection& connection) {
            std::string token;
            {
                std::lock_guard inner(core->mutex);
                token = core->token;
            }
            const ScoresConnection::Answer answer = connection.Daily(token, date);
            const bool online = answer.outcome == ScoresConnection::Outcome::Done;
            std::vector<std::string> replays;
            std::string problem = answer.reason;
            // Makes one request per run: with count 3 and five entries, the first three. A failed
            // fetch still adds an element, so replays[i] belongs to top[i]; the first problem met
            // is the one reported.
            for (std::size_t i = 0; online && i < answer.top.size() && static_cast<int>(i) < count; ++i) {
                ScoresConnection::Answer run = connection.DailyReplay(date, answer.top[i].rank);
                if (run.outcome != ScoresConnection::Outcome::Done && problem.empty()) problem = run.reason;
                replays.push_back(std::move(run.replay));
            }
            const Board shown{std::string(ScoresConnection::kDailyPrefix) + date, answer.top, answer.rank};
            std::lock_guard inner(core->mutex);
            core->Complete([online, problem, shown, replays = std::move(replays), done] {
                if (done) done(online, problem, shown, replays);
            });
        });
    }
    core_->wake.notify_all();
}

bool OnlineScores::Busy() {
    std::lock_guard lock(core_->mutex);
    return core_->working || !core_->jobs.empty() || !core_->completions.empty();
}

void OnlineScores::Pump() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(core_->mutex);
        // Taken out under the lock but run without it: a completion may call Post or SetToken,
        // which lock the same mutex and would deadlock. Completions added meanwhile wait for a
        // later Pump.
        ready.swap(core_->completions);
    }
    for (auto& completion : ready) completion();
}

void OnlineScores::Core::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        // Jobs go before posts, and each pass handles one of either, so a new job waits for one
        // post at most.
        if (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            working = true;
            lock.unlock();
            job(connection);
            job = nullptr;
            lock.lock();
            working = false;
            continue;
        }
        const bool due = flush && !token.empty() && std::chrono::steady_clock::now() >= retryAt;
        if (due) {
            working = true;
            Flush(lock);
            working = false;
            continue;
        }
        // With posts and a token, sleeps until the retry time, otherwise until woken. An early
        // wake-up does no harm, as the loop checks everything again.
        if (flush && !token.empty())
            wake.wait_until(lock, retryAt);
        else
            wake.wait(lock);
    }
}

// Sends waiting posts oldest first until the outbox is empty or the server
// cannot be reached. Called and returns with the lock held.
void OnlineScores::Core::Flush(std::unique_lock<std::mutex>& lock) {
    // Handles one post a call; Run calls again while flush is set. The token is copied because
    // SetToken can change it while the post is under way.
    const std::string sentWith = token;
    lock.unlock();
    std::vector<std::string> problems;
    std::optional<ScoreOutbox::Post> post = outbox.Oldest(problems);
    ScoresConnection::Answer answer;
    if (post) answer = connection.Post(sentWith, post->board, post->length, post->replay);
    lock.lock();
    for (std::string& problem : problems) Complete([problem] { engine::Log::Warning("[OnlineScores] " + problem); });
    if (!post) {
        flush = false;
        return;
    }
    // A post cut short by quitting stays in the outbox.
    if (stopping) return;
    if (answer.outcome == ScoresConnection::Outcome::Unreachable) {
        // The server's own delay is used if it gives one. Otherwise waits starting at 2 s run 2,
        // 4, 8, 16, 32, then 60, as 64 is capped. flush stays set, so Run tries again at retryAt.
        const auto wait = answer.retryAfter > 0 ? std::chrono::seconds(answer.retryAfter) : backoff;
        retryAt = std::chrono::steady_clock::now() + wait;
        backoff = std::min(backoff * 2, kLongestBackoff);
        if (answer.reason != lastWait) {
            lastWait = answer.reason;
            Complete([reason = answer.reason] { engine::Log::Info("[OnlineScores] posts wait: " + reason); });
        }
        return;
    }
    backoff = kFirstBackoff;
    lastWait.clear();
    // The post stays in the outbox and goes out with the next token; an empty token stops Run from
    // sending until then.
    if (answer.outcome == ScoresConnection::Outcome::UnknownToken) {
        // Only a token set since the post was sent is kept.
        if (token == sentWith) token.clear();
        Complete([refused = tokenRefused] {
            engine::Log::Warning("[OnlineScores] the server does not know this player's token; signing up again");
            if (refused) refused();
        });
        return;
    }
    // Refused posts are removed too, or the oldest would be sent again and again and block those
    // behind it.
    outbox.Remove(*post);
    const bool accepted = answer.outcome == ScoresConnection::Outcome::Done;
    Posted done;
    if (auto waiting = postCompletions.find(post->file); waiting != postCompletions.end()) {
        done = std::move(waiting->second);
        postCompletions.erase(waiting);
    }
    Complete([accepted, answer, board = post->board, length = post->length, done, refused = postRefused] {
        if (!accepted) {
            engine::Log::Warning("[OnlineScores] the server refused a post to " + board + ": " + answer.reason);
            if (refused) refused(board, length, answer.reason);
        }
        if (done) done(accepted, answer.reason, Board{board, answer.top, answer.rank});
    });
}
