#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/SignInStatus.h"

// When the client may show its sign-in prompt.
enum class SignInInteractivity {
    // Only until the player has answered the prompt once.
    CanPromptOnce,
    // Every time the player is not signed in.
    CanPromptAlways,
};

// What the client is set up with before it is initialised.
struct GameServicesConfiguration {
    // Whether the client may show its own screens (prompt, leaderboards).
    bool showsUi = true;
};

// The game's connection to a game-services provider: sign-in, score reports
// and the leaderboard display. Completions are called on the main thread, in
// a frame after the call that asked for them, never from inside that call.
//
// One client is installed by the app (Install); GPGAuth initialises it and
// activates it as the social provider (Activate), after which score reports
// and the leaderboard display go to it (Social).
class GameServicesClient {
public:
    using SignInCompletion = std::function<void(SignInStatus)>;
    using ReportCompletion = std::function<void(bool success)>;

    virtual ~GameServicesClient() = default;

    // The configuration a new game starts with.
    static GameServicesConfiguration DefaultConfiguration() { return {}; }

    // Called once, before anything else.
    virtual void Initialize(const GameServicesConfiguration& configuration) = 0;
    // Called after initialisation: whether the client logs what it does.
    virtual void SetDebugLogging(bool enabled) = 0;
    // Signs the player in; the completion gets the outcome.
    virtual void Authenticate(SignInInteractivity mode, SignInCompletion completion) = 0;
    // Signs the player out at once.
    virtual void SignOut() = 0;
    // Whether a player is signed in now.
    virtual bool IsAuthenticated() const = 0;
    // Posts `score` to the leaderboard `leaderboardId`; refused (false) while
    // signed out or for an unknown board.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, ReportCompletion completion) = 0;
    // Shows every leaderboard of the game.
    virtual void ShowLeaderboardUI() = 0;

    // The client the app installed for this run; null uninstalls.
    static void Install(std::shared_ptr<GameServicesClient> client);
    static GameServicesClient* Installed();
    // Makes `client` the social provider: score reports and the leaderboard
    // display go to it from now on.
    static void Activate(GameServicesClient* client);
    // The active social provider, or null before activation.
    static GameServicesClient* Social();
};
