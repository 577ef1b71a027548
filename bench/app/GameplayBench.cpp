// Headless play: how many seconds of game the autopilot plays per second of
// wall time, and what one frame of play costs with a long snake.
#include <benchmark/benchmark.h>

#include "app/autoplay/Autopilot.h"
#include "app/session/GameSession.h"
#include "bench/engine/AllocationCounter.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/replay/ReplayRecorder.h"
#include "game/snake/PlayerController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

SessionOptions Options() {
    SessionOptions options;
    options.levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
    options.soundsDir = std::string(ZORBLY_BUILD_ASSETS) + "/sounds";
    options.echoLog = false;
    return options;
}

void StartGame(GameSession& session, Levels area, LevelDifficulty difficulty) {
    session.Select(area, difficulty);
    session.StartGame();
    GameManager* manager = GameManager::Instance();
    while (manager->gameState != GameState::Playing) session.Advance(kFrame);
}

void BM_AutoplayGameSecondsPerWallSecond(benchmark::State& state) {
    GameSession session(Options());
    Autopilot pilot;
    engine::Engine& engine = session.Engine();
    GameManager* manager = GameManager::Instance();
    int game = 0;
    double played = 0.0;
    for (auto _ : state) {
        StartGame(session, game % 2 ? Levels::Egypt : Levels::Village, static_cast<LevelDifficulty>((game / 2) % 4));
        ++game;
        const double start = engine.GetTime().time;
        while (manager->gameState == GameState::Playing && engine.GetTime().time - start < 600.0) {
            pilot.Drive(engine, kFrame);
            session.Advance(kFrame);
        }
        played += engine.GetTime().time - start;
        if (manager->gameState == GameState::Playing) manager->GameOverEvent.Raise();
        session.Advance(kFrame);
    }
    state.counters["game_seconds"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayGameSecondsPerWallSecond)->Unit(benchmark::kMillisecond)->Iterations(12);

// A snake of the given length moving on: the head is kept from touching
// anything, so it steps on for as long as the benchmark runs.
void BM_PlayFrameWithSnakeLength(benchmark::State& state) {
    GameSession session(Options());
    StartGame(session, Levels::Village, LevelDifficulty::Easy);
    engine::Engine& engine = session.Engine();
    for (int layer : {PhysicsLayers::Board, PhysicsLayers::Body, PhysicsLayers::Items})
        engine.Physics().SetLayerCollision(PhysicsLayers::Head, layer, false);
    GameManager* manager = GameManager::Instance();
    auto* controller = manager->player->GetComponent<PlayerController>();
    const auto length = static_cast<std::size_t>(state.range(0));
    // Growing the snake by raising the fruit event would also start a fruit
    // placement for every meal; the spawner sits out the growing.
    engine::SceneObject* spawner = nullptr;
    for (const auto& object : engine.GetScene(static_cast<int>(Levels::Village))->Objects())
        if (object->Name() == "ItemSpawner") spawner = object.get();
    if (spawner) spawner->SetActive(false);
    while (controller->Nodes().size() < length) {
        const std::size_t before = controller->Nodes().size();
        manager->FruitAteEvent.Raise(10, glm::vec3(0.0f));
        while (controller->Nodes().size() == before) session.Advance(kFrame);
    }
    if (spawner) spawner->SetActive(true);
    // Each meal shakes every node, node i after 0.1 * i s: let the growing's
    // shakes, score texts and pool hooks run out before measuring.
    for (int i = 0; i < static_cast<int>(0.1f * static_cast<float>(length) / kFrame) + 120; ++i) session.Advance(kFrame);
    const std::size_t before = AllocationCount();
    for (auto _ : state) session.Advance(kFrame);
    // Read before the counters below, whose map allocates as it fills.
    const auto allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = static_cast<double>(controller->Nodes().size());
}
BENCHMARK(BM_PlayFrameWithSnakeLength)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// What recording a frame of play for its replay costs: the recorder's
// after-frame step (frame time, scale, inputs, the head's path) on its own,
// while a game is recorded. 50000 frames fit the room reserved at the
// commencement, as nearly fourteen minutes of play at 60 frames a second do.
void BM_ReplayRecordingPerFrame(benchmark::State& state) {
    GameSession session(Options());
    StartGame(session, Levels::Village, LevelDifficulty::Easy);
    ReplayRecorder& recorder = *session.Recorder();
    const std::size_t before = AllocationCount();
    for (auto _ : state) recorder.OnAfterFrame();
    const auto allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["recorded"] = recorder.IsRecording() ? 1.0 : 0.0;
}
BENCHMARK(BM_ReplayRecordingPerFrame)->Iterations(50000)->Unit(benchmark::kNanosecond);

}  // namespace
