#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include "server/RedisPool.h"
#include "server/Route.h"
#include "server/ServerMetrics.h"
#include "server/ServerOptions.h"
#include "server/VerifierPool.h"

namespace httplib {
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
// of the day replaces their earlier one. Posts are verified by the server's
// verifier pool and counted against the same limits as the boards' posts.
class DailyRoutes {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    using Clock = std::function<std::int64_t()>;

    DailyRoutes(RedisPool& store, VerifierPool& verifiers, ServerMetrics& metrics, const ServerOptions& options,
                Clock clock = {});
    ~DailyRoutes();
    DailyRoutes(const DailyRoutes&) = delete;
    DailyRoutes& operator=(const DailyRoutes&) = delete;

    // The routes above, for the server's table.
    std::vector<Route> Routes();

private:
    void Show(const httplib::Request& request, httplib::Response& response);
    void Post(const httplib::Request& request, httplib::Response& response);
    void ShowReplay(const httplib::Request& request, httplib::Response& response);
    std::int64_t ExpiresAt(std::int64_t day) const;
    // Answers 503 and counts a store error.
    void StoreFailed(httplib::Response& response, const std::string& error);

    RedisPool& store_;
    VerifierPool& verifiers_;
    ServerMetrics& metrics_;
    const ServerOptions& options_;
    Clock clock_;
    std::shared_ptr<const LevelBuilderNS::LevelBuilderData> levels_;
};
