#pragma once
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

// Writes captures to PNG files on a worker thread of its own, so encoding
// (tens of milliseconds for a phone-sized capture) never holds up a frame.
// Files are written in the order they were queued, each encoded at zlib's
// fast level and written through a temporary file renamed over the target:
// a reader sees the old file, the new one or none, never half a file.
//
// The worker starts with the first write. Destroying the writer finishes
// every queued write and joins the worker. Without threads (a browser page)
// each file is written as it is queued.
class CaptureWriter {
public:
    // Where a file stands.
    enum class FileState { NotQueued, Writing, Written, Failed };

    CaptureWriter() = default;
    ~CaptureWriter();
    CaptureWriter(const CaptureWriter&) = delete;
    CaptureWriter& operator=(const CaptureWriter&) = delete;

    // Queues a write and returns at once. The image may still be being made:
    // the worker waits for it. It is shared, not copied: nobody may change
    // it afterwards.
    void Write(std::string path, std::shared_future<std::shared_ptr<const engine::Image>> image);
    // Blocks until every queued write has finished.
    void WaitUntilIdle();
    // Hands over the failures (each naming the path and the reason) reported
    // since the last call, oldest first, so the caller can report them on
    // its own thread.
    std::vector<std::string> TakeFailures();
    // Where the last write to `path` stands; for Failed, `reason` says why.
    FileState StateOf(const std::string& path, std::string& reason);

private:
    struct Job {
        std::string path;
        std::shared_future<std::shared_ptr<const engine::Image>> image;
    };

    void Run();
    // Takes the first queued job and writes it, unlocking while it does.
    void WriteFirst(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;  // a job was queued, or the writer is stopping
    std::condition_variable idle_;  // the queue ran empty
    std::deque<Job> jobs_;
    std::vector<std::string> failures_;
    // The finished writes by path: empty for a written file, else the failure.
    std::map<std::string, std::string> finished_;
    std::string writing_;  // the path of the job the worker holds
    bool busy_ = false;  // the worker is writing a job it has taken off the queue
    bool stopping_ = false;
    std::thread worker_;
};
