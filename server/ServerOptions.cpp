#include "server/ServerOptions.h"

#include <charconv>

namespace {
bool ParseInt(const std::string& text, int min, int max, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// "host:port" into its parts.
bool ParseAddress(const std::string& text, std::string& host, int& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    return ParseInt(text.substr(colon + 1), 1, 65535, port);
}
}  // namespace

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (i + 1 >= args.size()) {
            error = arg == "--help" ? "" : "option " + arg + " needs a value (see --help)";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        bool ok = true;
        if (arg == "--listen")
            ok = ParseAddress(v, options.host, options.port);
        else if (arg == "--redis")
            ok = ParseAddress(v, options.redisHost, options.redisPort);
        else if (arg == "--level-data")
            options.levelData = v;
        else if (arg == "--threads")
            ok = ParseInt(v, 1, 256, options.threads);
        else if (arg == "--top")
            ok = ParseInt(v, 1, 100, options.topCount);
        else if (arg == "--daily-days")
            ok = ParseInt(v, 1, 3650, options.dailyDays);
        else if (arg == "--posts-per-minute")
            ok = ParseInt(v, 1, 100000, options.postsPerWindow);
        else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
        if (!ok) {
            error = "option " + arg + " does not take '" + v + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

std::string ServerOptions::Usage() {
    return "Usage: zorbly-scores [options]\n"
           "  --listen HOST:PORT        where to serve HTTP (default 127.0.0.1:8780; put TLS in a proxy in front)\n"
           "  --redis HOST:PORT         the score store, a Redis server or any node of a Redis Cluster\n"
           "                            (default 127.0.0.1:6379)\n"
           "  --level-data FILE         the game's level data (default: the shipped file)\n"
           "  --threads N               request threads (default 8)\n"
           "  --top N                   entries answered with a board (default 10)\n"
           "  --posts-per-minute N      posts a player may make per minute (default 30)\n"
           "  --daily-days N            days a daily challenge's board is kept after its day (default 30)\n";
}
