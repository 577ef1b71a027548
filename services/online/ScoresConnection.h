#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
        // The bytes of a replay asked for.
        std::string replay;
        std::vector<BoardAnswer> boards;
    };
    // Posts to a board named this way go to the daily challenge's board of
    // the day that follows ("daily/2027-01-04").
    static constexpr std::string_view kDailyPrefix = "daily/";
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
    // The daily challenge's board of `date` (YYYY-MM-DD): its top entries and the player's rank.
    Answer Daily(const std::string& token, const std::string& date);
    // The replay of the entry at `rank` (1 for the best) of the day's board.
    Answer DailyReplay(const std::string& date, int rank);
    // Cuts the call in flight short and refuses every later one; safe from
    // any thread, for a game that is quitting.
    void Stop();

private:
    // What the server sent back to one call.
    struct Reply {
        int status = 0;
        std::string body;
        std::string retryAfter;
    };

    // One call; `token` signs it when not empty. Without a reply (no
    // answer, too large an answer, a game quitting) it says why instead.
    std::optional<Answer> Exchange(const char* method, const std::string& path, const std::string& token,
                                   std::string body, const char* contentType, Reply& reply);
    // One call, its reply read as the API's JSON answer.
    Answer Send(const char* method, const std::string& path, const std::string& token, std::string body,
                const char* contentType);

    std::unique_ptr<httplib::Client> http_;
    std::atomic<bool> stopped_{false};
};
