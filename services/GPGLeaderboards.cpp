/*
 * Forwards to the client last passed to GameServicesClient::Activate; while there is none, a score
 * is dropped silently but a request for the display logs a warning.
 */
#include "services/GPGLeaderboards.h"

#include "engine/base/Log.h"
#include "services/GameServicesClient.h"

void GPGLeaderboards::ShowLeaderboardUI() {
    if (GameServicesClient* social = GameServicesClient::Social())
        social->ShowLeaderboardUI();
    else
        engine::Log::Warning("[GPGLeaderboards] No game-services client is active to show the leaderboards");
}

void GPGLeaderboards::PostScore(std::int32_t score, const std::string& leaderboardID) {
    GameServicesClient* social = GameServicesClient::Social();
    if (!social) return;
    // Calling an empty std::function throws std::bad_function_call, so the client is given one
    // that does nothing.
    if (!reportCompletion) reportCompletion = [](bool) {};
    social->ReportScore(static_cast<std::int64_t>(score), leaderboardID, reportCompletion);
}
