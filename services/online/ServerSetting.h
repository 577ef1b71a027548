#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The leaderboard server a player chose, from "server.json" in the data
// directory: {"url": "https://scores.example.org"}. There is none by
// default, and the game then stays offline. A file that cannot be read or
// names no usable address is reported in the log and leaves the game
// offline.
struct ServerSetting {
    static constexpr const char* kFileName = "server.json";
    // Far more than an address needs.
    static constexpr std::size_t kMaxFileBytes = 64u << 10;

    // "http" or "https", host and port, e.g. "https://scores.example.org".
    std::string url;

    static std::optional<ServerSetting> Load(const std::filesystem::path& dataDirectory);
    // Whether `url` is http(s)://host[:port] with nothing after it, the port
    // from 1 to 65535.
    static bool IsUsableUrl(const std::string& url);
    // Whether the address keeps the player's token off the network in the
    // clear: https, or plain http to this computer (localhost, 127.x.x.x).
    static bool IsPrivateUrl(const std::string& url);
};
