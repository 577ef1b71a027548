#pragma once
#include <map>
#include <optional>
#include <string>

// The values that identify the game at outside services, kept in one data
// file ("assets/services/services.json"):
//   packageId        the app's package identifier ("org.zorbly.snake")
//   supportEmail     where contact and feedback mail goes
//   developerPage    the developer's web page (an https address)
//   storeHost        the store's web host ("store.example.org")
//   ads.gameId       the game's identifier at the advertising service (7 digits)
//   ads.testMode     whether the advertising service serves test adverts
//   leaderboards     the eight GPGSIds constants' names, each with its
//                    18-character identifier
class ServiceConfig {
public:
    std::string packageId;
    std::string supportEmail;
    std::string developerPage;
    std::string storeHost;
    std::string adsGameId;
    bool adsTestMode = true;
    // By GPGSIds constant name.
    std::map<std::string, std::string> leaderboards;

    // Reads and checks a configuration file; nothing, with `error` naming
    // the file and the missing or malformed value, when it is not usable.
    static std::optional<ServiceConfig> LoadFile(const std::string& path, std::string& error);
    // The same from the file's text; `error` names `source` and the value.
    static std::optional<ServiceConfig> Parse(const std::string& text, const std::string& source, std::string& error);

    // The configuration of this run, installed by the app at start-up.
    static void Install(std::optional<ServiceConfig> config);
    // The installed configuration; an empty one (every value blank) before
    // installation, so callers never need to test for it.
    static const ServiceConfig& Current();
};
