#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <bit>

namespace engine::physics {
namespace {

// Cell coordinates are packed into 21 bits per axis; points further out than
// that share the outermost cells, which stays correct and only gets slower.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 20;

// Twice as many buckets as cells keeps most buckets to a single cell.
constexpr std::size_t kBucketsPerEntry = 2;
constexpr std::size_t kMinBuckets = 16;

}  // namespace

UniformGrid::UniformGrid(float cellSize) : inverseCellSize_(1.0f / cellSize) {}

void UniformGrid::Clear() {
    items_.clear();
    entries_.clear();
    oversized_.clear();
}

std::int32_t UniformGrid::CellCoordinate(float world) const {
    const float limit = static_cast<float>(kCoordinateLimit);
    const float scaled = std::clamp(world * inverseCellSize_, -limit, limit - 1.0f);
    // Truncation, then one down for negative non-integers: a floor that
    // needs no library call on this hot path.
    auto cell = static_cast<std::int32_t>(scaled);
    if (static_cast<float>(cell) > scaled) --cell;
    return cell;
}

std::uint64_t UniformGrid::PackCell(std::int64_t x, std::int64_t y, std::int64_t z) {
    return (static_cast<std::uint64_t>(x + kCoordinateLimit) << 42) |
           (static_cast<std::uint64_t>(y + kCoordinateLimit) << 21) | static_cast<std::uint64_t>(z + kCoordinateLimit);
}

void UniformGrid::Insert(std::uint32_t user, const Aabb& bounds) {
    const auto item = static_cast<std::uint32_t>(items_.size());
    const std::int64_t x0 = CellCoordinate(bounds.min.x), x1 = CellCoordinate(bounds.max.x);
    const std::int64_t y0 = CellCoordinate(bounds.min.y), y1 = CellCoordinate(bounds.max.y);
    const std::int64_t z0 = CellCoordinate(bounds.min.z), z1 = CellCoordinate(bounds.max.z);
    const std::int64_t nx = x1 - x0 + 1, ny = y1 - y0 + 1, nz = z1 - z0 + 1;
    // Checked factor by factor so the product cannot overflow.
    const bool oversized = nx > kMaxCellsPerItem || nx * ny > kMaxCellsPerItem || nx * ny * nz > kMaxCellsPerItem;
    items_.push_back({user,
                      bounds,
                      {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(z0)},
                      oversized});
    if (oversized) {
        oversized_.push_back(item);
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x) {
        for (std::int64_t y = y0; y <= y1; ++y) {
            for (std::int64_t z = z0; z <= z1; ++z) entries_.push_back({PackCell(x, y, z), item});
        }
    }
}

void UniformGrid::GatherBuckets() {
    const std::size_t bucketCount = std::bit_ceil(std::max(kMinBuckets, entries_.size() * kBucketsPerEntry));
    const int shift = 64 - std::countr_zero(bucketCount);
    // Fibonacci hashing: the high bits of the product spread neighbouring cells.
    const auto bucketOf = [shift](std::uint64_t cell) {
        return static_cast<std::size_t>((cell * 0x9E3779B97F4A7C15ull) >> shift);
    };

    bucketEnds_.assign(bucketCount, 0);
    for (const Entry& entry : entries_) ++bucketEnds_[bucketOf(entry.cell)];
    std::uint32_t start = 0;
    for (std::uint32_t& end : bucketEnds_) {
        const std::uint32_t count = end;
        end = start;
        start += count;
    }
    // Each slot now holds its bucket's start and advances to its end.
    bucketed_.resize(entries_.size());
    for (const Entry& entry : entries_) bucketed_[bucketEnds_[bucketOf(entry.cell)]++] = entry;
}

}  // namespace engine::physics
