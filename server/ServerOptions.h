#pragma once
#include <optional>
#include <string>
#include <vector>

// How `zorbly-scores` is started. It listens on loopback unless told
// otherwise: TLS belongs to a reverse proxy in front of it.
struct ServerOptions {
    struct Address {
        std::string host;
        int port = 0;
    };

    std::string host = "127.0.0.1";
    int port = 8780;
    // The score store: a Redis server, or seed nodes of a Redis Cluster
    // (tried in turn whenever a connection is opened).
    std::vector<Address> redis{{"127.0.0.1", 6379}};
    // Read from --redis-password-file or $ZORBLY_REDIS_PASSWORD; never logged.
    std::string redisPassword;
    int redisDatabase = 0;
    std::string levelData;
    // The program a verifier worker runs (the server's own); its workers.
    std::string workerProgram;
    int workers = 1;
    int verifyBudgetMs = 5000;
    int verifyQueue = 256;
    // Request threads: a kept-alive connection holds one while it is open.
    int threads = 128;
    // A request must arrive whole within this; one address may hold this many connections.
    int requestSeconds = 10;
    int connectionsPerAddress = 64;
    // Entries answered with a board.
    int topCount = 10;
    // Posts a token, posts an address and sign-ups an address may make per window.
    int postsPerWindow = 30;
    int addressPostsPerWindow = 120;
    int signUpsPerWindow = 10;
    int windowSeconds = 60;
    // Days a daily challenge's board is kept after its day.
    int dailyDays = 30;

    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
