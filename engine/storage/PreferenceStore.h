#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// A persistent map from string keys to 32-bit integers, kept as one JSON
// object in "prefs.json" in the data directory.
//
// Every SetInt writes the file atomically (temporary file in the same
// directory, flushed to disk, renamed over the old one), so a crash leaves
// either the old or the new file, never a torn one; a temporary file left by
// a write that was killed is removed by the next store opened on the
// directory. Several processes may share a directory: each write holds a lock
// on the directory, reads the file again and changes only the keys this store
// was set, so nothing another process saved is lost, and this store then
// reads what the others saved too. Nothing here throws or stops the game: a
// file that cannot be read or written is reported in the log and the values
// live on in memory, to be written with the next write that succeeds. A
// damaged file is moved aside to "prefs.json.damaged-<n>" before anything is
// written, so no saved byte is lost. Used from the main thread only.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // A store that keeps its values in memory only (tests, headless runs).
    PreferenceStore() = default;
    // A store backed by `directory`/prefs.json, loaded now. An empty
    // `directory` means there is nowhere to save: the store is in memory only.
    explicit PreferenceStore(const std::filesystem::path& directory);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored value, or `defaultValue` when the key has never been set.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    // Stores the value and writes the file. A key that is not valid UTF-8
    // cannot be written as JSON and is refused with a warning.
    void SetInt(std::string_view key, std::int32_t value);
    bool HasKey(std::string_view key) const;
    // The file's path; empty for an in-memory store.
    const std::filesystem::path& Path() const { return path_; }
    // Whether values were set that the file does not hold yet, because
    // writing failed. Always false for an in-memory store.
    bool HasUnsavedChanges() const { return !changed_.empty(); }

    // How long a write waits for another process's write to finish.
    static constexpr std::chrono::milliseconds kLockWait{2000};

private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    // Removes temporary files of writes that never finished; the caller
    // holds the directory's lock, so no write of another process is running.
    void RemoveLeftovers();
    // Reads the file as it is now into `values`. A damaged file is moved
    // aside (`setAside`) and its good values are kept. False when the file
    // could not be read or moved aside (reported; writing is then off).
    bool ReadCurrent(Values& values, bool& setAside);
    // Moves a damaged file aside; on failure the file is left alone and
    // writing is switched off so it is never overwritten.
    bool SetAside(const std::string& problem, bool keptValues);
    // Takes the directory's lock and writes.
    void Save();
    // Merges the changed keys into the file as it is now and writes it; the
    // caller holds the directory's lock.
    void SaveLocked();
    // `failure` names the step that failed and why.
    void ReportWriteFailure(const std::string& failure);

    Values values_;
    // Keys set since the last successful write.
    std::set<std::string, std::less<>> changed_;
    std::filesystem::path path_;
    // False when the file exists but could not be read or set aside: writing
    // would replace bytes we could not keep.
    bool writable_ = false;
    // The last write failure reported, so a failing directory is reported
    // once rather than on every write.
    std::string lastFailure_;
};

}  // namespace engine
