/*
 * Adds a score server to the local game services: sign-ins and score reports go to the local
 * client first, then to the server for a signed-in player. OfferReplay queues a finished game's
 * replay until ReportScore finds it and posts it. The leaderboard display opens empty and is
 * filled by ShowBoards, called by the server's answer or by Pump when the wait runs out. Callbacks
 * from the worker hold a weak pointer to the client, so one that comes after its end does nothing.
 */
#include "services/online/OnlineGameServicesClient.h"

#include <array>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/replay/ReplayCodec.h"
#include "services/GPGSIds.h"
#include "services/local/LeaderboardOverlay.h"
#include "services/local/LocalGameServicesClient.h"
#include "services/local/OverlayWidgets.h"

namespace {
// Finished games kept for their reports; a report follows its game at once.
constexpr std::size_t kKeptReplays = 4;
// Refused posts the display tells at once; older ones are in the log.
constexpr std::size_t kToldRefusals = 2;

std::string BoardName(Levels area, LevelDifficulty difficulty) { return ToString(area) + "." + ToString(difficulty); }
}  // namespace

OnlineGameServicesClient::OnlineGameServicesClient(std::shared_ptr<LocalGameServicesClient> local, std::string server,
                                                   const std::filesystem::path& dataDirectory)
    : local_(std::move(local)), server_(std::move(server)), scores_(server_, dataDirectory / "outbox") {
    // A token kept from an earlier sign-up lets posts left in the outbox go out without a new one;
    // an empty token holds them back.
    scores_.SetToken(local_->Profile().OnlineToken(server_));
}

std::shared_ptr<OnlineGameServicesClient> OnlineGameServicesClient::Create(std::shared_ptr<LocalGameServicesClient> local,
                                                                          std::string server,
                                                                          const std::filesystem::path& dataDirectory) {
    auto client = std::make_shared<OnlineGameServicesClient>(std::move(local), std::move(server), dataDirectory);
    // Done after construction because weak_from_this gives an empty pointer until a shared_ptr
    // owns the object; set up in the constructor, the handlers would do nothing.
    client->ListenForRefusedTokens();
    return client;
}

void OnlineGameServicesClient::ListenForRefusedTokens() {
    std::weak_ptr<OnlineGameServicesClient> self = weak_from_this();
    scores_.SetPostRefused([self](const std::string& board, std::int64_t length, const std::string& reason) {
        if (auto client = self.lock()) client->OnPostRefused(board, length, reason);
    });
    scores_.SetTokenRefused([self] {
        auto client = self.lock();
        if (!client) return;
        // The stored token is cleared first because SignUpOnce returns at once while the profile
        // holds one. A signed-out player is signed up again after the next successful sign-in.
        client->local_->Profile().SetOnlineToken(client->server_, "");
        if (client->IsAuthenticated()) client->SignUpOnce();
    });
}

void OnlineGameServicesClient::Initialize(const GameServicesConfiguration& configuration) {
    showsUi_ = configuration.showsUi;
    local_->Initialize(configuration);
}

void OnlineGameServicesClient::SetDebugLogging(bool enabled) { local_->SetDebugLogging(enabled); }
void OnlineGameServicesClient::SignOut() { local_->SignOut(); }
bool OnlineGameServicesClient::IsAuthenticated() const { return local_->IsAuthenticated(); }

void OnlineGameServicesClient::Authenticate(SignInInteractivity mode, SignInCompletion completion) {
    std::weak_ptr<OnlineGameServicesClient> self = weak_from_this();
    local_->Authenticate(mode, [self, completion = std::move(completion)](SignInStatus status) {
        // The sign-up starts before the completion runs, and the completion gets the local status
        // even when this client is gone. Whether the server accepts the player does not change
        // that status.
        if (auto client = self.lock(); client && status == SignInStatus::Success) client->SignUpOnce();
        if (completion) completion(status);
    });
}

