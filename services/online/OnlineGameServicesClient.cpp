#include "services/online/OnlineGameServicesClient.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/replay/ReplayCodec.h"
#include "services/GPGSIds.h"
#include "services/local/LeaderboardOverlay.h"
#include "services/local/LocalGameServicesClient.h"

namespace {
// Finished games kept for their reports; a report follows its game at once.
constexpr std::size_t kKeptReplays = 4;

std::string BoardName(Levels area, LevelDifficulty difficulty) { return ToString(area) + "." + ToString(difficulty); }
}  // namespace

OnlineGameServicesClient::OnlineGameServicesClient(std::shared_ptr<LocalGameServicesClient> local, std::string server,
                                                   const std::filesystem::path& dataDirectory)
    : local_(std::move(local)), server_(std::move(server)), scores_(server_, dataDirectory / "outbox") {
    scores_.SetToken(local_->Profile().OnlineToken(server_));
}

std::shared_ptr<OnlineGameServicesClient> OnlineGameServicesClient::Create(std::shared_ptr<LocalGameServicesClient> local,
                                                                          std::string server,
                                                                          const std::filesystem::path& dataDirectory) {
    auto client = std::make_shared<OnlineGameServicesClient>(std::move(local), std::move(server), dataDirectory);
    client->ListenForRefusedTokens();
    return client;
}

void OnlineGameServicesClient::ListenForRefusedTokens() {
    std::weak_ptr<OnlineGameServicesClient> self = weak_from_this();
    scores_.SetTokenRefused([self] {
        auto client = self.lock();
        if (!client) return;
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
        if (auto client = self.lock(); client && status == SignInStatus::Success) client->SignUpOnce();
        if (completion) completion(status);
    });
}

void OnlineGameServicesClient::SignUpOnce() {
    if (signingUp_ || !local_->Profile().OnlineToken(server_).empty()) return;
    signingUp_ = true;
    std::weak_ptr<OnlineGameServicesClient> self = weak_from_this();
    scores_.SignUp(local_->Profile().Name(), [self](const std::string& token, const std::string& player,
                                                    const std::string& problem) {
        auto client = self.lock();
        if (!client) return;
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
                               std::string trouble = online ? problem : problem.empty() ? "no answer" : problem;
                               for (std::size_t i = 0; online && i < replays.size(); ++i) {
                                   DailyRun run{board.top[i].name, board.top[i].length, board.top[i].rank, {}};
                                   std::string error;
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
    local_->ReportScore(score, leaderboardId, std::move(completion));
    if (!IsAuthenticated()) return;
    for (const GPGSIds::Board& board : GPGSIds::All()) {
        if (*board.id != leaderboardId || board.id->empty()) continue;
        for (auto replay = replays_.rbegin(); replay != replays_.rend(); ++replay) {
            if (replay->area != board.area || replay->difficulty != board.difficulty || replay->result.length != score)
                continue;
            scores_.Post(BoardName(board.area, board.difficulty), score, ReplayCodec::Encode(*replay));
            replays_.erase(std::next(replay).base());
            SignUpOnce();
            return;
        }
        engine::Log::Info("[OnlineScores] no replay of a game of length " + std::to_string(score) + " on " +
                          BoardName(board.area, board.difficulty) + "; kept on this computer only");
        return;
    }
}

void OnlineGameServicesClient::ShowLeaderboardUI() {
    if (!showsUi_) return;
    // Asks for the eight boards, then opens the display once all have answered.
    struct Gathering {
        std::array<LeaderboardOverlay::BoardView, 8> boards;
        int answered = 0;
        bool online = true;
    };
    auto gathering = std::make_shared<Gathering>();
    std::weak_ptr<OnlineGameServicesClient> self = weak_from_this();
    const auto& all = GPGSIds::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        scores_.FetchBoard(BoardName(all[i].area, all[i].difficulty),
                           [self, gathering, i](bool online, const std::string&, const OnlineScores::Board& board) {
                               gathering->online = gathering->online && online;
                               LeaderboardOverlay::BoardView& view = gathering->boards[i];
                               for (const OnlineScores::Entry& entry : board.top) view.top.push_back({entry.name, entry.length});
                               view.own = board.rank > 0 ? "Your rank: " + std::to_string(board.rank) : "You are not on this board yet";
                               if (++gathering->answered < 8) return;
                               auto client = self.lock();
                               engine::Engine* engine = engine::Engine::Current();
                               if (!client || !engine) return;
                               const LocalGameServicesClient& local = *client->local_;
                               const std::string player = local.IsAuthenticated() ? local.Profile().Name() : "";
                               client->lastHeading_ = gathering->online ? kOnlineHeading : kOfflineHeading;
                               LeaderboardOverlay::Open(*engine,
                                                        gathering->online ? gathering->boards
                                                                          : LeaderboardOverlay::LocalBoards(local.Leaderboards(), player),
                                                        client->lastHeading_);
                           });
    }
}
