#pragma once
#include <cstddef>

namespace engine {

// Keeps the memory of finished routines' coroutine frames for the next
// routine of a similar size, so starting timed routines during play (a fruit
// placement per meal, a bomb per wave) stops allocating once warm. Frames are
// grouped by size in steps of 64 bytes; larger ones go to the heap directly.
// Main thread only, as every routine is.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size);
};

}  // namespace engine
