#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "game/daily/DailyRun.h"
#include "game/replay/Replay.h"
#include "services/GameServicesClient.h"
#include "services/online/OnlineScores.h"

class LocalGameServicesClient;

// The game services with a leaderboard server the player chose. The local
// client still keeps the profile, the sign-in prompt and the boards of this
// computer; on top of it:
// - the first sign-in registers the player at the server, and the token it
//   issues is kept in the profile;
// - every reported length also goes to the server with the replay of the game
//   that made it (offered by the replay recorder), through the outbox, so
//   posts made offline go out later, in order;
// - the leaderboard display shows the server's top entries and the player's
//   rank, or, when the server cannot be reached, this computer's boards,
//   saying so in its heading.
// Network calls run on the online scores' worker; Pump() (once a frame)
// brings their answers to the main thread.
class OnlineGameServicesClient final : public GameServicesClient,
                                       public std::enable_shared_from_this<OnlineGameServicesClient> {
public:
    static constexpr const char* kOnlineHeading = "Online leaderboards";
    static constexpr const char* kOfflineHeading = "On this computer (offline)";

    // The client for the server at `server`, keeping its outbox in `dataDirectory`.
    static std::shared_ptr<OnlineGameServicesClient> Create(std::shared_ptr<LocalGameServicesClient> local,
                                                            std::string server,
                                                            const std::filesystem::path& dataDirectory);
    OnlineGameServicesClient(std::shared_ptr<LocalGameServicesClient> local, std::string server,
                             const std::filesystem::path& dataDirectory);

    void Initialize(const GameServicesConfiguration& configuration) override;
    void SetDebugLogging(bool enabled) override;
    void Authenticate(SignInInteractivity mode, SignInCompletion completion) override;
    void SignOut() override;
    bool IsAuthenticated() const override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ReportCompletion completion) override;
    void ShowLeaderboardUI() override;

    // A finished game, kept for the report of its length that follows it.
    // A game of the daily challenge (`dailyDate` its day, YYYY-MM-DD) also
    // goes to that day's board at once, through the outbox, when the player
    // is signed in: it counts for the day it was played on, whenever it goes out.
    void OfferReplay(const Replay& replay, const std::string& dailyDate = {});
    // The best runs of the day's board of `date` (at most kWatchedRuns), best
    // first; none with the problem when the server cannot give them. A run
    // whose replay does not decode is left out.
    static constexpr int kWatchedRuns = 3;
    void FetchDailyRuns(const std::string& date,
                        std::function<void(std::vector<DailyRun> runs, const std::string& problem)> done);
    void Pump() { scores_.Pump(); }
    OnlineScores& Scores() { return scores_; }
    // The heading of the last leaderboard display opened (empty before the first).
    const std::string& LastHeading() const { return lastHeading_; }

private:
    // A token the server does not know is forgotten and the player signed up again.
    void ListenForRefusedTokens();
    void SignUpOnce();

    std::shared_ptr<LocalGameServicesClient> local_;
    std::string server_;
    OnlineScores scores_;
    std::deque<Replay> replays_;
    bool signingUp_ = false;
    bool showsUi_ = true;
    std::string lastHeading_;
};
