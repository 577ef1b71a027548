#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

// What the autopilot knows of the board around the head, on the lattice of
// whole steps from where the head will stand: for each lattice point, the
// number of steps after which the head may be there (0 = free now,
// Forever = never).
//
// The still parts of the board (walls and obstacles) are stamped once into
// a fine raster. Round obstacles that come and go (the body's nodes, bombs)
// are laid as discs straight onto the lattice: a lattice point takes a disc's
// value when the raster cell it falls in has its centre inside the disc, just
// as if the disc had been stamped into the raster first, at a cost of a few
// lattice points per disc instead of the whole raster.
class AutopilotLattice {
public:
    static constexpr std::uint16_t kForever = std::numeric_limits<std::uint16_t>::max();
    static constexpr float kCell = 0.05f;
    static constexpr float kMinX = -3.0f, kMaxX = 3.0f, kMinY = -3.8f, kMaxY = 5.6f;
    static constexpr int kHalfX = 20, kHalfY = 30;
    static constexpr int kWidth = 2 * kHalfX + 1, kHeight = 2 * kHalfY + 1;
    // Rows of the value array: the lattice with a border of Forever points
    // around it, so a walk needs no bounds checks.
    static constexpr int kStride = kWidth + 2;
    static constexpr std::size_t kSize = static_cast<std::size_t>(kStride * (kHeight + 2));

    // The raster's area inside the playground, grown by wallLimit, is free.
    AutopilotLattice(float step, glm::vec2 playgroundMin, glm::vec2 playgroundMax, float wallLimit);

    // Frees the raster and blocks the boxes stamped after.
    void ClearStatic();
    void BlockBox(glm::vec2 min, glm::vec2 max);

    // Starts a lattice at `start` from the still raster; only its points
    // inside the playground are kept.
    void Begin(glm::vec2 start);
    // Blocks the lattice points whose raster cell lies in the disc for
    // `freeAfter` steps (the most of it and what was there).
    void AddDisc(glm::vec2 centre, float radius, std::uint16_t freeAfter);

    glm::vec2 Origin() const { return origin_; }
    int LowX() const { return loX_; }
    int HighX() const { return hiX_; }
    int LowY() const { return loY_; }
    int HighY() const { return hiY_; }
    // Index of lattice point (x, y) in Values(); (x +- 1, y) and (x, y +- 1)
    // are 1 and kStride away.
    static std::size_t Index(int x, int y) {
        return static_cast<std::size_t>((y + kHalfY + 1) * kStride + x + kHalfX + 1);
    }
    // Lattice point (x, y) is origin + step * (x, y); points outside the
    // bounds above are Forever.
    std::uint16_t At(int x, int y) const { return values_[Index(x, y)]; }
    const std::uint16_t* Values() const { return values_.data(); }
    glm::vec2 Point(int x, int y) const;
    // The still raster's value at a point: its nearest cell's, Forever outside.
    std::uint16_t StaticAt(glm::vec2 point) const;
    // The raster cell a point falls in, or -1 outside the raster.
    static int CellOf(glm::vec2 point);
    static glm::vec2 CellCentre(int cell);
    static int Columns();
    static int Rows();

private:
    float step_;
    glm::vec2 playgroundMin_, playgroundMax_;
    float wallLimit_;
    std::vector<std::uint16_t> static_;
    std::vector<std::uint16_t> values_;
    std::vector<int> cells_;  // raster cell of each lattice point, -1 outside
    std::vector<int> columns_ = std::vector<int>(kWidth);  // scratch of Begin
    glm::vec2 origin_{0.0f};
    int loX_ = 0, hiX_ = -1, loY_ = 0, hiY_ = -1;
};
