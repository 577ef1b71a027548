#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/RedisPool.h"
#include "server/ScorePostVerifier.h"
#include "server/ServerOptions.h"

namespace httplib {
class Server;
class Request;
class Response;
}  // namespace httplib
namespace LevelBuilderNS {
struct LevelBuilderData;
}

// The daily challenge's boards over HTTP, one board a day (dates as YYYY-MM-DD, UTC):
//   GET  /v1/daily/<date>[?top=N]       -> {"date", "game": {...}, "top": [...], "rank"} (rank with a token)
//   POST /v1/daily/<date>/scores?length=N   body: the replay; "Authorization: Bearer <token>"
//        -> {"accepted": true, "rank", "best", "top": [...]} or {"accepted": false, "reason"}
//   GET  /v1/daily/<date>/replays/<rank>  -> the replay of that entry (application/octet-stream)
// The day's game is worked out here from the server's own level data; a post
// is refused unless its replay is of that game and plays out as posted, and
// unless its day is within a day of the server's date. A player's longer run
// of the day replaces their earlier one.
class DailyRoutes {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    using Clock = std::function<std::int64_t()>;

    DailyRoutes(httplib::Server& http, RedisPool& store, ScorePostVerifier& verifier, const ServerOptions& options,
                Clock clock = {});
    ~DailyRoutes();
    DailyRoutes(const DailyRoutes&) = delete;
    DailyRoutes& operator=(const DailyRoutes&) = delete;

private:
    void Show(const httplib::Request& request, httplib::Response& response);
    void Post(const httplib::Request& request, httplib::Response& response);
    void ShowReplay(const httplib::Request& request, httplib::Response& response);
    std::int64_t ExpiresAt(std::int64_t day) const;

    RedisPool& store_;
    ScorePostVerifier& verifier_;
    const ServerOptions& options_;
    Clock clock_;
    std::shared_ptr<const LevelBuilderNS::LevelBuilderData> levels_;
};
