/*
 * Holds integer preferences in a map and mirrors them to a JSON file that other processes may also
 * write. Loading fills the map. Setting a value updates the map, records the key as changed and
 * saves, and a save takes the directory lock, reads the file again, lays the changed keys over it
 * and writes the result. Loading and saving share the same reading step, which moves a damaged
 * file aside. If the file cannot be read or moved, one flag turns writing off for the rest of the
 * store's life.
 */
#include "engine/storage/PreferenceStore.h"

#include <cerrno>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DirectoryLock.h"
#include "engine/storage/JsonDocument.h"
#include "engine/storage/JsonExcerpt.h"

namespace engine {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::optional<std::int32_t> AsInt32(const nlohmann::json& value) {
    // The parser gives non-negative integers the unsigned type and negative
    // ones the signed type; fractions, exponents and huge numbers are floats.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        // The comparison is made in 64 bits before the cast, so 2147483647 is accepted and
        // 2147483648 gives nothing instead of wrapping to a negative number.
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
    // With its default error handler, dump throws type_error on invalid UTF-8, so a trial dump of
    // the key answers the question.
    try {
        (void)nlohmann::json(std::string(key)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// One of AtomicFile::Write's temporary files for `fileName`.
bool IsTemporaryName(const std::string& name, const std::string& fileName) {
    // The length check allows exactly six characters after ".tmp-": for "prefs.json" that is 10 +
    // 11 = 21 characters in total.
    return name.starts_with(fileName + ".tmp-") && AtomicFile::IsTemporaryName(name) &&
           name.size() == fileName.size() + std::char_traits<char>::length(".tmp-XXXXXX");
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& directory) {
    if (directory.empty()) return;
    path_ = directory / kFileName;
    // Must come before the read below, which may switch writing off again.
    writable_ = true;
    // Held until the constructor returns, so the cleanup, the read and the write-back form one
    // step for other processes that take the lock.
    const DirectoryLock lock(directory, kLockWait);
    if (lock.Held()) {
        RemoveLeftovers();
    } else if (lock.Error() == EWOULDBLOCK) {
        Log::Warning("preferences file " + Quoted(path_) + ": another process has held its directory's lock for " +
                     std::to_string(kLockWait.count()) + " ms; reading it without the lock");
    }
    bool setAside = false;
    // On failure the store still works from memory, with whatever good values were read before the
    // file turned out to be immovable.
    if (!ReadCurrent(values_, setAside)) return;
    // A damaged file's good values exist only in memory now; write them back
    // so the next run finds them even if nothing is set in this one.
    if (setAside && !values_.empty()) {
        // The damaged file has been moved away, so the save will find no file and start from an
        // empty map. Only keys marked as changed get written, hence all of them are marked.
        for (const auto& [key, value] : values_) changed_.insert(key);
        // Save would open the directory a second time, and flock treats that as another holder: it
        // would wait out kLockWait against this constructor's own lock and then fail.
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
    // A key already in the map needs no UTF-8 check: it passed one when first set, or came from
    // the parser, which rejects invalid UTF-8.
    if (found != values_.end()) {
        found->second = value;
    } else if (IsUtf8(key)) {
        values_.emplace(std::string(key), value);
    } else {
        Log::Warning("preference key " + KeyForLog(key) + " is not valid UTF-8 text and cannot be saved; ignoring it");
        return;
    }
    // Returning before the key is recorded keeps HasUnsavedChanges false for an in-memory store.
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
        // The name must match in full and the entry must be a regular file, so the preferences
        // file, damaged copies and directories stay.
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
    switch (AtomicFile::Read(path_, bytes, failure)) {
        // No file yet is a normal first run: success, with `values` left as it was.
        case AtomicFile::ReadStatus::Missing: return true;
        case AtomicFile::ReadStatus::Failed:
            Log::Error("cannot read preferences file " + Quoted(path_) + ": " + failure +
                       "; leaving it untouched and keeping preferences in memory only");
            writable_ = false;
            return false;
        case AtomicFile::ReadStatus::Read: break;
    }

    std::string duplicate, syntaxError;
    const nlohmann::json document = ParseJsonDocument(bytes, duplicate, &syntaxError);
    // SetAside's result serves as both the flag and the return value: true means the file was
    // moved and a new one may be written, false means it stayed and writing is off.
    if (document.is_discarded()) return setAside = SetAside("it is not valid JSON: " + syntaxError, false);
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
    if (!skipped && duplicate.empty()) return true;
    if (!skipped)
        return setAside = SetAside("the key " + KeyForLog(duplicate) + " appears twice; keeping its last value", true);
    // Reached whenever a value was skipped, even if a key was also repeated, so the skipped values
    // are the problem reported. For {"a":1,"b":"x"}, "a" is kept and the file is moved.
    return setAside = SetAside("some of its values are not 32-bit integers", !values.empty());
}

bool PreferenceStore::SetAside(const std::string& problem, bool keptValues) {
    std::string failure;
    const std::optional<std::filesystem::path> aside = AtomicFile::SetAside(path_, failure);
    if (!aside) {
        Log::Error("preferences file " + Quoted(path_) + " is damaged (" + problem + ") and " + failure +
                   "; leaving it untouched and keeping preferences in memory only");
        writable_ = false;
        return false;
    }
    Log::Warning("preferences file " + Quoted(path_) + " is damaged (" + problem + "); moved it aside to " +
                 Quoted(*aside) + (keptValues ? " and keeping its good values" : " and starting with empty preferences"));
    return true;
}

void PreferenceStore::Save() {
    if (!writable_) return;
    const DirectoryLock lock(path_.parent_path(), kLockWait);
    // The keys stay in changed_ on this path, so the next SetInt tries them again.
    if (!lock.Held()) {
        // A directory that is missing or not one cannot take a temporary file either.
        if (lock.Error() == EWOULDBLOCK)
            ReportWriteFailure("another process has held its directory's lock for " + std::to_string(kLockWait.count()) +
                               " ms: " + Reason(lock.Error()));
        else
            ReportWriteFailure("cannot create a temporary file: " + Reason(lock.Error()));
        return;
    }
    SaveLocked();
}

void PreferenceStore::SaveLocked() {
    if (!writable_) return;
    Values merged;
    bool setAside = false;
    if (!ReadCurrent(merged, setAside)) return;
    // This store's own changes win over the file; other keys keep what the file says. If the file
    // holds a=5 and b=1 and only b was set here, to 2, the result is a=5, b=2. Each changed key is
    // in values_, because it is stored there before being marked.
    for (const std::string& key : changed_) merged[key] = values_.at(key);

    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : merged) document[key] = value;
    const std::string text = document.dump(2) + "\n";

    std::string failure;
    if (!AtomicFile::Write(path_, text, failure)) {
        ReportWriteFailure(failure);
        return;
    }
    // Done only after the write succeeded. An earlier return leaves changed_ intact, so those keys
    // go out with a later save. Taking over `merged` also brings in values saved by other
    // processes.
    values_ = std::move(merged);
    changed_.clear();
    if (!lastFailure_.empty()) {
        Log::Info("preferences file " + Quoted(path_) + " is being written again");
        // Forgetting the message lets the same failure be logged again if it comes back later.
        lastFailure_.clear();
    }
}

void PreferenceStore::ReportWriteFailure(const std::string& failure) {
    std::string message = "cannot write preferences file " + Quoted(path_) + ": " + failure +
                          "; keeping preferences in memory";
    // The reason is part of the message, so a repeat of the same failure is silent while a
    // different one is still logged.
    if (message == lastFailure_) return;
    lastFailure_ = message;
    Log::Error(message);
}

}  // namespace engine
