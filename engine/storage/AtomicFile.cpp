/*
 * Reads and replaces whole files through POSIX calls and looks after the leftovers of interrupted
 * writes. Write builds its temporary name from the mark and random length below, and
 * IsTemporaryName tests for the same two, which is how RemoveStaleTemporaries recognises what a
 * killed Write left behind. SetAside renames a file within its directory.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

// Write and IsTemporaryName both depend on this mark and the length below; changing either makes
// temporaries left under the old pattern unrecognisable.
constexpr const char* kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandom = 6;

std::string Reason(int error) { return std::generic_category().message(error); }

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than the " + std::to_string(maxBytes) + " bytes allowed";
}

}  // namespace

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& bytes, std::string& failure,
                                        std::size_t maxBytes) {
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a directory, so the file cannot exist either.
        // Missing leaves failure untouched.
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        failure = Reason(errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        failure = Reason(errno);
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = Kind(info.st_mode);
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        failure = TooLarge(maxBytes);
        ::close(fd);
        return ReadStatus::Failed;
    }
    // The measured size only saves reallocations; the loop reads until end of file.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            // The file may have grown since it was measured.
            if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
                failure = TooLarge(maxBytes);
                ::close(fd);
                return ReadStatus::Failed;
            }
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

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text, std::string& failure) {
    // mkostemp replaces the six X characters in place, so afterwards this string holds the real
    // name. The temporary sits beside the target because rename cannot cross file systems.
    std::string temporary = path.string() + kTemporaryMark + std::string(kTemporaryRandom, 'X');
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        failure = "cannot create a temporary file: " + Reason(errno);
        return false;
    }
    // Shared exit for every failure after the temporary exists. The error number is passed in as
    // an argument because close and unlink may overwrite errno.
    const auto abandon = [&](const char* step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        failure = std::string(step) + ": " + Reason(error);
        return false;
    };
    // write may accept fewer bytes than asked, so each round continues after those already taken.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write the temporary file", errno);
        }
        done += static_cast<std::size_t>(put);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    if (::fsync(fd) != 0) return abandon("cannot flush the temporary file to disk", errno);
    const int closed = ::close(fd);
    // Tells abandon not to close again: the number may already belong to a file opened by another
    // thread.
    fd = -1;
    if (closed != 0) return abandon("cannot close the temporary file", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon("cannot replace the old file", errno);
    // Makes the rename itself durable; the new file is in place either way.
    const std::filesystem::path directory = path.parent_path();
    const int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures from here on are ignored, since the replacement has already happened.
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool AtomicFile::IsTemporaryName(const std::string& name) {
    // The tail is 5 + 6 = 11 characters. "a.tmp-Ab12Cd" has 12 and matches, while a bare
    // ".tmp-Ab12Cd" has no file name before the mark and is refused.
    const std::size_t tail = std::char_traits<char>::length(kTemporaryMark) + kTemporaryRandom;
    if (name.size() <= tail || name.compare(name.size() - tail, tail - kTemporaryRandom, kTemporaryMark) != 0)
        return false;
    for (std::size_t i = name.size() - kTemporaryRandom; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

std::vector<std::filesystem::path> AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& directory,
                                                                      std::vector<std::string>& failures) {
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    std::filesystem::directory_iterator entries(directory.empty() ? "." : directory, error);
    // A directory that cannot be opened gives an empty result and adds nothing to failures.
    if (error) return removed;
    const std::time_t now = std::time(nullptr);
    for (const auto& entry : entries) {
        if (!IsTemporaryName(entry.path().filename().string())) continue;
        // Never a directory; a link is judged and removed itself, not followed.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
        // Age is counted in seconds from the last change, with 600 as the limit. A younger file
        // may belong to a write still in progress, and one dated in the future has a negative age
        // and stays.
        if (now - info.st_mtime < std::chrono::duration_cast<std::chrono::seconds>(kStaleAge).count()) continue;
        if (std::filesystem::remove(entry.path(), error))
            removed.push_back(entry.path());
        else
            failures.push_back("cannot remove \"" + entry.path().string() + "\": " + error.message());
    }
    return removed;
}

std::optional<std::filesystem::path> AtomicFile::SetAside(const std::filesystem::path& path, std::string& failure) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path.string() + ".damaged-" + std::to_string(n);
        std::error_code ignored;
        // symlink_status does not follow links, so a dangling link also counts as taken. With
        // ".damaged-1" and ".damaged-2" present, n ends at 3.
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
