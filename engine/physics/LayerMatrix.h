#pragma once
#include <array>
#include <cstdint>

namespace engine::physics {

// Which of the 32 layers may touch which; symmetric, every pair allowed at
// first. Layers must be in 0..kLayerCount-1.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

    void SetCollides(int a, int b, bool collides) {
        SetBit(a, b, collides);
        SetBit(b, a, collides);
    }
    bool Collides(int a, int b) const { return (rows_[a] >> b) & 1u; }

private:
    void SetBit(int row, int column, bool on) {
        const std::uint32_t bit = std::uint32_t{1} << column;
        rows_[row] = on ? rows_[row] | bit : rows_[row] & ~bit;
    }

    std::array<std::uint32_t, kLayerCount> rows_;
};

}  // namespace engine::physics
