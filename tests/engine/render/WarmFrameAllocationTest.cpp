#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/render/RenderBatcher.h"

// Counts every allocation of this test program, so a test can see that a
// warm frame allocates nothing.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

void FillFrame(engine::RenderFrame& frame, int frameNumber) {
    frame.Clear();
    frame.camera = engine::Camera::LookingAlongZ({0, 0, -5}, 60.0f, {0, 0, 540, 960});
    // The snake grows by a node now and then; the storage must keep up
    // without reallocating every frame.
    const int nodes = 280 + frameNumber % 20;
    for (int i = 0; i < nodes; ++i) {
        frame.AddMesh(1, engine::Material::Lit({0.2f, 0.8f, 0.2f, 1.0f}), glm::mat4(1.0f));
        frame.shadows.push_back({});
    }
    for (int i = 0; i < 200; ++i) {
        frame.AddMesh(2 + static_cast<engine::MeshId>(i % 5), engine::Material::Lit({0.6f, 0.5f, 0.3f, 1.0f}),
                      glm::mat4(1.0f));
    }
    for (int i = 0; i < 100; ++i) {
        frame.canvas.push_back({static_cast<engine::TextureId>(i % 7), {0, 0, 10, 10}});
    }
    frame.sprites.push_back({9, {0, 0, 5}, {1, 1}});
}

TEST(WarmFrame, BuildingAndBatchingAFrameAllocatesNothingOnceWarm) {
    engine::RenderFrame frame;
    engine::RenderBatcher batcher;
    for (int warmUp = 0; warmUp < 20; ++warmUp) {
        FillFrame(frame, warmUp);
        batcher.Build(frame);
    }
    const long before = allocations.load();
    for (int frameNumber = 0; frameNumber < 20; ++frameNumber) {
        FillFrame(frame, frameNumber);
        batcher.Build(frame);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(batcher.DrawCalls(), 0);
}

}  // namespace
