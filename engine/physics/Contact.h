#pragma once
#include <cstdint>

namespace engine::physics {

// A pair of proxies that began touching in a step. `first` is the smaller id.
struct Contact {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    // True when either side is a trigger volume; otherwise a solid collision.
    bool isTrigger = false;

    friend bool operator==(const Contact&, const Contact&) = default;
};

}  // namespace engine::physics
