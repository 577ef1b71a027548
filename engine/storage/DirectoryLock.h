#pragma once
#include <chrono>
#include <filesystem>

namespace engine {

// An exclusive advisory lock (flock) on a directory, held from construction
// to destruction, shared by every process that locks the same directory this
// way. Locking the directory itself leaves no lock file behind.
//
// Waits at most `wait` for another holder to let go, so a process stopped
// while holding the lock cannot hang this one. The lock is released when its
// holder exits, however it exits.
class DirectoryLock {
public:
    DirectoryLock(const std::filesystem::path& directory, std::chrono::milliseconds wait);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Why the lock is not held: the error of opening the directory, or
    // EWOULDBLOCK when another process held it for the whole wait.
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace engine
