#pragma once
#include <cstdint>
#include <random>

namespace engine {

// A seedable source of random draws. The same seed gives the same sequence on
// every machine: draws are made from the raw generator output, never through
// the standard distributions, whose results differ between libraries.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator_(seed) {}
    void Seed(std::uint32_t seed) { generator_.seed(seed); }

    // A float in [min, max]: both bounds can be drawn.
    float Range(float min, float max);
    // An integer in [min, max], both inclusive. min > max draws min.
    int IntInclusive(int min, int max);
    // A float in [0, 1], both inclusive.
    float Value();
    std::uint32_t Bits() { return static_cast<std::uint32_t>(generator_()); }

private:
    std::mt19937 generator_;
};

}  // namespace engine
