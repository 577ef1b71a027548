#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "game/daily/DailyRun.h"
#include "engine/base/Ref.h"
#include "game/replay/Replay.h"
#include "services/GameServicesClient.h"
#include "services/online/OnlineScores.h"

class LeaderboardOverlay;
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
//   saying so in its heading. It opens at once, saying that the boards are
//   loading, asks for all of them in one request, and gives up on the
//   server after kBoardsWaitSeconds;
// - posts the server refused are told in the display's notice line, which
//   game and why, the next time it opens.
// Network calls run on the online scores' worker; Pump() (once a frame)
// brings their answers to the main thread.
class OnlineGameServicesClient final : public GameServicesClient,
                                       public std::enable_shared_from_this<OnlineGameServicesClient> {
public:
    static constexpr const char* kOnlineHeading = "Online leaderboards";
    static constexpr const char* kOfflineHeading = "On this computer (offline)";
    static constexpr double kBoardsWaitSeconds = 4.0;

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
    // Runs the answers that came and gives up on boards that did not come in time.
    void Pump();
    OnlineScores& Scores() { return scores_; }
    // The heading of the last leaderboard display filled (empty before the first).
    const std::string& LastHeading() const { return lastHeading_; }
    // Whether a display waits for the server's boards.
    bool WaitingForBoards() const { return waitingForBoards_; }

private:
    // A token the server does not know is forgotten and the player signed up again.
    void ListenForRefusedTokens();
    void SignUpOnce();
    void OnPostRefused(const std::string& board, std::int64_t length, const std::string& reason);
    // Fills the display that waits: the server's boards when `online`, else this computer's.
    void ShowBoards(bool online, const std::string& notice, const std::vector<OnlineScores::Board>& boards);
    // What the notice line tells besides `first`: the refused posts not told yet.
    std::string Notice(const std::string& first);

    std::shared_ptr<LocalGameServicesClient> local_;
    std::string server_;
    OnlineScores scores_;
    std::deque<Replay> replays_;
    bool signingUp_ = false;
    bool showsUi_ = true;
    std::string lastHeading_;
    // The display waiting for boards, which request it waits for, and until when.
    engine::Ref<LeaderboardOverlay> shown_;
    std::uint64_t boardsAsked_ = 0;
    bool waitingForBoards_ = false;
    double giveUpAt_ = 0.0;
    std::deque<std::string> refusals_;
};
