/*
 * Holds the player's sign-in state and server token in memory and merges them with a JSON file
 * that several processes may write. Construction loads the file; after that, a setter that really
 * alters a value marks its field in `changed_` and saves. A save takes the directory lock, rereads
 * the file for the unmarked fields, writes the whole document and clears the marks only on
 * success, so a failed write is carried into the next save. Once the file can be neither read nor
 * set aside, `writable_` turns false and saving stops for the life of the object.
 */
#include "services/local/PlayerProfile.h"

#include <cctype>
#include <cerrno>
#include <system_error>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DirectoryLock.h"
#include "engine/storage/JsonDocument.h"
#include "engine/storage/JsonExcerpt.h"
#include "engine/storage/PreferenceStore.h"

namespace {
constexpr std::size_t kMaxName = 24;

// A name fit to show: printable ASCII, at most kMaxName characters.
bool ShowableName(const std::string& name) {
    if (name.empty() || name.size() > kMaxName) return false;
    // The cast matters: isprint is undefined for negative values, which bytes above 127 have where
    // char is signed.
    for (const char c : name)
        if (!std::isprint(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

PlayerProfile::PlayerProfile(const std::filesystem::path& directory, std::string defaultName)
    : name_(std::move(defaultName)) {
    // An empty `path_` is what marks a memory-only profile; Change, Save and Kept all test it.
    if (directory.empty()) return;
    path_ = directory / kFileName;
    Load();
}

std::string PlayerProfile::LoginName() {
    const char* user = std::getenv("USER");
    std::string name = user ? user : "";
    // An unset USER ends here too, as an empty name. Past this check the name has at least one
    // character, so name[0] exists: "player1" becomes "Player1".
    if (!ShowableName(name)) return "Player";
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void PlayerProfile::SetSignedIn(bool signedIn) {
    // Setting the value already held must not mark the field, or this process would later write
    // its copy over another process's newer one.
    if (signedIn_ == signedIn) return;
    signedIn_ = signedIn;
    Change(kSignedIn);
}

void PlayerProfile::SetPromptAnswered() {
    if (promptAnswered_) return;
    promptAnswered_ = true;
    Change(kPromptAnswered);
}

void PlayerProfile::SetOnlineToken(const std::string& server, const std::string& token) {
    if (onlineServer_ == server && onlineToken_ == token) return;
    onlineServer_ = server;
    onlineToken_ = token;
    Change(kOnline);
}

void PlayerProfile::Change(Field field) {
    // Returning before the mark keeps HasUnsavedChanges false for a profile that has no file to
    // fall behind.
    if (path_.empty()) return;
    changed_ |= field;
    Save();
}

void PlayerProfile::Load() {
    const engine::DirectoryLock lock(path_.parent_path(), engine::PreferenceStore::kLockWait);
    // symlink_status looks at the link itself, so a dangling link counts as existing and is not
    // replaced by a new profile here.
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path_));
    bool setAside = false;
    if (!ReadCurrent(false, setAside)) return;
    if (existed && !setAside) return;
    // A new profile, or a fresh one in place of a damaged file.
    changed_ = kSignedIn | kPromptAnswered | kOnline;
    // Without the lock, Save tries for it once more and, failing that, reports it and leaves the
    // fields marked as unsaved.
    if (lock.Held())
        SaveLocked();
    else
        Save();
}

bool PlayerProfile::ReadCurrent(bool onlyUnchanged, bool& setAside) {
    setAside = false;
    std::string bytes, failure;
    switch (engine::AtomicFile::Read(path_, bytes, failure)) {
        // No file is not a failure: the fields keep their present values and the caller may go on
        // to write them.
        case engine::AtomicFile::ReadStatus::Missing: return true;
        case engine::AtomicFile::ReadStatus::Failed:
            engine::Log::Error("Cannot read the player profile \"" + path_.string() + "\": " + failure +
                               "; leaving it untouched and keeping the profile in memory only");
            // With writing off, no later save can replace a file whose contents could not be read.
            writable_ = false;
            return false;
        case engine::AtomicFile::ReadStatus::Read: break;
    }
    std::string duplicate;
    const nlohmann::json document = engine::ParseJsonDocument(bytes, duplicate);
    std::string problem;
    // The order of the checks matters, because value() throws on anything but an object. A missing
    // flag yields null, which fails the boolean test, so both flags are required.
    if (document.is_discarded() || !document.is_object()) {
        problem = "it is not a JSON object";
    } else if (!duplicate.empty()) {
        problem = "the key " + engine::JsonExcerpt(nlohmann::json(duplicate)) + " appears twice";
    } else if (!document.contains("name") || !document["name"].is_string() ||
               !ShowableName(document["name"].get<std::string>())) {
        problem = "'name' must be a name of 1 to 24 printable characters";
    } else if (!document.value("signedIn", nlohmann::json()).is_boolean() ||
               !document.value("promptAnswered", nlohmann::json()).is_boolean()) {
        problem = "'signedIn' and 'promptAnswered' must be true or false";
    }
    if (problem.empty()) {
        // The name has no bit in `changed_` and no setter, so the file's name wins even during a
        // save.
        name_ = document["name"].get<std::string>();
        // If only kSignedIn is marked, this process's `signedIn_` stays while `promptAnswered_`
        // and the online part are taken from the file.
        if (!onlyUnchanged || !(changed_ & kSignedIn)) signedIn_ = document["signedIn"].get<bool>();
        if (!onlyUnchanged || !(changed_ & kPromptAnswered)) promptAnswered_ = document["promptAnswered"].get<bool>();
        // One bit covers server and token together, so a token is not paired with a server from
        // another source.
        if (onlyUnchanged && (changed_ & kOnline)) return true;
        // Older profiles have no online part; one that is not two strings is dropped.
        const nlohmann::json online = document.value("online", nlohmann::json::object());
        // Cleared first, so a token that another process has removed from the file disappears here
        // as well.
        onlineServer_.clear();
        onlineToken_.clear();
        if (online.is_object() && online.value("server", nlohmann::json()).is_string() &&
            online.value("token", nlohmann::json()).is_string()) {
            onlineServer_ = online["server"].get<std::string>();
            onlineToken_ = online["token"].get<std::string>();
        }
        return true;
    }
    std::string failureAside;
    const auto aside = engine::AtomicFile::SetAside(path_, failureAside);
    if (!aside) {
        engine::Log::Error("The player profile \"" + path_.string() + "\" is damaged (" + problem + ") and " +
                           failureAside + "; keeping the profile in memory only");
        writable_ = false;
        return false;
    }
    engine::Log::Error("The player profile \"" + path_.string() + "\" is damaged (" + problem + "); moved it aside to \"" +
                       aside->string() + "\"" + (onlyUnchanged ? "" : " and starting a new profile"));
    // Load answers this by writing a fresh profile; SaveLocked needs no special case, since it
    // writes the whole document next anyway.
    setAside = true;
    return true;
}

void PlayerProfile::Save() {
    if (path_.empty() || !writable_) return;
    const engine::DirectoryLock lock(path_.parent_path(), engine::PreferenceStore::kLockWait);
    if (!lock.Held()) {
        engine::Log::Error("Cannot save the player profile \"" + path_.string() + "\": " +
                           (lock.Error() == EWOULDBLOCK ? std::string("another process holds the data directory's lock")
                                                        : std::generic_category().message(lock.Error())));
        return;
    }
    SaveLocked();
}

void PlayerProfile::SaveLocked() {
    if (!writable_) return;
    // What another process saved since, under what this one changed.
    bool setAside = false;
    if (!ReadCurrent(true, setAside)) return;
    nlohmann::json document = {{"name", name_}, {"signedIn", signedIn_}, {"promptAnswered", promptAnswered_}};
    // Leaving the part out when there is no token makes the next read clear both the server and
    // the token.
    if (!onlineToken_.empty()) document["online"] = {{"server", onlineServer_}, {"token", onlineToken_}};
    std::string failure;
    if (!engine::AtomicFile::Write(path_, document.dump(2) + "\n", failure)) {
        engine::Log::Error("Cannot save the player profile \"" + path_.string() + "\": " + failure);
        return;
    }
    // Each failure above returns before this line, so the marks survive and the next save tries
    // those fields again.
    changed_ = 0;
}
