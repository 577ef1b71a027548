#pragma once
#include "engine/physics/Aabb.h"
#include "engine/physics/Contact.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/ProxyDesc.h"
#include "engine/physics/UniformGrid.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::physics {

// The colliders of the running scenes, as proxies with ids chosen by their
// owner. Every physics step the owner sets the current world-space shapes and
// calls Step(); NewContacts() then lists the pairs that began touching.
//
// Touch state is kept per pair: a pair enters once, and enters again only
// after it stopped touching, or after one side was removed or disabled and
// came back. Filters (layers, ignored pairs, rigid bodies) are applied at the
// next Step; removing or disabling a proxy forgets its pairs at once.
//
// Same inputs give the same contacts in the same order. Once its vectors have
// grown, a Step and the update of an existing proxy allocate nothing.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = LayerMatrix::kLayerCount;
    static constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};
    // Two grid steps of the board: a 0.3 piece covers one to four cells.
    static constexpr float kDefaultCellSize = 0.6f;

    // A cell size that is not positive and finite is reported and replaced by
    // the default.
    explicit PhysicsWorld(float cellSize = kDefaultCellSize);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    PhysicsWorld(PhysicsWorld&&) = default;
    PhysicsWorld& operator=(PhysicsWorld&&) = default;

    // Adds the proxy or replaces its description. A description with a bad
    // shape or layer is reported and refused (returns false); the proxy then
    // keeps what it had. Disabling a proxy forgets its pairs.
    bool SetProxy(std::uint32_t id, const ProxyDesc& desc);
    // Moves a sphere proxy's centre and keeps the rest of its description: the
    // same as SetProxy with that description, for less. A centre that is not
    // finite is reported and refused; false then, and for an unknown id or a
    // proxy that is not a sphere, which keep what they had.
    bool MoveSphere(std::uint32_t id, const glm::vec3& centre);
    // Forgets the proxy, its touching pairs and its ignored pairs (also those
    // set before it was ever added), so a later proxy with the same id starts
    // afresh. Returns false when no proxy had the id.
    bool RemoveProxy(std::uint32_t id);
    // Switches a proxy on or off, keeping its shape; false for an unknown id.
    bool SetProxyEnabled(std::uint32_t id, bool enabled);
    bool HasProxy(std::uint32_t id) const;
    std::size_t ProxyCount() const { return proxies_.size(); }

    // Layers outside 0..31 are reported and change nothing.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // An ignored pair never touches. Ids need not be present yet.
    void SetPairIgnored(std::uint32_t a, std::uint32_t b, bool ignored);
    bool IsPairIgnored(std::uint32_t a, std::uint32_t b) const;

    // Finds the touching pairs of the enabled proxies and updates the touch
    // state. Pairs are looked for layer pair by layer pair among the layers
    // that may touch: a few proxies against many (a snake's head against
    // its body) are tested directly, and only crowded layer pairs go through
    // the grid.
    void Step();
    // The pairs that began touching in the last Step, ordered by (first, second).
    std::span<const Contact> NewContacts() const { return newContacts_; }
    bool AreTouching(std::uint32_t a, std::uint32_t b) const;

    // Clears `found` and fills it, in increasing id order, with the enabled
    // proxies that overlap the sphere, whose layer is in `layerMask` (bit n for
    // layer n) and, unless includeTriggers, that are not triggers. Reads the
    // shapes as last set, stepped or not. Allocates only when `found` must
    // grow. A bad centre or radius is reported and finds nothing.
    void OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask, bool includeTriggers,
                       std::vector<std::uint32_t>& found) const;

private:
    struct Proxy {
        std::uint32_t id;
        ProxyDesc desc;
        Aabb bounds;
    };
    struct TouchingPair {
        std::uint64_t key;
        bool isTrigger;
    };

    static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b);
    std::vector<Proxy>::iterator FindProxy(std::uint32_t id);
    std::vector<Proxy>::const_iterator FindProxy(std::uint32_t id) const;
    void ForgetPairsOf(std::uint32_t id);
    // Brings indexOfId_ up to date for the proxies from `first` on.
    void IndexFrom(std::size_t first);
    void TestPair(std::uint32_t indexA, std::uint32_t indexB);
    // Tests every pair of proxies of layers a and b whose bounds meet.
    void TestLayersDirectly(int a, int b);

    LayerMatrix layers_;
    UniformGrid grid_;
    std::vector<Proxy> proxies_;          // sorted by id
    // Ids below kIndexedIds: 1 + the proxy's index in proxies_, 0 for none.
    static constexpr std::uint32_t kIndexedIds = 1u << 16;
    std::vector<std::uint32_t> indexOfId_;
    std::vector<std::uint64_t> ignored_;  // sorted pair keys
    std::vector<TouchingPair> touching_;  // sorted by key
    std::vector<TouchingPair> found_;     // scratch of Step
    std::array<std::vector<std::uint32_t>, kLayerCount> byLayer_;  // scratch of Step: enabled proxies' indices
    std::vector<Contact> newContacts_;
};

}  // namespace engine::physics
