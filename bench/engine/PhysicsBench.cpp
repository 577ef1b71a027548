#include "bench/engine/AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::physics::Box;
using engine::physics::PhysicsWorld;
using engine::physics::ProxyDesc;
using engine::physics::Sphere;

constexpr float kStep = 0.3f;
constexpr float kPlaneZ = 5.78f;
constexpr int kSnakeLayer = 1;
constexpr int kWallLayer = 2;
constexpr int kItemLayer = 3;

glm::vec3 Cell(int column, int row) {
    return {kStep * static_cast<float>(column), kStep * static_cast<float>(row), kPlaneZ};
}

// A full board of 400 proxies: a ring of 84 wall pieces on the playground's
// edge (X from -2.4 to 2.4, Y from -3.0 to 4.8), a snake of 60 nodes winding
// through the bottom four rows, a fruit and 15 bombs, and 240 obstacle
// pieces filling most of the rows above. Every piece fills one 0.3 cell, so
// neighbours only share faces. The snake slides a fifth of a step per
// physics step, as its tweens move it.
class Board {
public:
    static constexpr int kSnakeLength = 60;
    static constexpr int kObstacles = 240;

    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    explicit Board(PhysicsWorld& world) : world_(world) {
        for (int column = -8; column <= 8; ++column) {
            AddPiece(Cell(column, -10));
            AddPiece(Cell(column, 16));
        }
        for (int row = -9; row <= 15; ++row) {
            AddPiece(Cell(-8, row));
            AddPiece(Cell(8, row));
        }
        // The head at the right end of row -6 heading up; the body winds
        // left and right down to row -9. path_[0] is the cell ahead of the head.
        path_.push_back(Cell(7, -5));
        for (int k = 0; k < 4; ++k) {
            for (int n = 0; n < 15; ++n) path_.push_back(Cell(k % 2 == 0 ? 7 - n : n - 7, -6 - k));
        }
        for (int node = 0; node < kSnakeLength; ++node) snakeIds_.push_back(nextId_++);
        MoveSnake(0.0f);
        world.SetProxy(nextId_++, Item(Cell(0, -4)));
        for (int bomb = 0; bomb < 15; ++bomb) world.SetProxy(nextId_++, Item(Cell(bomb - 7, -3)));
        std::vector<glm::vec3> free;
        for (int row = -2; row <= 15; ++row) {
            for (int column = -7; column <= 7; ++column) free.push_back(Cell(column, row));
        }
        std::shuffle(free.begin(), free.end(), std::mt19937(5));
        for (int n = 0; n < kObstacles; ++n) AddPiece(free[n]);
    }

    // Places every node `phase` (0..1) of the way towards its predecessor.
    void MoveSnake(float phase) {
        for (int node = 0; node < kSnakeLength; ++node) {
            const glm::vec3 from = path_[node + 1];
            const glm::vec3 to = path_[node];
            ProxyDesc desc;
            desc.shape = Sphere{from + (to - from) * phase, kStep / 2};
            desc.layer = kSnakeLayer;
            desc.isTrigger = node != 0;  // the head is solid, body nodes are trigger volumes
            desc.onRigidBody = true;
            world_.SetProxy(snakeIds_[node], desc);
        }
    }

private:
    void AddPiece(const glm::vec3& centre) {
        ProxyDesc desc;
        desc.shape = Box{centre, glm::vec3(kStep / 2), {1, 0, 0, 0}};
        desc.layer = kWallLayer;
        desc.isTrigger = true;
        world_.SetProxy(nextId_++, desc);
    }

    static ProxyDesc Item(const glm::vec3& centre) {
        ProxyDesc desc;
        desc.shape = Sphere{centre, kStep / 2};
        desc.layer = kItemLayer;
        desc.isTrigger = true;
        return desc;
    }

    PhysicsWorld& world_;
    std::vector<glm::vec3> path_;
    std::vector<std::uint32_t> snakeIds_;
    std::uint32_t nextId_ = 1;
};

constexpr int kPhases = 5;

// One physics step as the engine runs it: hand over the snake's new shapes,
// then find the contacts.
void PhysicsStepOnBoard(benchmark::State& state) {
    PhysicsWorld world;
    Board board(world);
    for (int warm = 0; warm < 2 * kPhases; ++warm) {
        board.MoveSnake(static_cast<float>(warm % kPhases) / kPhases);
        world.Step();
    }
    int phase = 0;
    std::size_t allocations = 0;
    std::size_t contacts = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        board.MoveSnake(static_cast<float>(phase) / kPhases);
        world.Step();
        allocations += AllocationCount() - before;
        contacts += world.NewContacts().size();
        phase = (phase + 1) % kPhases;
    }
    state.counters["proxies"] = static_cast<double>(world.ProxyCount());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["new_contacts_per_step"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PhysicsStepOnBoard);

// The item spawner's check of a candidate cell: a 0.6 sphere against the board.
void OverlapSphereOnBoard(benchmark::State& state) {
    PhysicsWorld world;
    Board board(world);
    std::vector<std::uint32_t> found;
    found.reserve(64);
    int cell = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        world.OverlapSphere(Cell(cell % 15 - 7, cell / 15 - 9), 0.6f, PhysicsWorld::kAllLayers, true, found);
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(found.data());
        cell = (cell + 1) % (15 * 25);
    }
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(OverlapSphereOnBoard);

}  // namespace
