/*
 * Takes an exclusive flock on a directory by polling without blocking until it succeeds or the
 * deadline passes, then keeps the descriptor open for the object's lifetime.
 */
#include "engine/storage/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace engine {

DirectoryLock::DirectoryLock(const std::filesystem::path& directory, std::chrono::milliseconds wait) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    constexpr std::chrono::milliseconds kPoll{5};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            // The last attempt may have failed with EINTR; callers recognise a timeout by
            // EWOULDBLOCK.
            errno = EWOULDBLOCK;
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    // Saved before close, which may change errno.
    error_ = errno;
    ::close(fd);
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
