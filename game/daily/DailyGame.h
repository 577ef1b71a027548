#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/daily/DailyChallenge.h"
#include "game/daily/DailyRun.h"

struct GhostTrack;

// The daily challenge in a session: which day it is, and whether the game
// being played is that day's game. Play() starts the day's game from the
// menus: it selects the day's board, has the level builder build the day's
// layout and start, and has the replay recorder start the game's draws from
// the day's seed. Again from the game over window plays the same game; once
// the game is back in the menus the builder and the recorder draw as usual.
//
// Watching and racing the day's best runs: Fetch() asks the score server for
// them; once they are here the request waits for whatever runs the session
// (TakeRequest), which plays them back, or traces the best one and starts
// the day's game racing it as a ghost (PlayRace).
class DailyGame : public Singleton<DailyGame> {
public:
    static constexpr std::string_view FullName() { return "DailyGame"; }

    enum class Request { None, Watch, Race };
    // How a fetch goes, in words for the player (empty once the runs are here).
    using Told = std::function<void(const std::string& status)>;
    using RunsFetched = std::function<void(std::vector<DailyRun> runs, const std::string& problem)>;

    // Fetches the day's best runs, best first: the score server's, or with
    // no server the player's own kept on this computer; set by whatever runs
    // the session; unset when there is neither.
    std::function<void(const std::string& date, RunsFetched done)> fetchRuns;

    // Seconds since 1970-01-01 00:00 UTC, set by whatever runs the session
    // (the game reads no wall clock of its own); unset reads as 0.
    std::function<std::int64_t()> clock;
    // The day that counts as today (a tool's --daily DATE); none follows the clock.
    std::optional<std::int64_t> chosenDay;

    std::int64_t Now() const { return clock ? clock() : 0; }
    std::int64_t Today() const;
    // Seconds until the next day's game.
    std::int64_t SecondsToNext() const;
    // Today's game, worked out from the shipped level data.
    DailyChallenge Challenge() const;

    // Starts today's game in place of a chosen one. False (logged) while a game runs.
    bool Play();
    // The day's game that is being played, or none.
    const std::optional<DailyChallenge>& Playing() const { return playing_; }

    // Fetches today's runs for `request` (Watch or Race). False, told why,
    // when there is nothing to fetch from or a fetch is already out.
    bool Fetch(Request request, Told told);
    // The request whose runs have come, handing them over; None while none waits.
    Request TakeRequest(std::vector<DailyRun>& runs);
    // Starts today's game with `ghost` racing on the board (as Play()).
    bool PlayRace(std::shared_ptr<const GhostTrack> ghost);

    void OnCreated() override;
    void OnAfterFrame() override;

private:
    void Arm(const DailyChallenge& challenge);
    void Disarm();
    void OnCommencing();

    std::optional<DailyChallenge> playing_;
    bool commenced_ = false;
    bool fetching_ = false;
    Request ready_ = Request::None;
    std::vector<DailyRun> runs_;
};
