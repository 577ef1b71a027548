#pragma once
#include "engine/physics/Aabb.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics {

// Broadphase: finds every pair of inserted bounds that intersect, at a cost
// that grows with the number of items and of nearby pairs, not with all pairs.
// Each item is filed under every grid cell its bounds cover, and the cells are
// gathered into hash buckets by a counting sort, which is linear and keeps
// insertion order within a bucket. Items that cover more than
// kMaxCellsPerItem cells (a floor under the whole board) are kept aside and
// checked against every item instead, so one huge item cannot fill the grid.
// Once its vectors have grown, rebuilding allocates nothing.
class UniformGrid {
public:
    static constexpr std::int64_t kMaxCellsPerItem = 64;

    // cellSize must be positive and finite.
    explicit UniformGrid(float cellSize);
    UniformGrid(const UniformGrid&) = delete;
    UniformGrid& operator=(const UniformGrid&) = delete;
    UniformGrid(UniformGrid&&) = default;
    UniformGrid& operator=(UniformGrid&&) = default;

    void Clear();
    // Adds an item; `user` is handed back by ForEachPair. Items are numbered
    // in insertion order.
    void Insert(std::uint32_t user, const Aabb& bounds);

    // Calls visit(userA, userB) once for every pair of items whose bounds
    // intersect, with A inserted before B. The order of calls depends only on
    // the items and their insertion order.
    template <class Visit>
    void ForEachPair(Visit&& visit);

private:
    struct Item {
        std::uint32_t user;
        Aabb bounds;
        std::int32_t lowCell[3];  // cell coordinates of bounds.min
        bool oversized;
    };
    struct Entry {
        std::uint64_t cell;
        std::uint32_t item;
    };

    static std::uint64_t PackCell(std::int64_t x, std::int64_t y, std::int64_t z);
    std::int32_t CellCoordinate(float world) const;
    void GatherBuckets();

    float inverseCellSize_;
    std::vector<Item> items_;
    std::vector<Entry> entries_;         // in insertion order
    std::vector<Entry> bucketed_;        // grouped by bucket
    std::vector<std::uint32_t> bucketEnds_;
    std::vector<std::uint32_t> oversized_;
};

template <class Visit>
void UniformGrid::ForEachPair(Visit&& visit) {
    GatherBuckets();
    std::uint32_t runStart = 0;
    for (const std::uint32_t runEnd : bucketEnds_) {
        for (std::uint32_t p = runStart; p < runEnd; ++p) {
            const std::uint64_t cell = bucketed_[p].cell;
            const Item& a = items_[bucketed_[p].item];
            for (std::uint32_t q = p + 1; q < runEnd; ++q) {
                // A bucket may hold several cells.
                if (bucketed_[q].cell != cell) continue;
                const Item& b = items_[bucketed_[q].item];
                if (!a.bounds.Intersects(b.bounds)) continue;
                // Items sharing several cells meet in each of them; report the
                // pair only in the cell holding the low corner of their common
                // region, which both of them cover.
                const std::uint64_t lowCorner =
                    PackCell(std::max(a.lowCell[0], b.lowCell[0]), std::max(a.lowCell[1], b.lowCell[1]),
                             std::max(a.lowCell[2], b.lowCell[2]));
                if (lowCorner != cell) continue;
                visit(a.user, b.user);
            }
        }
        runStart = runEnd;
    }
    for (const std::uint32_t big : oversized_) {
        const Item& a = items_[big];
        for (std::uint32_t other = 0; other < items_.size(); ++other) {
            const Item& b = items_[other];
            // Two oversized items are paired once, from the earlier one.
            if (other == big || (b.oversized && other < big)) continue;
            if (!a.bounds.Intersects(b.bounds)) continue;
            if (other < big) {
                visit(b.user, a.user);
            } else {
                visit(a.user, b.user);
            }
        }
    }
}

}  // namespace engine::physics
