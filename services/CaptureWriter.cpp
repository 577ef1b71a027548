#include "services/CaptureWriter.h"

#include <utility>

#include "engine/render/PngCodec.h"

CaptureWriter::~CaptureWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void CaptureWriter::Write(std::string path, std::shared_ptr<const engine::Image> image) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(path), std::move(image)});
        if (!worker_.joinable()) worker_ = std::thread(&CaptureWriter::Run, this);
    }
    wake_.notify_one();
}

void CaptureWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> CaptureWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void CaptureWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Queued writes are finished even when stopping: their paths have
        // already been handed out.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string error;
        const bool written = engine::PngCodec::WriteFile(job.path, *job.image, error, engine::PngCodec::kFastLevel);
        job.image.reset();
        lock.lock();
        busy_ = false;
        if (!written) failures_.push_back(std::move(error));
        if (jobs_.empty()) idle_.notify_all();
    }
}
