#pragma once
#include <memory>
#include <string>
#include <vector>

#include "server/DailyRoutes.h"
#include "server/RedisPool.h"
#include "server/Route.h"
#include "server/ServerMetrics.h"
#include "server/ServerOptions.h"
#include "server/VerifierPool.h"

class SlowClientGuard;
namespace httplib {
class Server;
}

// The leaderboard service over HTTP with JSON. It keeps nothing of its own
// between requests (players, boards and post counts live in the store), so
// any number of them can serve behind a load balancer.
//   POST /v1/players                    {"name"} -> {"token", "player", "name"}
//   POST /v1/boards/<board>/scores?length=N   body: the replay; "Authorization: Bearer <token>"
//        -> {"accepted": true, "rank", "best", "top": [...]} or {"accepted": false, "reason"}
//   GET  /v1/boards/<board>[?top=N]      -> {"top": [...], "rank"} (rank with a token)
//   GET  /v1/boards                      -> {"boards": [{"board", "top", "rank"}, ...]}: all eight at once
//   GET  /v1/health, /v1/health/ready    200 when the store can serve, else 503
//   GET  /v1/health/live                 200 while the process serves at all
//   GET  /metrics                        the counters, in the Prometheus text format
// and the daily challenge's boards (DailyRoutes).
// Posts are verified in worker processes (VerifierPool); a request thread
// waiting for a verdict holds no store connection. Tokens are never logged;
// the log names players by their public id.
class ScoresServer {
public:
    explicit ScoresServer(ServerOptions options);
    ~ScoresServer();
    ScoresServer(const ScoresServer&) = delete;
    ScoresServer& operator=(const ScoresServer&) = delete;

    // Starts the verifiers and binds the listening socket; false with
    // `error` set when either cannot. Port 0 binds a free port (see Port()).
    bool Bind(std::string& error);
    int Port() const { return port_; }
    // Serves until Stop() (from another thread).
    void Serve();
    void Stop();

private:
    // Every route the server answers; a new one is one more entry.
    std::vector<Route> Routes();
    void Install(const Route& route);

    void Register(const httplib::Request& request, httplib::Response& response);
    void PostScore(const httplib::Request& request, httplib::Response& response);
    void ShowBoard(const httplib::Request& request, httplib::Response& response);
    void ShowBoards(const httplib::Request& request, httplib::Response& response);
    void Ready(httplib::Response& response);
    void ShowMetrics(httplib::Response& response);
    // The answer to an accepted post of `player`: the board's top and their rank.
    void Accepted(const std::string& board, const std::string& playerId, std::int64_t length,
                  httplib::Response& response);
    // Answers 503 and counts a store error.
    void StoreFailed(httplib::Response& response, const std::string& error);

    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<SlowClientGuard> guard_;
    RedisPool store_;
    VerifierPool verifiers_;
    ServerMetrics metrics_;
    DailyRoutes daily_;
    std::vector<Route> routes_;
    int port_ = 0;
};
