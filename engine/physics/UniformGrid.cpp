#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Cell coordinates are packed into 21 bits per axis; points further out than
// that share the outermost cells, which stays correct and only gets slower.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 20;

}  // namespace

UniformGrid::UniformGrid(float cellSize) : inverseCellSize_(1.0f / cellSize) {}

void UniformGrid::Clear() {
    items_.clear();
    entries_.clear();
    oversized_.clear();
    isOversized_.clear();
    sorted_ = true;
}

std::int64_t UniformGrid::CellCoordinate(float world) const {
    const float cell = std::floor(world * inverseCellSize_);
    const float limit = static_cast<float>(kCoordinateLimit);
    return static_cast<std::int64_t>(std::clamp(cell, -limit, limit - 1.0f));
}

std::uint64_t UniformGrid::PackCell(std::int64_t x, std::int64_t y, std::int64_t z) {
    return (static_cast<std::uint64_t>(x + kCoordinateLimit) << 42) |
           (static_cast<std::uint64_t>(y + kCoordinateLimit) << 21) | static_cast<std::uint64_t>(z + kCoordinateLimit);
}

std::uint64_t UniformGrid::CellKey(const glm::vec3& point) const {
    return PackCell(CellCoordinate(point.x), CellCoordinate(point.y), CellCoordinate(point.z));
}

void UniformGrid::Insert(std::uint32_t user, const Aabb& bounds) {
    const auto item = static_cast<std::uint32_t>(items_.size());
    items_.push_back({user, bounds});

    const std::int64_t x0 = CellCoordinate(bounds.min.x), x1 = CellCoordinate(bounds.max.x);
    const std::int64_t y0 = CellCoordinate(bounds.min.y), y1 = CellCoordinate(bounds.max.y);
    const std::int64_t z0 = CellCoordinate(bounds.min.z), z1 = CellCoordinate(bounds.max.z);
    const std::int64_t nx = x1 - x0 + 1, ny = y1 - y0 + 1, nz = z1 - z0 + 1;
    // Checked factor by factor so the product cannot overflow.
    const bool oversized = nx > kMaxCellsPerItem || nx * ny > kMaxCellsPerItem || nx * ny * nz > kMaxCellsPerItem;
    isOversized_.push_back(oversized);
    if (oversized) {
        oversized_.push_back(item);
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x) {
        for (std::int64_t y = y0; y <= y1; ++y) {
            for (std::int64_t z = z0; z <= z1; ++z) {
                entries_.push_back({PackCell(x, y, z), item});
            }
        }
    }
    sorted_ = false;
}

void UniformGrid::SortEntries() {
    if (sorted_) return;
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.item < b.item;
    });
    sorted_ = true;
}

}  // namespace engine::physics
