/*
 * Measures the time and heap allocations of 400 tweens that each move a vec3, once as endless
 * tweens being updated and once through a whole make, update and kill cycle. Both benchmarks do
 * one untimed round first, then add up the change in AllocationCount() around each iteration's
 * work and report the average.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/glm.hpp>

#include "bench/engine/AllocationCounter.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kTweens = 400;
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for a transform: something with a position to move.
struct Body {
    glm::vec3 position{0.0f};
};

// The lambdas hold a reference to `body`, so it must not move while its tween can run; the callers
// size their vectors up front and never grow them.
engine::TweenHandle Move(engine::TweenManager& tweens, Body& body, int loops) {
    return tweens
        .To<glm::vec3>([&body] { return body.position; }, [&body](const glm::vec3& p) { body.position = p; },
                       glm::vec3(1.0f, 2.0f, 3.0f), 0.5f)
        .SetTarget(&body)
        .SetLoops(loops, engine::LoopType::Yoyo);
}

void ReportAllocations(benchmark::State& state, std::size_t allocations) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// One frame of 400 running position tweens.
void BM_Tween_Frame400Vec3(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<Body> bodies(kTweens);
    // Loops forever: a single 0.5 s pass would be over after about 30 of these frames, leaving
    // later iterations little to update.
    for (Body& body : bodies) Move(tweens, body, -1);
    tweens.Update(engine::TweenUpdateKind::Frame, kFrame, kFrame);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        tweens.Update(engine::TweenUpdateKind::Frame, kFrame, kFrame);
        allocations += AllocationCount() - before;
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_Tween_Frame400Vec3);

// Make 400 position tweens, run them for a frame, kill them: once the first
// cycle has filled the free lists, a cycle allocates nothing.
void BM_Tween_MakeRunKill400Vec3(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<Body> bodies(kTweens);
    std::vector<engine::TweenHandle> handles;
    // Together with clear(), which keeps the capacity, this stops push_back from adding
    // allocations of its own to the count.
    handles.reserve(kTweens);
    const auto cycle = [&] {
        handles.clear();
        for (Body& body : bodies) handles.push_back(Move(tweens, body, 1));
        tweens.Update(engine::TweenUpdateKind::Frame, kFrame, kFrame);
        // One frame of 1/60 s is far short of the 0.5 s duration, so the tweens are killed midway.
        for (const engine::TweenHandle& handle : handles) handle.Kill(false);
    };
    cycle();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        cycle();
        allocations += AllocationCount() - before;
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_Tween_MakeRunKill400Vec3);

}  // namespace
