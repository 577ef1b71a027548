/*
 * Stores collision shapes as proxies sorted by id and, on each Step, works out which pairs overlap
 * and which of those overlaps are new. Setters check a shape and store it with cached bounds. Step
 * groups the enabled proxies by layer, finds candidates by their bounds, directly or through the
 * grid, and hands them to TestPair for the filters and the exact test. The sorted result is
 * compared with the previous touching pairs and then replaces them. Pairs are held as 64-bit keys,
 * so the ignored and touching lists share one order.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/physics/Overlap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine::physics {
namespace {

bool IsLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// Runs before grid_ is constructed, because the grid takes the reciprocal of the size: zero, a
// negative, infinity or NaN must not reach it.
float CheckedCellSize(float cellSize) {
    if (std::isfinite(cellSize) && cellSize > 0.0f) return cellSize;
    Log::Error("PhysicsWorld: cell size " + std::to_string(cellSize) + " is not a positive number; using " +
               std::to_string(PhysicsWorld::kDefaultCellSize));
    return PhysicsWorld::kDefaultCellSize;
}

// A layer pair is tested directly when one side has only a few proxies (a
// snake's head against its body): that costs at most a few bounds tests per
// proxy, less than filing them in the grid.
constexpr std::size_t kFewProxies = 4;

// Within one layer, 8 proxies make 8 * 7 / 2 = 28 tests, 3.5 per proxy, and a ninth sends the
// layer to the grid. Across two layers the smaller count limits the tests per proxy of the larger,
// so 4 against 500 stays direct.
bool TestDirectly(std::size_t countA, std::size_t countB, bool sameLayer) {
    if (sameLayer) return countA <= 2 * kFewProxies;
    return std::min(countA, countB) <= kFewProxies;
}

std::uint32_t FirstOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t SecondOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

}  // namespace

PhysicsWorld::PhysicsWorld(float cellSize) : grid_(CheckedCellSize(cellSize)) {}

// The smaller id goes in the high half, so (7, 3) and (3, 7) give the same key, from which FirstOf
// returns 3 and SecondOf 7. Sorting keys as plain numbers therefore sorts pairs by first id, then
// second.
std::uint64_t PhysicsWorld::PairKey(std::uint32_t a, std::uint32_t b) {
    const auto low = std::min(a, b);
    const auto high = std::max(a, b);
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

std::vector<PhysicsWorld::Proxy>::iterator PhysicsWorld::FindProxy(std::uint32_t id) {
    const auto at = std::as_const(*this).FindProxy(id);
    return proxies_.begin() + (at - proxies_.cbegin());
}

// When the id is absent, returns the place where it would be inserted, which is end() or a proxy
// with a larger id. Callers must compare the id before using the result.
std::vector<PhysicsWorld::Proxy>::const_iterator PhysicsWorld::FindProxy(std::uint32_t id) const {
    // Owners that number their proxies 1, 2, 3... find them at once, also
    // once some of the numbers are free again.
    if (id < indexOfId_.size() && indexOfId_[id] != 0) return proxies_.begin() + (indexOfId_[id] - 1);
    return std::lower_bound(proxies_.begin(), proxies_.end(), id,
                            [](const Proxy& proxy, std::uint32_t wanted) { return proxy.id < wanted; });
}

void PhysicsWorld::IndexFrom(std::size_t first) {
    for (std::size_t i = first; i < proxies_.size(); ++i) {
        const std::uint32_t id = proxies_[i].id;
        if (id >= kIndexedIds) continue;
        // Growth at least doubles: id 100 on an empty table makes 101 slots, id 101 then makes
        // 202. The table can extend past kIndexedIds this way, but slots up there stay 0 and
        // FindProxy falls back to the binary search.
        if (id >= indexOfId_.size()) indexOfId_.resize(std::max<std::size_t>(id + 1, 2 * indexOfId_.size()), 0);
        indexOfId_[id] = static_cast<std::uint32_t>(i + 1);
    }
}

bool PhysicsWorld::SetProxy(std::uint32_t id, const ProxyDesc& desc) {
    std::string_view problem = FindShapeProblem(desc.shape);
    if (problem.empty() && !IsLayer(desc.layer)) problem = "its layer is outside 0..31";
    if (!problem.empty()) {
        Log::Error("PhysicsWorld: proxy " + std::to_string(id) + " refused because " + std::string(problem) +
                   "; it keeps its previous state");
        return false;
    }

    Proxy updated{id, desc, {}};
    updated.desc.shape = Normalised(desc.shape);
    updated.bounds = BoundsOf(updated.desc.shape);

    const auto at = FindProxy(id);
    if (at == proxies_.end() || at->id != id) {
        const auto index = static_cast<std::size_t>(at - proxies_.begin());
        proxies_.insert(at, updated);
        IndexFrom(index);
        return true;
    }
    // The old flag has to be read before the assignment overwrites it. Replacing in place keeps id
    // and index, so indexOfId_ needs no update.
    const bool wasEnabled = at->desc.enabled;
    *at = updated;
    if (wasEnabled && !desc.enabled) ForgetPairsOf(id);
    return true;
}

bool PhysicsWorld::MoveSphere(std::uint32_t id, const glm::vec3& centre) {
    const auto at = FindProxy(id);
    if (at == proxies_.end() || at->id != id) return false;
    auto* sphere = std::get_if<Sphere>(&at->desc.shape);
    if (!sphere) return false;
    // The radius was checked when the sphere was set; only the centre is new.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) {
        Log::Error("PhysicsWorld: proxy " + std::to_string(id) +
                   " refused because its sphere centre is not a finite point; it keeps its previous state");
        return false;
    }
    // The bounds must follow the centre, since Step and OverlapSphere reject by bounds before
    // looking at the shape. Radius 0.5 at (1, 2, 3) gives (0.5, 1.5, 2.5) to (1.5, 2.5, 3.5).
    sphere->centre = centre;
    const glm::vec3 reach(sphere->radius);
    at->bounds = {centre - reach, centre + reach};
    return true;
}

bool PhysicsWorld::SetProxyEnabled(std::uint32_t id, bool enabled) {
    const auto at = FindProxy(id);
    if (at == proxies_.end() || at->id != id) return false;
    const bool wasEnabled = at->desc.enabled;
    at->desc.enabled = enabled;
    if (wasEnabled && !enabled) ForgetPairsOf(id);
    return true;
}

bool PhysicsWorld::RemoveProxy(std::uint32_t id) {
    // Ignored pairs may name ids that were never set, so they go either way.
    std::erase_if(ignored_, [id](std::uint64_t key) { return FirstOf(key) == id || SecondOf(key) == id; });
    const auto at = FindProxy(id);
    if (at == proxies_.end() || at->id != id) return false;
    // A stale slot would send FindProxy to whichever proxy moved into this index, or past the end.
    // IndexFrom cannot clear it, as it only writes slots of proxies still stored, here those the
    // erase shifts down by one.
    if (id < indexOfId_.size()) indexOfId_[id] = 0;
    const auto index = static_cast<std::size_t>(at - proxies_.begin());
    proxies_.erase(at);
    IndexFrom(index);
    ForgetPairsOf(id);
    return true;
}

bool PhysicsWorld::HasProxy(std::uint32_t id) const {
    const auto at = FindProxy(id);
    return at != proxies_.end() && at->id == id;
}

// Erasing keeps the remaining pairs in key order, which AreTouching and the comparison in Step
// rely on. newContacts_ is not changed, so until the next Step it may still name this id.
void PhysicsWorld::ForgetPairsOf(std::uint32_t id) {
    std::erase_if(touching_, [id](const TouchingPair& pair) {
        return FirstOf(pair.key) == id || SecondOf(pair.key) == id;
    });
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (!IsLayer(a) || !IsLayer(b)) {
        Log::Error("PhysicsWorld: cannot set the collision of layers " + std::to_string(a) + " and " +
                   std::to_string(b) + ": layers are 0..31");
        return;
    }
    layers_.SetCollides(a, b, collide);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return IsLayer(a) && IsLayer(b) && layers_.Collides(a, b);
}

void PhysicsWorld::SetPairIgnored(std::uint32_t a, std::uint32_t b, bool ignored) {
    if (a == b) {
        Log::Error("PhysicsWorld: cannot ignore proxy " + std::to_string(a) + " paired with itself");
        return;
    }
    const std::uint64_t key = PairKey(a, b);
    const auto at = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    const bool present = at != ignored_.end() && *at == key;
    if (ignored && !present) ignored_.insert(at, key);
    if (!ignored && present) ignored_.erase(at);
}

bool PhysicsWorld::IsPairIgnored(std::uint32_t a, std::uint32_t b) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), PairKey(a, b));
}

void PhysicsWorld::Step() {
    // Bit n is set when layer n holds an enabled proxy. The layer lists hold positions in
    // proxies_, not ids, so they are valid only while proxies_ stays unchanged, as it does during
    // Step.
    std::uint32_t present = 0;
    for (auto& indices : byLayer_) indices.clear();
    for (std::uint32_t index = 0; index < proxies_.size(); ++index) {
        if (!proxies_[index].desc.enabled) continue;
        const int layer = proxies_[index].desc.layer;
        byLayer_[static_cast<std::size_t>(layer)].push_back(index);
        present |= std::uint32_t{1} << layer;
    }

    found_.clear();
    // Bit b of throughGrid[a]: pairs of layers a and b are found by the grid.
    std::array<std::uint32_t, kLayerCount> throughGrid{};
    bool gridNeeded = false;
    for (int a = 0; a < kLayerCount; ++a) {
        if (!((present >> a) & 1u)) continue;
        for (int b = a; b < kLayerCount; ++b) {
            if (!((present >> b) & 1u) || !layers_.Collides(a, b)) continue;
            if (TestDirectly(byLayer_[a].size(), byLayer_[b].size(), a == b)) {
                TestLayersDirectly(a, b);
            } else {
                // Both directions are recorded because the grid hands over pairs in insertion
                // order, so either layer may come first.
                throughGrid[a] |= std::uint32_t{1} << b;
                throughGrid[b] |= std::uint32_t{1} << a;
                gridNeeded = true;
            }
        }
    }
    if (gridNeeded) {
        grid_.Clear();
        for (std::uint32_t index = 0; index < proxies_.size(); ++index) {
            const Proxy& proxy = proxies_[index];
            if (proxy.desc.enabled && throughGrid[proxy.desc.layer] != 0) grid_.Insert(index, proxy.bounds);
        }
        grid_.ForEachPair([this, &throughGrid](std::uint32_t a, std::uint32_t b) {
            // The grid also meets pairs that were already tested directly. With 6 proxies each in
            // layers 1 and 2, all colliding, 1-1 and 2-2 are tested directly and 1-2 goes through
            // the grid; without this check an overlap inside layer 1 would be found twice and
            // reported as two contacts.
            if ((throughGrid[proxies_[a].desc.layer] >> proxies_[b].desc.layer) & 1u) TestPair(a, b);
        });
    }
    std::sort(found_.begin(), found_.end(),
              [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; });

    // Both lists are sorted by key, so the new pairs are a linear difference.
    newContacts_.clear();
    auto before = touching_.begin();
    // With A and C touching before and A and B found now, A is skipped, B is reported as new, and
    // C drops out at the swap below. Only keys are compared, so a changed trigger flag alone gives
    // no new contact.
    for (const TouchingPair& pair : found_) {
        while (before != touching_.end() && before->key < pair.key) ++before;
        if (before != touching_.end() && before->key == pair.key) continue;
        newContacts_.push_back({FirstOf(pair.key), SecondOf(pair.key), pair.isTrigger});
    }
    touching_.swap(found_);
}

void PhysicsWorld::TestLayersDirectly(int a, int b) {
    const std::vector<std::uint32_t>& first = byLayer_[static_cast<std::size_t>(a)];
    const std::vector<std::uint32_t>& second = byLayer_[static_cast<std::size_t>(b)];
    for (std::size_t i = 0; i < first.size(); ++i) {
        const Aabb& bounds = proxies_[first[i]].bounds;
        // Within one layer each pair is met once, from its earlier proxy.
        for (std::size_t j = a == b ? i + 1 : 0; j < second.size(); ++j) {
            if (bounds.Intersects(proxies_[second[j]].bounds)) TestPair(first[i], second[j]);
        }
    }
}

// Takes positions in proxies_ and expects the caller to have compared the bounds. One trigger side
// makes the whole pair a trigger pair.
void PhysicsWorld::TestPair(std::uint32_t indexA, std::uint32_t indexB) {
    const Proxy& a = proxies_[indexA];
    const Proxy& b = proxies_[indexB];
    // Cheapest refusals first; the exact test last.
    if (!a.desc.onRigidBody && !b.desc.onRigidBody) return;
    if (!layers_.Collides(a.desc.layer, b.desc.layer)) return;
    const std::uint64_t key = PairKey(a.id, b.id);
    if (!ignored_.empty() && std::binary_search(ignored_.begin(), ignored_.end(), key)) return;
    if (!Overlaps(a.desc.shape, b.desc.shape)) return;
    found_.push_back({key, a.desc.isTrigger || b.desc.isTrigger});
}

bool PhysicsWorld::AreTouching(std::uint32_t a, std::uint32_t b) const {
    const std::uint64_t key = PairKey(a, b);
    const auto at = std::lower_bound(touching_.begin(), touching_.end(), key,
                                     [](const TouchingPair& pair, std::uint64_t wanted) { return pair.key < wanted; });
    return at != touching_.end() && at->key == key;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                 bool includeTriggers, std::vector<std::uint32_t>& found) const {
    found.clear();
    const Sphere probe{centre, radius};
    if (const std::string_view problem = FindShapeProblem(probe); !problem.empty()) {
        Log::Error("PhysicsWorld: sphere overlap query refused because " + std::string(problem));
        return;
    }
    // One pass over the cached bounds: the grid describes the shapes of the
    // last Step, while the query must see the shapes as they are now, and a
    // single query is cheaper than rebuilding the grid.
    const Aabb probeBounds = BoundsOf(probe);
    // Walking in id order gives the result its increasing order. Ignored pairs, the layer matrix
    // and onRigidBody play no part here: layerMask alone chooses the layers, so a mask of 5 admits
    // layers 0 and 2.
    for (const Proxy& proxy : proxies_) {
        if (!proxy.desc.enabled || !((layerMask >> proxy.desc.layer) & 1u)) continue;
        if (proxy.desc.isTrigger && !includeTriggers) continue;
        if (!probeBounds.Intersects(proxy.bounds)) continue;
        const bool overlaps =
            std::visit([&probe](const auto& shape) { return Overlaps(probe, shape); }, proxy.desc.shape);
        if (overlaps) found.push_back(proxy.id);
    }
}

}  // namespace engine::physics
