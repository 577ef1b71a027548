#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/DirectoryLock.h"
#include "engine/storage/JsonExcerpt.h"

namespace engine {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

enum class ReadStatus { Missing, Read, Failed };

// Reads the whole file into `bytes`; on failure `failure` says why.
ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& failure) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
        ssize_t got = ::read(fd, buffer, sizeof buffer);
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

// Writes all of `text`, retrying short writes; returns 0 or the error number.
int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

std::optional<std::int32_t> AsInt32(const nlohmann::json& value) {
    // The parser gives non-negative integers the unsigned type and negative
    // ones the signed type; fractions, exponents and huge numbers are floats.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

// The key as a JSON string, with invalid UTF-8 replaced, for a log line.
std::string KeyForLog(std::string_view key) {
    return nlohmann::json(std::string(key)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool IsUtf8(std::string_view key) {
    try {
        (void)nlohmann::json(std::string(key)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// The parser's message without its "[json.exception...] " prefix.
std::string ParseFailure(const nlohmann::json::exception& error) {
    std::string text = error.what();
    if (auto end = text.find("] "); text.starts_with("[") && end != std::string::npos) text.erase(0, end + 2);
    return text;
}

// A temporary file of a write: the file's name, ".tmp-" and the six
// characters mkostemp puts in place of its XXXXXX.
bool IsTemporaryName(const std::string& name, const std::string& fileName) {
    const std::string prefix = fileName + ".tmp-";
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& directory) {
    if (directory.empty()) return;
    path_ = directory / kFileName;
    writable_ = true;
    const DirectoryLock lock(directory, kLockWait);
    if (lock.Held()) {
        RemoveLeftovers();
    } else if (lock.Error() == EWOULDBLOCK) {
        Log::Warning("preferences file " + Quoted(path_) + ": another process has held its directory's lock for " +
                     std::to_string(kLockWait.count()) + " ms; reading it without the lock");
    }
    bool setAside = false;
    if (!ReadCurrent(values_, setAside)) return;
    // A damaged file's good values exist only in memory now; write them back
    // so the next run finds them even if nothing is set in this one.
    if (setAside && !values_.empty()) {
        for (const auto& [key, value] : values_) changed_.insert(key);
        if (lock.Held())
            SaveLocked();
        else
            Save();
    }
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = value;
    } else if (IsUtf8(key)) {
        values_.emplace(std::string(key), value);
    } else {
        Log::Warning("preference key " + KeyForLog(key) + " is not valid UTF-8 text and cannot be saved; ignoring it");
        return;
    }
    if (path_.empty()) return;
    changed_.insert(std::string(key));
    Save();
}

void PreferenceStore::RemoveLeftovers() {
    std::error_code error;
    std::filesystem::directory_iterator entries(path_.parent_path().empty() ? "." : path_.parent_path(), error);
    if (error) return;
    const std::string fileName = path_.filename().string();
    for (const auto& entry : entries) {
        if (!IsTemporaryName(entry.path().filename().string(), fileName) || !entry.is_regular_file(error)) continue;
        if (std::filesystem::remove(entry.path(), error))
            Log::Info("removed " + Quoted(entry.path()) + ", left over from a write of the preferences that did not finish");
        else
            Log::Warning("cannot remove " + Quoted(entry.path()) + ", left over from a write of the preferences: " +
                         error.message());
    }
}

bool PreferenceStore::ReadCurrent(Values& values, bool& setAside) {
    setAside = false;
    std::string bytes;
    std::string failure;
    switch (ReadWholeFile(path_, bytes, failure)) {
        case ReadStatus::Missing: return true;
        case ReadStatus::Failed:
            Log::Error("cannot read preferences file " + Quoted(path_) + ": " + failure +
                       "; leaving it untouched and keeping preferences in memory only");
            writable_ = false;
            return false;
        case ReadStatus::Read: break;
    }

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& error) {
        return setAside = SetAside("it is not valid JSON: " + ParseFailure(error), false);
    }
    if (!document.is_object())
        return setAside =
                   SetAside("its top level is a JSON " + std::string(document.type_name()) + ", not an object", false);
    bool skipped = false;
    for (const auto& [key, value] : document.items()) {
        if (auto number = AsInt32(value)) {
            values.emplace(key, *number);
        } else {
            skipped = true;
            Log::Warning("preferences file " + Quoted(path_) + ": value of " + KeyForLog(key) +
                         " is not a 32-bit integer (" + JsonExcerpt(value) + "); skipping it");
        }
    }
    if (!skipped) return true;
    return setAside = SetAside("some of its values are not 32-bit integers", !values.empty());
}

bool PreferenceStore::SetAside(const std::string& problem, bool keptValues) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path_.string() + ".damaged-" + std::to_string(n);
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ignored))) break;
    }
    std::error_code error;
    std::filesystem::rename(path_, aside, error);
    if (error) {
        Log::Error("preferences file " + Quoted(path_) + " is damaged (" + problem + ") and cannot be moved aside to " +
                   Quoted(aside) + ": " + error.message() +
                   "; leaving it untouched and keeping preferences in memory only");
        writable_ = false;
        return false;
    }
    Log::Warning("preferences file " + Quoted(path_) + " is damaged (" + problem + "); moved it aside to " +
                 Quoted(aside) + (keptValues ? " and keeping its good values" : " and starting with empty preferences"));
    return true;
}

void PreferenceStore::Save() {
    if (!writable_) return;
    const DirectoryLock lock(path_.parent_path(), kLockWait);
    if (!lock.Held()) {
        // A directory that is missing or not one cannot take a temporary file either.
        if (lock.Error() == EWOULDBLOCK)
            ReportWriteFailure("another process has held its directory's lock for " + std::to_string(kLockWait.count()) +
                                   " ms",
                               Reason(lock.Error()));
        else
            ReportWriteFailure("cannot create a temporary file", Reason(lock.Error()));
        return;
    }
    SaveLocked();
}

void PreferenceStore::SaveLocked() {
    if (!writable_) return;
    Values merged;
    bool setAside = false;
    if (!ReadCurrent(merged, setAside)) return;
    for (const std::string& key : changed_) merged[key] = values_.at(key);

    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : merged) document[key] = value;
    const std::string text = document.dump(2) + "\n";

    std::string temporary = path_.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        ReportWriteFailure("cannot create a temporary file", Reason(errno));
        return;
    }
    auto abandon = [&](const char* step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        ReportWriteFailure(step, Reason(error));
    };
    if (int error = WriteAll(fd, text)) return abandon("cannot write the temporary file", error);
    if (::fsync(fd) != 0) return abandon("cannot flush the temporary file to disk", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot close the temporary file", errno);
    if (::rename(temporary.c_str(), path_.c_str()) != 0) return abandon("cannot replace the old file", errno);

    // Makes the rename itself durable. The new file is already in place, so a
    // failure here only weakens the guarantee across a power cut.
    std::filesystem::path directory = path_.parent_path();
    int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }

    values_ = std::move(merged);
    changed_.clear();
    if (!lastFailure_.empty()) {
        Log::Info("preferences file " + Quoted(path_) + " is being written again");
        lastFailure_.clear();
    }
}

void PreferenceStore::ReportWriteFailure(const std::string& step, const std::string& reason) {
    std::string message = "cannot write preferences file " + Quoted(path_) + ": " + step + ": " + reason +
                          "; keeping preferences in memory";
    if (message == lastFailure_) return;
    lastFailure_ = message;
    Log::Error(message);
}

}  // namespace engine
