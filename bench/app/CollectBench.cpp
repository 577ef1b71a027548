// What gathering a frame of play costs on the main thread before any
// drawing: the 3D scene's models, shadows and sprites, then the canvases'
// quads, from a game the autopilot has been playing for a few seconds (a
// short snake, the board's items out, the score panel up).
#include <benchmark/benchmark.h>

#include "app/autoplay/Autopilot.h"
#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneDrawer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Viewport.h"
#include "engine/ui/CanvasDrawer.h"
#include "game/core/GameManager.h"
#include "platform/headless/HeadlessFontRasterizer.h"
#include "platform/headless/HeadlessRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_CollectPlayFrame(benchmark::State& state) {
    SessionOptions options;
    options.levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
    options.soundsDir = std::string(ZORBLY_BUILD_ASSETS) + "/sounds";
    options.echoLog = false;
    GameSession session(options);
    const engine::Viewport viewport = engine::Viewport::Letterbox({540, 960});
    session.SetViewport(viewport);
    session.Select(Levels::Village, LevelDifficulty::Easy);
    session.StartGame();
    GameManager* manager = GameManager::Instance();
    engine::Engine& engine = session.Engine();
    while (manager->gameState != GameState::Playing) session.Advance(kFrame);
    Autopilot pilot;
    for (int i = 0; i < 240 && manager->gameState == GameState::Playing; ++i) {
        pilot.Drive(engine, kFrame);
        session.Advance(kFrame);
    }
    HeadlessRenderer renderer;
    HeadlessFontRasterizer fonts;
    engine::SceneDrawer scene(renderer, &fonts);
    engine::CanvasDrawer canvas(renderer, &fonts);
    engine::RenderFrame frame;
    for (auto _ : state) {
        frame.Clear();
        frame.camera = GameView::BoardCamera(viewport);
        scene.Collect(engine, frame);
        canvas.Collect(engine, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["quads"] = static_cast<double>(frame.canvas.size());
    state.counters["playing"] = manager->gameState == GameState::Playing ? 1.0 : 0.0;
}
BENCHMARK(BM_CollectPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
