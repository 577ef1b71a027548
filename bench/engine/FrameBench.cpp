// One engine frame with many live behaviours, colliders and tweens, and the
// heap allocations such a steady frame makes.
#include <benchmark/benchmark.h>

#include "bench/engine/AllocationCounter.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/RigidBody.h"
#include "engine/core/Tweening.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0.0f;
    void OnFrame() override { angle += engine::Engine::Current()->GetTime().DeltaTime(); }
    void OnPhysicsStep() override { angle -= 0.001f; }
};

// A board-like world: `count` objects on a 0.3 grid, each with a behaviour and
// a collider, half of them moving rigid bodies, every one with a running tween.
void BuildWorld(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = engine.CreateObject("piece");
        const float x = -2.4f + 0.3f * static_cast<float>(i % 16);
        const float y = -3.0f + 0.3f * static_cast<float>(i / 16);
        object.GetTransform().SetPosition({x, y, 5.78f});
        object.AddComponent<Spinner>();
        auto& collider = object.AddComponent<engine::SphereCollider>(0.14f);
        collider.SetTrigger(i % 3 == 0);
        if (i % 2 == 0) object.AddComponent<engine::RigidBody>();
        engine::tweening::ScaleFromTo(object.GetTransform(), glm::vec3(1.0f), glm::vec3(1.1f), 0.2f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void BM_SteadyFrame(benchmark::State& state) {
    engine::Engine engine;
    BuildWorld(engine, static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) engine.Advance(0.02f);  // warm every vector and free list
    const std::size_t before = AllocationCount();
    for (auto _ : state) engine.Advance(0.02f);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyFrame)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
