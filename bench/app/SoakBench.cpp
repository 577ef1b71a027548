// A soak of headless play: a thousand autopilot games in one session, in both
// areas and every difficulty in turn, as `zorbly --headless --autoplay --games
// 1000` plays them. Reports the peak resident memory of the run and how much
// the heap and the resident memory grow per game once the session is warm;
// the goal is no growth at all.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

#include "app/Autopilot.h"
#include "app/GameFlowStandIn.h"
#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGames = 1000;
// Games before this one warm the session up: pools fill, caches settle, the
// log window (two lines a game) is full.
constexpr int kWarmGames = 300;
constexpr double kGameTimeLimit = 600.0;

// A figure of /proc/self/status in kilobytes ("VmHWM:", "VmRSS:"), or -1.
long StatusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(256, '\n');
    }
    return -1;
}

// Restarts the peak resident memory at the current one, so the peak is this
// run's alone and not that of the benchmarks before it in the process.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

double HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void PlayOneGame(GameSession& session, Autopilot& pilot, int game) {
    session.Select(game % 2 ? Levels::Egypt : Levels::Village, static_cast<LevelDifficulty>((game / 2) % 4));
    session.StartGame();
    engine::Engine& engine = session.Engine();
    GameManager* manager = GameManager::Instance();
    while (manager->gameState != GameState::Playing) session.Advance(kFrame);
    const double start = engine.GetTime().time;
    while (manager->gameState == GameState::Playing && engine.GetTime().time - start < kGameTimeLimit) {
        pilot.Drive(engine, kFrame);
        session.Advance(kFrame);
    }
    if (manager->gameState == GameState::Playing) manager->GameOverEvent.Raise();
    // The board is reset once the game-over frame has been drawn.
    session.Advance(kFrame);
}

void BM_SoakThousandHeadlessGames(benchmark::State& state) {
    for (auto _ : state) {
        ResetPeakResident();
        SessionOptions options;
        options.levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
        options.soundsDir = std::string(ZORBLY_BUILD_ASSETS) + "/sounds";
        options.echoLog = false;
        GameSession session(options);
        Autopilot pilot;
        double warmHeap = 0.0;
        long warmResident = 0;
        for (int game = 0; game < kGames; ++game) {
            if (game == kWarmGames) {
                warmHeap = HeapInUseBytes();
                warmResident = StatusKilobytes("VmRSS:");
            }
            PlayOneGame(session, pilot, game);
        }
        const double soaked = kGames - kWarmGames;
        state.counters["peak_MB"] = static_cast<double>(StatusKilobytes("VmHWM:")) / 1024.0;
        state.counters["heap_B/game"] = (HeapInUseBytes() - warmHeap) / soaked;
        state.counters["rss_KB/game"] = static_cast<double>(StatusKilobytes("VmRSS:") - warmResident) / soaked;
    }
    state.counters["games"] = kGames;
}
BENCHMARK(BM_SoakThousandHeadlessGames)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

}  // namespace
