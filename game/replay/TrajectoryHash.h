#pragma once
#include <cstdint>

namespace engine {
class Engine;
}

// Folds where the snake's head stands into a running 64-bit FNV-1a hash, once
// a frame, so two runs of a game agree on the hash only if the head went the
// same way at the same frames.
class TrajectoryHash {
public:
    static constexpr std::uint64_t kStart = 14695981039346656037ull;
    static std::uint64_t Add(std::uint64_t hash, engine::Engine& engine);
};
