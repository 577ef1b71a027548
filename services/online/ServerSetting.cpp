/*
 * Reads the player's server file and returns a setting only when its address has the accepted
 * form. Load treats a missing file as the normal offline case and stays silent, but logs a warning
 * for a file that is present and unusable.
 */
#include "services/online/ServerSetting.h"

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

bool ServerSetting::IsUsableUrl(const std::string& url) {
    static const std::regex form(R"(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?/?)");
    return std::regex_match(url, form);
}

std::optional<ServerSetting> ServerSetting::Load(const std::filesystem::path& dataDirectory) {
    if (dataDirectory.empty()) return std::nullopt;
    const std::filesystem::path path = dataDirectory / kFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::ifstream in(path);
    // A file that cannot be opened parses as discarded too, so it ends in the warning below.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("url") || !document["url"].is_string()) {
        engine::Log::Warning("[OnlineScores] " + path.string() +
                             " is not a JSON object with a \"url\"; the leaderboards stay offline");
        return std::nullopt;
    }
    ServerSetting setting{document["url"].get<std::string>()};
    if (!IsUsableUrl(setting.url)) {
        engine::Log::Warning("[OnlineScores] the server address in " + path.string() +
                             " is not http(s)://host[:port]; the leaderboards stay offline");
        return std::nullopt;
    }
    // Both spellings of an address give the same url. back() is valid, as an empty string fails
    // the check above.
    if (setting.url.back() == '/') setting.url.pop_back();
    return setting;
}
