/*
 * Keeps the player's name, sign-in state and server token in memory and writes the whole profile
 * out after a change. The constructor loads the stored profile; a missing one is created at once,
 * and a damaged one is replaced only after it was moved aside. Setters compare first, so repeating
 * a value costs no write. When the file cannot be read or moved, writable_ becomes false and
 * changes last for this run only.
 */
#include "services/local/PlayerProfile.h"

#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {
// The message for a bad name in Load spells this limit out as 24, so the two must change together.
constexpr std::size_t kMaxName = 24;

// A name fit to show: printable ASCII, at most kMaxName characters.
bool ShowableName(const std::string& name) {
    if (name.empty() || name.size() > kMaxName) return false;
    // The cast matters: isprint is undefined for negative values, which a plain char can hold.
    for (const char c : name)
        if (!std::isprint(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

PlayerProfile::PlayerProfile(const std::filesystem::path& directory, std::string defaultName)
    : name_(std::move(defaultName)) {
    if (directory.empty()) return;
    path_ = directory / kFileName;
    Load();
}

std::string PlayerProfile::LoginName() {
    const char* user = std::getenv("USER");
    std::string name = user ? user : "";
    // An unset, overlong or unprintable login name ends here. Passing the test also guarantees a
    // first character for the next line, which turns anna into Anna.
    if (!ShowableName(name)) return "Player";
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void PlayerProfile::SetSignedIn(bool signedIn) {
    if (signedIn_ == signedIn) return;
    signedIn_ = signedIn;
    Save();
}

void PlayerProfile::SetPromptAnswered() {
    if (promptAnswered_) return;
    promptAnswered_ = true;
    Save();
}

// Server and token are replaced as a pair, so the old token does not end up under the new server.
void PlayerProfile::SetOnlineToken(const std::string& server, const std::string& token) {
    if (onlineServer_ == server && onlineToken_ == token) return;
    onlineServer_ = server;
    onlineToken_ = token;
    Save();
}

void PlayerProfile::Load() {
    std::string bytes, failure;
    switch (engine::AtomicFile::Read(path_, bytes, failure)) {
        // Saving at once fixes the default name in the file, so a later run under another login
        // name still keeps it.
        case engine::AtomicFile::ReadStatus::Missing: Save(); return;
        case engine::AtomicFile::ReadStatus::Failed:
            engine::Log::Error("Cannot read the player profile \"" + path_.string() + "\": " + failure +
                               "; leaving it untouched and keeping the profile in memory only");
            writable_ = false;
            return;
        case engine::AtomicFile::ReadStatus::Read: break;
    }
    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    std::string problem;
    if (document.is_discarded() || !document.is_object()) {
        problem = "it is not a JSON object";
    } else if (!document.contains("name") || !document["name"].is_string() ||
               !ShowableName(document["name"].get<std::string>())) {
        problem = "'name' must be a name of 1 to 24 printable characters";
    } else if (!document.value("signedIn", nlohmann::json()).is_boolean() ||
               !document.value("promptAnswered", nlohmann::json()).is_boolean()) {
        problem = "'signedIn' and 'promptAnswered' must be true or false";
    }
    // Members are assigned only after the required checks have passed, so a damaged file leaves
    // the defaults intact for the new profile.
    if (problem.empty()) {
        name_ = document["name"].get<std::string>();
        signedIn_ = document["signedIn"].get<bool>();
        promptAnswered_ = document["promptAnswered"].get<bool>();
        // Older profiles have no online part; one that is not two strings is dropped.
        const nlohmann::json online = document.value("online", nlohmann::json::object());
        if (online.is_object() && online.value("server", nlohmann::json()).is_string() &&
            online.value("token", nlohmann::json()).is_string()) {
            onlineServer_ = online["server"].get<std::string>();
            onlineToken_ = online["token"].get<std::string>();
        }
        return;
    }
    std::string failureAside;
    const auto aside = engine::AtomicFile::SetAside(path_, failureAside);
    if (!aside) {
        engine::Log::Error("The player profile \"" + path_.string() + "\" is damaged (" + problem + ") and " +
                           failureAside + "; keeping the profile in memory only");
        writable_ = false;
        return;
    }
    engine::Log::Error("The player profile \"" + path_.string() + "\" is damaged (" + problem + "); moved it aside to \"" +
                       aside->string() + "\" and starting a new profile");
    Save();
}

void PlayerProfile::Save() {
    if (path_.empty() || !writable_) return;
    nlohmann::json document = {{"name", name_}, {"signedIn", signedIn_}, {"promptAnswered", promptAnswered_}};
    // With no token the online part is left out, and the next Load then leaves both strings empty.
    if (!onlineToken_.empty()) document["online"] = {{"server", onlineServer_}, {"token", onlineToken_}};
    std::string failure;
    if (!engine::AtomicFile::Write(path_, document.dump(2) + "\n", failure))
        engine::Log::Error("Cannot save the player profile \"" + path_.string() + "\": " + failure);
}
