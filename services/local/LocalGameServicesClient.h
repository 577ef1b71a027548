#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "services/GameServicesClient.h"
#include "services/local/LocalLeaderboardStore.h"
#include "services/local/PlayerProfile.h"

// The desktop's game services, all on this computer: the player's profile
// and the eight leaderboards live in the data directory; sign-in asks with
// an overlay of its own, and the leaderboards are shown in another.
//
// Sign-in: a player who was signed in when an earlier run ended is signed
// in again without a prompt. Otherwise prompt-always mode shows the prompt, and
// prompt-once mode shows it only until the player has answered it once (in
// any run), and never in a run that keeps nothing (no data directory: the
// answer could not be remembered); otherwise it fails with UiSignInRequired. Every answer comes in
// a later frame: Success, Canceled (Not now), AlreadyInProgress (a prompt is
// already up), DeveloperError (not initialised).
//
// Scores: a report while signed out, or to a board that is not one of the
// game's, is refused (false); a score that is not higher than the player's
// best is accepted and changes nothing.
class LocalGameServicesClient final : public GameServicesClient {
public:
    explicit LocalGameServicesClient(const std::filesystem::path& dataDirectory,
                                     std::string defaultName = PlayerProfile::LoginName());

    void Initialize(const GameServicesConfiguration& configuration) override;
    void SetDebugLogging(bool enabled) override { debugLogging_ = enabled; }
    void Authenticate(SignInInteractivity mode, SignInCompletion completion) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ReportCompletion completion) override;
    void ShowLeaderboardUI() override;

    const LocalLeaderboardStore& Leaderboards() const { return leaderboards_; }
    const PlayerProfile& Profile() const { return profile_; }
    PlayerProfile& Profile() { return profile_; }

private:
    void Debug(const std::string& text) const;
    static void Complete(SignInCompletion completion, SignInStatus status);

    PlayerProfile profile_;
    LocalLeaderboardStore leaderboards_;
    bool initialized_ = false;
    bool showsUi_ = true;
    bool debugLogging_ = false;
    bool prompting_ = false;
    // Signed in during this run (the profile remembers it across runs).
    bool authenticated_ = false;
    // Lets the prompt's answer find the client, or see that it is gone.
    std::shared_ptr<LocalGameServicesClient*> self_;
};
