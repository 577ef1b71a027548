/*
 * Runs a queue of PNG writes one at a time, with `mutex_` guarding the queue, the results and the
 * flags. A job leaves `jobs_`, is named by `writing_` while its file is made, and ends in
 * `finished_`. The worker loop and the threadless path share WriteFirst.
 */
#include "services/CaptureWriter.h"

#include <utility>

#include "engine/base/Background.h"
#include "engine/render/PngCodec.h"

CaptureWriter::~CaptureWriter() {
    {
        // Set under the lock, or the worker could find the flag unset and then sleep through the
        // notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void CaptureWriter::Write(std::string path, std::shared_future<std::shared_ptr<const engine::Image>> image) {
    if constexpr (!engine::kHasThreads) {
        std::unique_lock lock(mutex_);
        jobs_.push_back({std::move(path), std::move(image)});
        while (!jobs_.empty()) WriteFirst(lock);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(path), std::move(image)});
        if (!worker_.joinable()) worker_ = std::thread(&CaptureWriter::Run, this);
    }
    wake_.notify_one();
}

void CaptureWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job leaves it before its file is written.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> CaptureWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

CaptureWriter::FileState CaptureWriter::StateOf(const std::string& path, std::string& reason) {
    std::lock_guard lock(mutex_);
    // Pending work is looked up first, since `finished_` may still hold the result of an earlier
    // write to the same path.
    if (busy_ && writing_ == path) return FileState::Writing;
    for (const Job& job : jobs_)
        if (job.path == path) return FileState::Writing;
    const auto found = finished_.find(path);
    if (found == finished_.end()) return FileState::NotQueued;
    if (found->second.empty()) return FileState::Written;
    reason = found->second;
    return FileState::Failed;
}

void CaptureWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Queued writes are finished even when stopping: their paths have
        // already been handed out.
        if (jobs_.empty()) return;
        WriteFirst(lock);
    }
}

// Needs `lock` held and at least one queued job, and returns with it held. Waiting for the image
// and encoding it happen unlocked, so Write and StateOf can go on meanwhile.
void CaptureWriter::WriteFirst(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    writing_ = job.path;
    lock.unlock();
    std::string error;
    const bool written = engine::PngCodec::WriteFile(job.path, *job.image.get(), error, engine::PngCodec::kFastLevel);
    job.image = {};
    lock.lock();
    busy_ = false;
    finished_[job.path] = written ? std::string() : error;
    if (!written) failures_.push_back(std::move(error));
    if (jobs_.empty()) idle_.notify_all();
}
