// A soak of headless play: a thousand autopilot games in one session, in both
// areas and every difficulty in turn, as `zorbly --headless --autoplay --games
// 1000` plays them. Reports the peak resident memory of the run and how much
// the heap and the resident memory grow per game once the session is warm
// (the slope of a straight line fitted to a sample after every game, since the
// heap in use swings by tens of kilobytes with what is on the board at the
// end of each game); the goal is no growth at all.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay/Autopilot.h"
#include "app/session/GameSession.h"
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

// The slope of the least-squares line through (i, samples[i]).
double Slope(const std::vector<double>& samples) {
    const double n = static_cast<double>(samples.size());
    double sumX = 0.0, sumY = 0.0, sumXY = 0.0, sumXX = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = static_cast<double>(i);
        sumX += x;
        sumY += samples[i];
        sumXY += x * samples[i];
        sumXX += x * x;
    }
    const double spread = n * sumXX - sumX * sumX;
    return spread > 0.0 ? (n * sumXY - sumX * sumY) / spread : 0.0;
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
        std::vector<double> heap, resident;
        for (int game = 0; game < kGames; ++game) {
            PlayOneGame(session, pilot, game);
            if (game < kWarmGames) continue;
            heap.push_back(HeapInUseBytes());
            resident.push_back(static_cast<double>(StatusKilobytes("VmRSS:")));
        }
        state.counters["peak_MB"] = static_cast<double>(StatusKilobytes("VmHWM:")) / 1024.0;
        state.counters["heap_B/game"] = Slope(heap);
        state.counters["rss_KB/game"] = Slope(resident);
        state.counters["heap_end_MB"] = heap.back() / (1024.0 * 1024.0);
    }
    state.counters["games"] = kGames;
}
BENCHMARK(BM_SoakThousandHeadlessGames)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

}  // namespace
