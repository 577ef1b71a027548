// Handing objects out of the pool and giving them back, with the pool's
// after-update hooks run, and the heap allocations such a warm cycle makes.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine/AllocationCounter.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/items/ObjectsPoolManager.h"
#include "game/items/PooledObject.h"

namespace {

constexpr float kFrame = 0.02f;

// Shaped like a fruit: the pool marker and a trigger collider.
engine::Template MakeFruitTemplate() {
    return engine::Template("Fruit", [](engine::SceneObject& root) {
        root.AddComponent<PooledObject>();
        root.AddComponent<engine::SphereCollider>(0.14f).SetTrigger(true);
    });
}

ObjectsPoolManager& MakePool(engine::Engine& engine, const engine::Template& fruit, int initialCount) {
    return engine.CreateObject("PoolManager").AddComponent<ObjectsPoolManager>(
        std::vector<ObjectsPoolManager::ObjectsPoolProperties>{{&fruit, initialCount}});
}

void ReportAllocations(benchmark::State& state, std::size_t allocations) {
    state.counters["allocs/cycle"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// One fruit handed out, given back and its hooks run in one frame.
void BM_Pool_GetReturnFrame(benchmark::State& state) {
    engine::Engine engine;
    const engine::Template fruit = MakeFruitTemplate();
    ObjectsPoolManager& pool = MakePool(engine, fruit, 1);
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    auto cycle = [&] {
        engine::SceneObject& object = pool.GetPooledObject(fruit, {0.3f, 0.6f, 5.78f}, identity);
        pool.DestroyObjectWithPooledChildren(object);
        engine.Advance(kFrame);
    };
    for (int i = 0; i < 60; ++i) cycle();
    const std::size_t before = AllocationCount();
    for (auto _ : state) cycle();
    ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_Pool_GetReturnFrame)->Unit(benchmark::kMicrosecond);

// A game-over burst: n objects handed out, all given back at once, and the
// frames that serve the queues one entry each.
void BM_Pool_BurstCycle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine engine;
    const engine::Template fruit = MakeFruitTemplate();
    ObjectsPoolManager& pool = MakePool(engine, fruit, n);
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    std::vector<engine::SceneObject*> out;
    out.reserve(static_cast<std::size_t>(n));
    auto cycle = [&] {
        for (int i = 0; i < n; ++i) out.push_back(&pool.GetPooledObject(fruit, {0.3f * i, 0.0f, 5.78f}, identity));
        for (engine::SceneObject* object : out) pool.DestroyObjectWithPooledChildren(*object);
        out.clear();
        for (int i = 0; i < n; ++i) engine.Advance(kFrame);
    };
    for (int i = 0; i < 3; ++i) cycle();
    const std::size_t before = AllocationCount();
    for (auto _ : state) cycle();
    ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_Pool_BurstCycle)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
