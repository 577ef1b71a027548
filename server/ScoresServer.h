#pragma once
#include <memory>
#include <string>

#include "server/DailyRoutes.h"
#include "server/RedisPool.h"
#include "server/ScorePostVerifier.h"
#include "server/ServerOptions.h"

namespace httplib {
class Server;
class Request;
class Response;
}  // namespace httplib

// The leaderboard service over HTTP with JSON. It keeps nothing of its own
// between requests (players, boards and post counts live in the store), so
// any number of them can serve behind a load balancer.
//   POST /v1/players                    {"name"} -> {"token", "player", "name"}
//   POST /v1/boards/<board>/scores?length=N   body: the replay; "Authorization: Bearer <token>"
//        -> {"accepted": true, "rank", "best", "top": [...]} or {"accepted": false, "reason"}
//   GET  /v1/boards/<board>[?top=N]      -> {"top": [...], "rank"} (rank with a token)
//   GET  /v1/health
// Tokens are never logged; the log names players by their public id.
class ScoresServer {
public:
    explicit ScoresServer(ServerOptions options);
    ~ScoresServer();
    ScoresServer(const ScoresServer&) = delete;
    ScoresServer& operator=(const ScoresServer&) = delete;

    // Binds the listening socket; false with `error` set when it cannot.
    // Port 0 binds a free port (see Port()).
    bool Bind(std::string& error);
    int Port() const { return port_; }
    // Serves until Stop() (from another thread).
    void Serve();
    void Stop();

private:
    void Register(const httplib::Request& request, httplib::Response& response);
    void PostScore(const httplib::Request& request, httplib::Response& response);
    void ShowBoard(const httplib::Request& request, httplib::Response& response);
    void Health(httplib::Response& response);

    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    RedisPool store_;
    ScorePostVerifier verifier_;
    // The daily challenge's boards (their routes are listed there).
    std::unique_ptr<DailyRoutes> daily_;
    int port_ = 0;
};
