/*
 * Answers sign-in, score reports and leaderboard display from a local profile and a local score
 * store. Initialize must come before Authenticate, which otherwise reports DeveloperError;
 * authenticated_ then decides whether ReportScore reaches the store and whether the leaderboards
 * open with a player's name. Results do not run inside the asking call: they are queued through
 * NextFrameCalls, so a caller can finish its own work before its callback runs.
 */
#include "services/local/LocalGameServicesClient.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "services/GPGSIds.h"
#include "services/local/LeaderboardOverlay.h"
#include "services/local/NextFrameCalls.h"
#include "services/local/OverlayWidgets.h"
#include "services/local/SignInPromptOverlay.h"

namespace {

// An empty identifier is turned away before the search, so it cannot match a board whose own
// identifier is empty. The result points into the table from GPGSIds::All(), so the caller does
// not own it.
const GPGSIds::Board* GameBoard(const std::string& id) {
    if (id.empty()) return nullptr;
    for (const GPGSIds::Board& board : GPGSIds::All())
        if (*board.id == id) return &board;
    return nullptr;
}

// A board as a player names it: "Village, Very hard".
std::string BoardLabel(const GPGSIds::Board& board) {
    return ToString(board.area) + ", " + DifficultyLabel(board.difficulty);
}

}  // namespace

LocalGameServicesClient::LocalGameServicesClient(const std::filesystem::path& dataDirectory, std::string defaultName)
    : profile_(dataDirectory, std::move(defaultName)),
      leaderboards_(dataDirectory),
      self_(std::make_shared<LocalGameServicesClient*>(this)) {}

void LocalGameServicesClient::Initialize(const GameServicesConfiguration& configuration) {
    initialized_ = true;
    showsUi_ = configuration.showsUi;
    Debug("initialised for " + profile_.Name());
}

void LocalGameServicesClient::Debug(const std::string& text) const {
    if (debugLogging_) engine::Log::Info("[LocalGameServices] " + text);
}

// A null completion is allowed and posts nothing.
void LocalGameServicesClient::Complete(SignInCompletion completion, SignInStatus status) {
    if (!completion) return;
    NextFrameCalls::Post([completion = std::move(completion), status] { completion(status); });
}

void LocalGameServicesClient::Authenticate(SignInInteractivity mode, SignInCompletion completion) {
    if (!initialized_) return Complete(std::move(completion), SignInStatus::DeveloperError);
    if (prompting_) return Complete(std::move(completion), SignInStatus::AlreadyInProgress);
    // This comes before any look at the mode or the UI setting, so a remembered player gets in
    // even when showsUi_ is false.
    if (profile_.SignedIn()) {
        authenticated_ = true;
        Debug("signed in again as " + profile_.Name());
        return Complete(std::move(completion), SignInStatus::Success);
    }
    engine::Engine* engine = engine::Engine::Current();
    // Prompt-once asks a player once ever; a run that keeps nothing could not
    // remember the answer, so it asks only when the player presses sign in.
    const bool mayPrompt = mode == SignInInteractivity::CanPromptAlways ||
                           (profile_.Kept() && !profile_.PromptAnswered());
    if (!mayPrompt || !showsUi_ || !engine) {
        Debug("sign-in needs the prompt, which this mode does not show now");
        return Complete(std::move(completion), SignInStatus::UiSignInRequired);
    }
    prompting_ = true;
    // The prompt's answer may come after this client is gone. Destroying the client releases
    // self_, lock() then fails, and the answer is dropped without touching freed memory; the
    // completion is not called in that case.
    std::weak_ptr<LocalGameServicesClient*> self = self_;
    SignInPromptOverlay::Open(*engine, profile_.Name(), [self, completion = std::move(completion)](bool signIn) {
        const auto client = self.lock();
        if (!client) return;
        LocalGameServicesClient& me = **client;
        // Cleared before the completion is queued, so a completion that calls Authenticate again
        // is not told AlreadyInProgress.
        me.prompting_ = false;
        me.profile_.SetPromptAnswered();
        me.profile_.SetSignedIn(signIn);
        me.authenticated_ = signIn;
        me.Debug(signIn ? "signed in as " + me.profile_.Name() : "sign-in turned down");
        Complete(completion, signIn ? SignInStatus::Success : SignInStatus::Canceled);
    });
}

void LocalGameServicesClient::SignOut() {
    authenticated_ = false;
    profile_.SetSignedIn(false);
    Debug("signed out");
}

void LocalGameServicesClient::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                          ReportCompletion completion) {
    // The boards hold the snake's length at the end of a game.
    bool accepted = false;
    const GPGSIds::Board* board = GameBoard(leaderboardId);
    const std::string length = "length " + std::to_string(score);
    if (!board) {
        Debug(length + " not kept: no leaderboard of the game has that identifier");
    } else if (!IsAuthenticated()) {
        Debug(length + " on " + BoardLabel(*board) + " not kept: not signed in");
    } else {
        // A known board and a signed-in player are enough for acceptance; Submit's result only
        // picks the log text. With a best of 40, a report of 35 completes with true and logs "not
        // a new best".
        accepted = true;
        const bool best = leaderboards_.Submit(leaderboardId, profile_.Name(), score);
        Debug(length + " on " + BoardLabel(*board) + (best ? ": a new best" : ": not a new best"));
    }
    if (completion) NextFrameCalls::Post([completion = std::move(completion), accepted] { completion(accepted); });
}

void LocalGameServicesClient::ShowLeaderboardUI() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !showsUi_) return;
    LeaderboardOverlay::Open(*engine, leaderboards_, IsAuthenticated() ? profile_.Name() : std::string());
}
