#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return 0;
}
}  // namespace

std::string AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    std::string temporary = path.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return std::string("cannot create a temporary file: ") + std::strerror(errno);
    auto abandon = [&](const char* step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return std::string(step) + ": " + std::strerror(error);
    };
    if (int error = WriteAll(fd, bytes)) return abandon("cannot write the temporary file", error);
    if (::fsync(fd) != 0) return abandon("cannot flush the temporary file to disk", errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot close the temporary file", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon("cannot replace the old file", errno);
    const std::filesystem::path directory = path.parent_path();
    const int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

}  // namespace engine
