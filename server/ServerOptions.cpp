/*
 * Turns the command line into a ServerOptions value, starting from the defaults in the header and
 * overwriting them as options are met. Arguments are read in pairs, an option and its value, left
 * to right, so a repeated option keeps its last value, except that --redis collects addresses. The
 * helpers above Parse check numbers, addresses and the password file. The first bad pair ends
 * parsing with a message in `error` and no options, so a caller does not see a half-filled result.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {
// Accepts a whole decimal number in [min, max]. Requiring ptr == end rejects trailing text such as
// "10s", and an empty text fails as well. A number that parses but is out of range has already
// been stored in `out`, so a caller must not use `out` after false.
bool ParseInt(const std::string& text, int min, int max, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// "host:port" into its parts.
bool ParseAddress(const std::string& text, std::string& host, int& port) {
    // The last colon splits the text, so a host may contain colons itself: "::1:8780" gives host
    // "::1" and port 8780. A colon in first place would mean an empty host and is refused. Port 0
    // is refused by the range below.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    return ParseInt(text.substr(colon + 1), 1, 65535, port);
}

// The first line of a file, without its line end; false when it cannot be read.
bool ReadSecret(const std::string& path, std::string& secret) {
    std::ifstream in(path);
    if (!in || !std::getline(in, secret)) return false;
    // getline drops only the '\n', so a file with CRLF line ends would otherwise leave a '\r' in
    // the password. A first line that is empty after this counts as unreadable.
    if (!secret.empty() && secret.back() == '\r') secret.pop_back();
    return !secret.empty();
}
}  // namespace

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    // hardware_concurrency() may return 0 when the count is unknown; max keeps at least one
    // worker.
    options.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Read before the arguments, so --redis-password-file replaces the password from the
    // environment.
    if (const char* password = std::getenv("ZORBLY_REDIS_PASSWORD")) options.redisPassword = password;
    bool redisGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Nothing follows this argument, so it has no value. A lone --help lands here too and
        // gives an empty error instead of a complaint.
        if (i + 1 >= args.size()) {
            error = arg == "--help" ? "" : "option " + arg + " needs a value (see --help)";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        bool ok = true;
        int seconds = 0;
        if (arg == "--listen") {
            ok = ParseAddress(v, options.host, options.port);
        } else if (arg == "--redis") {
            if (!redisGiven) options.redis.clear();
            redisGiven = true;
            Address seed;
            ok = ParseAddress(v, seed.host, seed.port);
            options.redis.push_back(seed);
        } else if (arg == "--redis-password-file") {
            if (!ReadSecret(v, options.redisPassword)) {
                error = "cannot read a password from " + v;
                return std::nullopt;
            }
        } else if (arg == "--redis-db") {
            ok = ParseInt(v, 0, 1000000, options.redisDatabase);
        } else if (arg == "--level-data") {
            options.levelData = v;
        } else if (arg == "--workers") {
            ok = ParseInt(v, 1, 1024, options.workers);
        } else if (arg == "--verify-budget") {
            // Given in seconds but kept in milliseconds: "5" is stored as 5000.
            ok = ParseInt(v, 1, 600, seconds);
            options.verifyBudgetMs = seconds * 1000;
        } else if (arg == "--verify-queue") {
            ok = ParseInt(v, 1, 1000000, options.verifyQueue);
        } else if (arg == "--threads") {
            ok = ParseInt(v, 1, 4096, options.threads);
        } else if (arg == "--request-timeout") {
            ok = ParseInt(v, 1, 600, options.requestSeconds);
        } else if (arg == "--connections-per-address") {
            ok = ParseInt(v, 1, 1000000, options.connectionsPerAddress);
        } else if (arg == "--top") {
            ok = ParseInt(v, 1, 100, options.topCount);
        } else if (arg == "--daily-days") {
            ok = ParseInt(v, 1, 3650, options.dailyDays);
        } else if (arg == "--posts-per-minute") {
            ok = ParseInt(v, 1, 1000000, options.postsPerWindow);
        } else if (arg == "--address-posts-per-minute") {
            ok = ParseInt(v, 1, 1000000, options.addressPostsPerWindow);
        } else if (arg == "--sign-ups-per-minute") {
            ok = ParseInt(v, 1, 1000000, options.signUpsPerWindow);
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
        // One check for the branches that only set `ok`, so a new option needs just its range and
        // its field. The password file reports its own error because this message would not say
        // that reading failed.
        if (!ok) {
            error = "option " + arg + " does not take '" + v + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

// The defaults in this text are typed by hand and must be changed together with the initialisers
// in the header. The "per minute" wording likewise rests on windowSeconds being 60, which no
// option changes.
std::string ServerOptions::Usage() {
    return "Usage: zorbly-scores [options]\n"
           "  --listen HOST:PORT        where to serve HTTP (default 127.0.0.1:8780; put TLS in a proxy in front)\n"
           "  --redis HOST:PORT         the score store, a Redis server or a node of a Redis Cluster; give it\n"
           "                            again for more cluster seed nodes (default 127.0.0.1:6379)\n"
           "  --redis-password-file F   the store's password, the first line of F (or $ZORBLY_REDIS_PASSWORD)\n"
           "  --redis-db N              the database of a single Redis server (default 0)\n"
           "  --level-data FILE         the game's level data (default: the shipped file)\n"
           "  --workers N               verifier processes, one post each at a time (default: the cores)\n"
           "  --verify-budget S         seconds a post's verification may take (default 5)\n"
           "  --verify-queue N          posts that may wait for a verifier before more are turned away (256)\n"
           "  --threads N               request threads; an open connection holds one (default 128)\n"
           "  --request-timeout S       seconds a request may take to arrive (default 10)\n"
           "  --connections-per-address N  connections one client address may hold (default 64)\n"
           "  --top N                   entries answered with a board (default 10)\n"
           "  --posts-per-minute N      posts a player may make per minute (default 30)\n"
           "  --address-posts-per-minute N  posts one client address may make per minute (default 120)\n"
           "  --sign-ups-per-minute N   sign-ups one client address may make per minute (default 10)\n"
           "  --daily-days N            days a daily challenge's board is kept after its day (default 30)\n"
           "An admin command instead of serving:\n"
           "  zorbly-scores [--redis ...] remove-player PLAYER        every entry of a player, on every board\n"
           "  zorbly-scores [--redis ...] remove-entry BOARD PLAYER   one entry of a board\n";
}
