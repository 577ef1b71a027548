/*
 * Freed coroutine frames are chained into one free list per size class, and an allocation pops its
 * class's list before it asks the heap.
 */
#include "engine/core/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are kept

struct FreeFrame {
    FreeFrame* next;
};

std::array<FreeFrame*, kClasses>& FreeLists() {
    static std::array<FreeFrame*, kClasses> lists{};
    return lists;
}

// Rounds up to whole steps: 65 to 128 bytes give class 2, so a block of 128 bytes fits each of
// them.
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return ::operator new(size);
    FreeFrame*& head = FreeLists()[sizeClass];
    if (head) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    return ::operator new(sizeClass * kStep);
}

void RoutineFramePool::Free(void* frame, std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    // The link is stored in the dead frame itself, so the list needs no memory of its own.
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = FreeLists()[sizeClass];
    FreeLists()[sizeClass] = freed;
}

}  // namespace engine
