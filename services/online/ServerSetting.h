#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The leaderboard server a player chose, from "server.json" in the data
// directory: {"url": "http://127.0.0.1:8780"}. There is none by default, and
// the game then stays offline. A file that cannot be read or names no usable
// address is reported in the log and leaves the game offline.
struct ServerSetting {
    static constexpr const char* kFileName = "server.json";

    // "http" or "https", host and port, e.g. "https://scores.example.org".
    std::string url;

    static std::optional<ServerSetting> Load(const std::filesystem::path& dataDirectory);
    // Whether `url` is http(s)://host[:port] with nothing after it.
    static bool IsUsableUrl(const std::string& url);
};
