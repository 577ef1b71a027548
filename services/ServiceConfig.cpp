/*
 * Reads the services configuration from JSON, checks it field by field and holds the installed one
 * for the rest of the program. LoadFile passes a file's text to Parse, which stops at the first
 * problem and returns either a complete configuration or nullopt with an error naming the source.
 * Install stores a configuration and passes its leaderboard identifiers on to GPGSIds, whose table
 * also tells Parse which boards are required.
 */
#include "services/ServiceConfig.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/GPGSIds.h"

namespace {

using nlohmann::json;

// A function-local static is built on first use, so it does not depend on the order in which other
// statics are initialised.
std::optional<ServiceConfig>& InstalledConfig() {
    static std::optional<ServiceConfig> config;
    return config;
}

// Reads the string member `key` of `object`; false with
// `error` naming it when missing, not a string, or refused by `valid`.
template <class Check>
bool ReadString(const json& object, const std::string& key, const std::string& shown, std::string& out,
                const char* expected, Check valid, std::string& error) {
    const auto found = object.find(key);
    if (found == object.end()) {
        error = "'" + shown + "' is missing";
        return false;
    }
    if (!found->is_string()) {
        error = "'" + shown + "' must be " + expected;
        return false;
    }
    // The output is written before the check, so after a refusal it holds the rejected text; Parse
    // then abandons the whole configuration.
    out = found->get<std::string>();
    if (!valid(out)) {
        error = "'" + shown + "' must be " + expected + ", not \"" + out + "\"";
        return false;
    }
    return true;
}

// True for an empty text, so callers that need content test for it themselves. The cast is needed
// because the <cctype> functions are undefined for negative char values.
bool AllOf(const std::string& text, int (*accepts)(int), const char* extra) {
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return accepts(static_cast<unsigned char>(c)) || std::string_view(extra).find(c) != std::string_view::npos;
    });
}

// Requires a dot inside the text: "org.game" passes, while "game", ".game" and "game." are
// refused.
bool IsPackageId(const std::string& s) {
    return !s.empty() && s.find('.') != std::string::npos && s.front() != '.' && s.back() != '.' &&
           AllOf(s, std::isalnum, "._");
}
bool IsHost(const std::string& s) { return !s.empty() && s.front() != '.' && s.back() != '.' && AllOf(s, std::isalnum, ".-"); }
bool IsEmail(const std::string& s) {
    // Exactly one @ with text on both sides: "a@b" has at = 1 and 2 < 3, so it goes on to the host
    // check, while "a@" fails because 2 < 2 is false.
    const auto at = s.find('@');
    return at != std::string::npos && at > 0 && at + 1 < s.size() && s.find('@', at + 1) == std::string::npos &&
           IsHost(s.substr(at + 1)) && AllOf(s.substr(0, at), std::isalnum, "._+-");
}
bool IsWebPage(const std::string& s) {
    constexpr std::string_view scheme = "https://";
    if (s.rfind(scheme, 0) != 0) return false;
    const std::string rest = s.substr(scheme.size());
    // Without a slash, find gives npos and substr takes the whole rest as the host. A port is
    // refused, since IsHost does not accept a colon.
    const std::string host = rest.substr(0, rest.find('/'));
    return IsHost(host) && AllOf(rest, std::isgraph, "");
}
bool IsGameId(const std::string& s) { return s.size() == 7 && AllOf(s, std::isdigit, ""); }
bool IsLeaderboardId(const std::string& s) { return s.size() == 18 && AllOf(s, std::isalnum, "_-"); }

}  // namespace

std::optional<ServiceConfig> ServiceConfig::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the services configuration " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file adds nothing to the text, which Parse then refuses as not being a JSON object.
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<ServiceConfig> ServiceConfig::Parse(const std::string& text, const std::string& source,
                                                  std::string& error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = source + ": not a JSON object";
        return std::nullopt;
    }
    ServiceConfig config;
    std::string problem;
    // Captures by reference, so it reports whatever `problem` holds at the moment it is called.
    const auto fail = [&] {
        error = source + ": " + problem;
        return std::nullopt;
    };
    // The || chain stops at the first member that fails, so `problem` describes that one and is
    // not overwritten by later checks.
    if (!ReadString(root, "packageId", "packageId", config.packageId, "a package identifier such as org.example.game",
                    IsPackageId, problem) ||
        !ReadString(root, "supportEmail", "supportEmail", config.supportEmail, "an e-mail address", IsEmail, problem) ||
        !ReadString(root, "developerPage", "developerPage", config.developerPage, "an https:// web address", IsWebPage,
                    problem) ||
        !ReadString(root, "storeHost", "storeHost", config.storeHost, "a host name", IsHost, problem))
        return fail();
    const auto ads = root.find("ads");
    if (ads == root.end() || !ads->is_object()) {
        problem = "'ads' must be an object with gameId and testMode";
        return fail();
    }
    if (!ReadString(*ads, "gameId", "ads.gameId", config.adsGameId, "7 decimal digits", IsGameId, problem)) return fail();
    const auto test = ads->find("testMode");
    if (test == ads->end() || !test->is_boolean()) {
        problem = "'ads.testMode' must be true or false";
        return fail();
    }
    config.adsTestMode = test->get<bool>();
    const auto boards = root.find("leaderboards");
    if (boards == root.end() || !boards->is_object()) {
        problem = "'leaderboards' must be an object with the eight leaderboard identifiers";
        return fail();
    }
    // The required names come from the same table that describes the boards, so a board added
    // there becomes mandatory in the configuration.
    for (const GPGSIds::Board& board : GPGSIds::All()) {
        std::string id;
        if (!ReadString(*boards, board.name, std::string("leaderboards.") + board.name, id,
                        "an identifier of 18 letters and digits", IsLeaderboardId, problem))
            return fail();
        config.leaderboards[board.name] = id;
    }
    // By now the map holds exactly the names from the table, so an extra member, such as a
    // misspelt duplicate of a board, is reported instead of being ignored.
    for (const auto& [name, value] : boards->items()) {
        if (!config.leaderboards.contains(name)) {
            problem = "'leaderboards." + name + "' is not a leaderboard of the game";
            return fail();
        }
    }
    return config;
}

void ServiceConfig::Install(std::optional<ServiceConfig> config) {
    // Must precede Configure, because Current() reads the installed value. Installing nullopt
    // makes Current() return the empty configuration, which blanks the identifiers.
    InstalledConfig() = std::move(config);
    GPGSIds::Configure(Current());
}

// The reference points into the installed configuration, or to a lasting empty one when there is
// none. Do not keep it across a call to Install, which replaces or destroys what it refers to.
const ServiceConfig& ServiceConfig::Current() {
    static const ServiceConfig empty;
    return InstalledConfig() ? *InstalledConfig() : empty;
}
