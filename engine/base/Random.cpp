#include "engine/base/Random.h"

#include <limits>

namespace engine {

float Random::Value() {
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<float>(static_cast<double>(Bits()) / kMax);
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding can push a draw a hair outside the range; keep both bounds reachable but never exceeded.
    if (min <= max) return value < min ? min : (value > max ? max : value);
    return value > min ? min : (value < max ? max : value);
}

int Random::IntInclusive(int min, int max) {
    if (min >= max) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = Bits();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
