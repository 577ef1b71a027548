#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/base/FileWrites.h"

namespace engine {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

}  // namespace

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& bytes, std::string& failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        failure = Reason(errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failure = Reason(errno);
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = "it is not a regular file";
        ::close(fd);
        return ReadStatus::Failed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            failure = Reason(errno);
            ::close(fd);
            return ReadStatus::Failed;
        }
    }
    ::close(fd);
    return ReadStatus::Read;
}

bool AtomicFile::Write(const std::filesystem::path& path, const std::string& text, std::string& failure) {
    std::string temporary = path.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        failure = "cannot create a temporary file: " + Reason(errno);
        return false;
    }
    const auto abandon = [&](const char* step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        failure = std::string(step) + ": " + Reason(error);
        return false;
    };
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write the temporary file", errno);
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd) != 0) return abandon("cannot flush the temporary file to disk", errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot close the temporary file", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon("cannot replace the old file", errno);
    // Makes the rename itself durable; the new file is in place either way.
    const std::filesystem::path directory = path.parent_path();
    const int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    FileWrites::Note();
    return true;
}

std::optional<std::filesystem::path> AtomicFile::SetAside(const std::filesystem::path& path, std::string& failure) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path.string() + ".damaged-" + std::to_string(n);
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ignored))) break;
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        failure = "cannot move it aside to \"" + aside.string() + "\": " + error.message();
        return std::nullopt;
    }
    return aside;
}

}  // namespace engine