void OnlineGameServicesClient::SignUpOnce() {
    // Can be called after any post or sign-in, as it does nothing while a request runs or a token
    // is kept.
    if (signingUp_ || !local_->Profile().OnlineToken(server_).empty()) return;
    signingUp_ = true;
    std::weak_ptr<OnlineGameServicesClient> self = weak_from_this();
    scores_.SignUp(local_->Profile().Name(), [self](const std::string& token, const std::string& player,
                                                    const std::string& problem) {
        auto client = self.lock();
        if (!client) return;
        // Cleared on failure as well, so the next call can try again.
        client->signingUp_ = false;
        if (token.empty()) {
            engine::Log::Warning("[OnlineScores] cannot sign up at " + client->server_ + ": " + problem +
                                 "; posts wait until the next sign-in");
            return;
        }
        client->local_->Profile().SetOnlineToken(client->server_, token);
        client->scores_.SetToken(token);
        engine::Log::Info("[OnlineScores] signed up at " + client->server_ + " as player " + player);
    });
}

void OnlineGameServicesClient::OfferReplay(const Replay& replay, const std::string& dailyDate) {
    if (!dailyDate.empty() && IsAuthenticated()) {
        // Posted before the sign-up check: the post waits in the outbox until there is a token.
        // The replay is also queued below, so a daily game can still serve a later ReportScore.
        scores_.Post(std::string(ScoresConnection::kDailyPrefix) + dailyDate, replay.result.length,
                     ReplayCodec::Encode(replay));
        SignUpOnce();
    }
    replays_.push_back(replay);
    if (replays_.size() > kKeptReplays) replays_.pop_front();
}

void OnlineGameServicesClient::FetchDailyRuns(
    const std::string& date, std::function<void(std::vector<DailyRun> runs, const std::string& problem)> done) {
    scores_.FetchDailyRuns(date, kWatchedRuns,
                           [date, done](bool online, const std::string& problem, const OnlineScores::Board& board,
                                        const std::vector<std::string>& replays) {
                               std::vector<DailyRun> runs;
                               // Online, a problem can come together with runs, for example when
                               // one replay of three could not be fetched. Offline, an empty
                               // problem becomes "no answer", so the caller can tell a failure
                               // from a day without runs.
                               std::string trouble = online ? problem : problem.empty() ? "no answer" : problem;
                               for (std::size_t i = 0; online && i < replays.size(); ++i) {
                                   DailyRun run{board.top[i].name, board.top[i].length, board.top[i].rank, {}};
                                   std::string error;
                                   // A skipped run leaves a gap in the ranks: if rank 2 does not
                                   // decode, the caller gets ranks 1 and 3.
                                   if (ReplayCodec::Decode(replays[i], run.replay, error)) {
                                       runs.push_back(std::move(run));
                                   } else {
                                       engine::Log::Warning("[OnlineScores] the replay of rank " +
                                                            std::to_string(run.rank) + " of " + date +
                                                            " is refused: " + error);
                                   }
                               }
                               if (done) done(std::move(runs), trouble);
                           });
}

void OnlineGameServicesClient::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                           ReportCompletion completion) {
    // The completion goes to the local client, so it tells nothing about the online post.
    local_->ReportScore(score, leaderboardId, std::move(completion));
    if (!IsAuthenticated()) return;
    for (const GPGSIds::Board& board : GPGSIds::All()) {
        // Without the empty check, an empty leaderboardId would match a board that has no id.
        if (*board.id != leaderboardId || board.id->empty()) continue;
        // Newest first, so of two games with the same board and length the later one is sent.
        for (auto replay = replays_.rbegin(); replay != replays_.rend(); ++replay) {
            if (replay->area != board.area || replay->difficulty != board.difficulty || replay->result.length != score)
                continue;
            scores_.Post(BoardName(board.area, board.difficulty), score, ReplayCodec::Encode(*replay));
            // A reverse iterator's base() is one element further on, hence next(): for the last of
            // three replays, base() is end() and next().base() is index 2. Erasing the replay
            // keeps a repeated report from posting the same game twice.
            replays_.erase(std::next(replay).base());
            SignUpOnce();
            return;
        }
        engine::Log::Info("[OnlineScores] no replay of a game of length " + std::to_string(score) + " on " +
                          BoardName(board.area, board.difficulty) + "; kept on this computer only");
        return;
    }
}

