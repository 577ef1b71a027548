#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/Autopilot.h"
#include "app/session/GameSession.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/replay/ReplayRecorder.h"

namespace test_support {

inline SessionOptions GameOptions(std::uint32_t seed = 1) {
    SessionOptions options;
    options.seed = seed;
    options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
    options.echoLog = false;
    return options;
}

// Plays `games` games with the autopilot in one session, both areas and
// every difficulty in turn, and returns their replays. Frame times cycle
// through `frameTimes`, one a frame, so a game sees uneven frames.
inline std::vector<Replay> RecordGames(std::uint32_t seed, int games, const std::vector<float>& frameTimes,
                                       int firstSelection = 0) {
    GameSession session(GameOptions(seed));
    std::vector<Replay> replays;
    session.Recorder()->AddFinished([&replays](const Replay& replay, const std::string&) { replays.push_back(replay); });
    engine::Engine& engine = session.Engine();
    GameManager* manager = GameManager::Instance();
    Autopilot pilot;
    std::size_t tick = 0;
    const auto next = [&] { return frameTimes[tick++ % frameTimes.size()]; };
    for (int game = 0; game < games; ++game) {
        const int selection = firstSelection + game;
        session.Select(selection % 2 == 0 ? Levels::Village : Levels::Egypt,
                       static_cast<LevelDifficulty>((selection / 2) % 4));
        session.StartGame();
        for (int frame = 0; manager->gameState != GameState::Playing && frame < 100000; ++frame) session.Advance(next());
        // Ten minutes of game time at most; the autopilot ends nearly every game long before.
        for (int frame = 0; manager->gameState == GameState::Playing && frame < 600 * 60; ++frame) {
            const float dt = next();
            pilot.Drive(engine, dt);
            session.Advance(dt);
        }
        for (int frame = 0; session.Recorder()->IsRecording() || frame < 2; ++frame) session.Advance(next());
    }
    return replays;
}

}  // namespace test_support
