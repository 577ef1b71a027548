#pragma once
#include <cstdint>

namespace engine {

// Counts changes that can move, switch or reshape a collider: transforms,
// activation, layers, parents, collider settings. The physics system hands
// the world new shapes only when the count moved since it last did.
class SceneChanges {
public:
    static void Note() { ++count_; }
    static std::uint64_t Count() { return count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace engine
