/*
 * Gets the leaderboard server's address from a small JSON file, giving either an address that
 * passed both checks or nothing. Load reads and parses the file, then asks IsUsableUrl about the
 * form and IsPrivateUrl about the transport. Both match the same pattern, so they agree on where
 * host and port stand. A missing file ends quietly, while one that exists but cannot be used
 * leaves a warning.
 */
#include "services/online/ServerSetting.h"

#include <charconv>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {

// Longer addresses are refused before the pattern sees them: it would walk
// a long text deep.
constexpr std::size_t kMaxUrl = 256;

// Group 1 is the scheme, 2 the host, 3 the port with its colon and 4 its digits alone. A path, a
// query or a user name makes the whole match fail.
const std::regex& Form() {
    static const std::regex form(R"((https?)://([A-Za-z0-9.\-]+)(:([0-9]{1,5}))?/?)");
    return form;
}

bool IsLoopback(const std::string& host) {
    if (host == "localhost") return true;
    static const std::regex loopback(R"(127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3})");
    if (!std::regex_match(host, loopback)) return false;
    for (std::size_t at = 0; at < host.size();) {
        // After the last dot find gives npos, which min turns into the host's size; at then passes
        // the end and the loop stops.
        const std::size_t end = std::min(host.find('.', at), host.size());
        int part = 0;
        std::from_chars(host.data() + at, host.data() + end, part);
        if (part > 255) return false;
        at = end + 1;
    }
    return true;
}

}  // namespace

bool ServerSetting::IsUsableUrl(const std::string& url) {
    std::smatch parts;
    if (url.size() > kMaxUrl || !std::regex_match(url, parts, Form())) return false;
    if (!parts[4].matched) return true;
    int port = 0;
    const std::string digits = parts[4].str();
    std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Five digits reach 99999, which fits an int but is no port: 70000 matches the pattern and is
    // refused here.
    return port >= 1 && port <= 65535;
}

bool ServerSetting::IsPrivateUrl(const std::string& url) {
    std::smatch parts;
    if (url.size() > kMaxUrl || !std::regex_match(url, parts, Form())) return false;
    return parts[1] == "https" || IsLoopback(parts[2].str());
}

std::optional<ServerSetting> ServerSetting::Load(const std::filesystem::path& dataDirectory) {
    if (dataDirectory.empty()) return std::nullopt;
    const std::filesystem::path path = dataDirectory / kFileName;
    std::string bytes, failure;
    switch (engine::AtomicFile::Read(path, bytes, failure, kMaxFileBytes)) {
        case engine::AtomicFile::ReadStatus::Missing: return std::nullopt;
        case engine::AtomicFile::ReadStatus::Failed:
            engine::Log::Warning("[OnlineScores] cannot read " + path.string() + ": " + failure +
                                 "; the leaderboards stay offline");
            return std::nullopt;
        case engine::AtomicFile::ReadStatus::Read: break;
    }
    // The false makes malformed text come back as a discarded value instead of an exception.
    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("url") || !document["url"].is_string()) {
        engine::Log::Warning("[OnlineScores] " + path.string() +
                             " is not a JSON object with a \"url\"; the leaderboards stay offline");
        return std::nullopt;
    }
    ServerSetting setting{document["url"].get<std::string>()};
    if (!IsUsableUrl(setting.url)) {
        engine::Log::Warning("[OnlineScores] the server address in " + path.string() +
                             " is not http(s)://host[:port] with a port from 1 to 65535; the leaderboards stay offline");
        return std::nullopt;
    }
    // Asked only once the form is known to be good, so a no here can only mean plain http to
    // another host, as the message says.
    if (!IsPrivateUrl(setting.url)) {
        engine::Log::Warning("[OnlineScores] the server address in " + path.string() +
                             " is plain http to another computer, which would send the player's token in the clear; "
                             "use https (plain http is for this computer only); the leaderboards stay offline");
        return std::nullopt;
    }
    // The pattern allows one closing slash; without it both spellings of an address give the same
    // url. The match also ensures that the text is not empty, which back() needs.
    if (setting.url.back() == '/') setting.url.pop_back();
    return setting;
}