void OnlineGameServicesClient::Pump() {
    // Answers run before the time check, so one that has arrived by this frame wins over giving
    // up.
    scores_.Pump();
    const engine::Engine* engine = engine::Engine::Current();
    if (waitingForBoards_ && engine && engine->GetTime().unscaledTime >= giveUpAt_) {
        // Makes the open request's number stale, so its late answer is dropped.
        ++boardsAsked_;
        char notice[96];
        std::snprintf(notice, sizeof notice, "The leaderboard server did not answer within %.0f s.", kBoardsWaitSeconds);
        ShowBoards(false, notice, {});
    }
}

void OnlineGameServicesClient::OnPostRefused(const std::string& board, std::int64_t length, const std::string& reason) {
    std::string game = board;
    for (const GPGSIds::Board& known : GPGSIds::All())
        if (BoardName(known.area, known.difficulty) == board)
            game = ToString(known.area) + " - " + DifficultyLabel(known.difficulty);
    refusals_.push_back("Not accepted: your game of length " + std::to_string(length) + " on " + game + ": " + reason);
    if (refusals_.size() > kToldRefusals) refusals_.pop_front();
}

std::string OnlineGameServicesClient::Notice(const std::string& first) {
    std::string notice = first;
    for (const std::string& refusal : refusals_) notice += (notice.empty() ? "" : "\n") + refusal;
    refusals_.clear();
    return notice;
}

void OnlineGameServicesClient::ShowLeaderboardUI() {
    if (!showsUi_) return;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    // Opens at once; the boards follow in one request, or this computer's after the wait.
    shown_ = LeaderboardOverlay::OpenLoading(*engine, kOnlineHeading, "").RefAs<LeaderboardOverlay>();
    waitingForBoards_ = true;
    giveUpAt_ = engine->GetTime().unscaledTime + kBoardsWaitSeconds;
    // The number ties the answer to this opening. If this is request 1 and the wait runs out, the
    // count becomes 2 and the answer carrying 1 is ignored; opening the display again has the same
    // effect.
    const std::uint64_t asked = ++boardsAsked_;
    std::weak_ptr<OnlineGameServicesClient> self = weak_from_this();
    scores_.FetchBoards([self, asked](bool online, const std::string& problem, const std::vector<OnlineScores::Board>& boards) {
        auto client = self.lock();
        if (!client || asked != client->boardsAsked_) return;
        client->ShowBoards(online, online ? "" : "Offline: " + problem + ".", boards);
    });
}

void OnlineGameServicesClient::ShowBoards(bool online, const std::string& notice,
                                          const std::vector<OnlineScores::Board>& boards) {
    // Cleared even when the display is gone, or Pump would give up on it again in each later
    // frame.
    waitingForBoards_ = false;
    lastHeading_ = online ? kOnlineHeading : kOfflineHeading;
    LeaderboardOverlay* overlay = shown_.Get();
    // With no display to tell them in, the refusals stay queued for the next one.
    if (!overlay) return;
    const LocalGameServicesClient& local = *local_;
    std::array<LeaderboardOverlay::BoardView, 8> views;
    if (online) {
        const auto& all = GPGSIds::All();
        for (std::size_t i = 0; i < all.size(); ++i) {
            LeaderboardOverlay::BoardView& view = views[i];
            // Stays when the server sends no such board, or a rank of 0 for it.
            view.own = "You are not on this board yet";
            for (const OnlineScores::Board& board : boards) {
                if (board.board != BoardName(all[i].area, all[i].difficulty)) continue;
                for (const OnlineScores::Entry& entry : board.top) view.top.push_back({entry.name, entry.length});
                if (board.rank > 0) view.own = "Your rank: " + std::to_string(board.rank);
            }
        }
    } else {
        views = LeaderboardOverlay::LocalBoards(local.Leaderboards(), local.IsAuthenticated() ? local.Profile().Name() : "");
    }
    overlay->Show(views, lastHeading_, Notice(notice));
}
