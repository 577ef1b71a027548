#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

// Blocking calls to the leaderboard server, for the online scores' worker
// thread. Every call is bounded by short timeouts.
class ScoresConnection {
public:
    struct Entry {
        int rank = 0;
        std::string player;
        std::string name;
        std::int64_t length = 0;
    };
    // One board as the server shows it: its top entries and the player's rank (0: not on it).
    struct BoardAnswer {
        std::string board;
        std::vector<Entry> top;
        std::int64_t rank = 0;
    };
    enum class Outcome {
        Done,         // the server did what was asked
        Refused,      // the server refused it for good (the reason says why)
        UnknownToken, // the server does not know the player's token (its store was lost, say)
        Unreachable,  // no answer, or the server cannot serve now: try again later
    };
    struct Answer {
        Outcome outcome = Outcome::Unreachable;
        std::string reason;
        // The server asks to wait this long before the next try (0: no advice).
        int retryAfter = 0;
        std::string token;
        std::string player;
        std::int64_t rank = 0;
        std::vector<Entry> top;
        std::vector<BoardAnswer> boards;
    };
    // How long the boards may take to come: a player is waiting for them.
    static constexpr int kBoardsSeconds = 3;

    explicit ScoresConnection(const std::string& url);
    ~ScoresConnection();
    ScoresConnection(const ScoresConnection&) = delete;
    ScoresConnection& operator=(const ScoresConnection&) = delete;

    Answer SignUp(const std::string& name);
    Answer Post(const std::string& token, const std::string& board, std::int64_t length, const std::string& replay);
    Answer Board(const std::string& token, const std::string& board);
    // Every board at once, bounded by kBoardsSeconds.
    Answer Boards(const std::string& token);

private:
    std::unique_ptr<httplib::Client> http_;
};
