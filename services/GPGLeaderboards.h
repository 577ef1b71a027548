#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"

// Posts scores to the game's leaderboards and opens their display, through
// the active social provider.
class GPGLeaderboards : public Singleton<GPGLeaderboards> {
public:
    static constexpr std::string_view FullName() { return "GPGLeaderboards"; }

    // Opens the display of every leaderboard of the game.
    void ShowLeaderboardUI();
    // Reports `score`, widened to 64 bits, to the board `leaderboardID`. Sign-in
    // is not tested first, and the answer is ignored: a refused report costs
    // the game nothing.
    void PostScore(std::int32_t score, const std::string& leaderboardID);

private:
    // Shared by every report; made on first use.
    std::function<void(bool)> reportCompletion;
};
