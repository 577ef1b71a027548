#pragma once
#include "engine/physics/Aabb.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics {

// Broadphase: finds every pair of inserted bounds that intersect, at a cost
// that grows with the number of items and of nearby pairs, not with all pairs.
// Each item is filed under every grid cell its bounds cover; items that cover
// more than kMaxCellsPerItem cells (a floor under the whole board) are kept
// aside and checked against every item instead, so one huge item cannot fill
// the grid. Once its vectors have grown, rebuilding allocates nothing.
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
    };
    struct Entry {
        std::uint64_t cell;
        std::uint32_t item;
    };

    static std::uint64_t PackCell(std::int64_t x, std::int64_t y, std::int64_t z);
    std::int64_t CellCoordinate(float world) const;
    std::uint64_t CellKey(const glm::vec3& point) const;
    void SortEntries();

    float inverseCellSize_;
    std::vector<Item> items_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> oversized_;
    std::vector<bool> isOversized_;
    bool sorted_ = true;
};

template <class Visit>
void UniformGrid::ForEachPair(Visit&& visit) {
    SortEntries();
    for (std::size_t runStart = 0; runStart < entries_.size();) {
        const std::uint64_t cell = entries_[runStart].cell;
        std::size_t runEnd = runStart + 1;
        while (runEnd < entries_.size() && entries_[runEnd].cell == cell) ++runEnd;
        for (std::size_t p = runStart; p < runEnd; ++p) {
            const Item& a = items_[entries_[p].item];
            for (std::size_t q = p + 1; q < runEnd; ++q) {
                const Item& b = items_[entries_[q].item];
                if (!a.bounds.Intersects(b.bounds)) continue;
                // Items sharing several cells meet in each of them; report the
                // pair only in the cell holding the low corner of their common
                // region, which both of them cover.
                if (CellKey(glm::max(a.bounds.min, b.bounds.min)) != cell) continue;
                visit(a.user, b.user);
            }
        }
        runStart = runEnd;
    }
    for (const std::uint32_t big : oversized_) {
        const Item& a = items_[big];
        for (std::uint32_t other = 0; other < items_.size(); ++other) {
            // Two oversized items are paired once, from the earlier one.
            if (other == big || (isOversized_[other] && other < big)) continue;
            const Item& b = items_[other];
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
