#pragma once
#include <optional>
#include <string>
#include <vector>

// How `zorbly-scores` is started. It listens on loopback unless told
// otherwise: TLS belongs to a reverse proxy in front of it.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8780;
    std::string redisHost = "127.0.0.1";
    int redisPort = 6379;
    std::string levelData;
    int threads = 8;
    // Entries answered with a board.
    int topCount = 10;
    // Posts a token may make per window.
    int postsPerWindow = 30;
    int windowSeconds = 60;
    // Days a daily challenge's board is kept after its day.
    int dailyDays = 30;

    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
