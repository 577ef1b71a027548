#pragma once
#include <cstdint>

namespace engine {

// Counts changes that can move, switch or reshape a collider: transforms,
// activation, layers, parents, collider settings. The physics system hands
// the world new shapes only when the count moved since it last did, and then
// only for the colliders whose own stamp (the count at their last change, kept
// by their transform, their ancestors' and themselves) is newer than that.
class SceneChanges {
public:
    // Counts a change and returns the count, the stamp of the change.
    static std::uint64_t Note() { return ++count_; }
    static std::uint64_t Count() { return count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace engine
