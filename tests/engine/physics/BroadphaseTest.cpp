/*
 * Compares the collision search with plain tests of every pair on random but repeatable scenes. A
 * scene generator supplies proxies, filter rules and the expected contacts. One test checks the
 * grid's pairs of bounds directly; the others feed whole scenes to a world, step it and compare
 * the contacts it reports. A world must be configured and given its proxies before Step, and the
 * expected contacts are worked out from the same proxies and that world's own rules.
 */
#include "engine/physics/Overlap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/UniformGrid.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace engine::physics {

// GoogleTest looks for this in the namespace of Contact and uses it to print contacts when a
// comparison fails.
void PrintTo(const Contact& c, std::ostream* out);

namespace {

struct SceneProxy {
    std::uint32_t id;
    ProxyDesc desc;
};

// A few hundred spheres and turned boxes of mixed sizes crowded around the
// board, with two that cover far more cells than the grid files per item.
// With fewOnSomeLayers, a layer holds three large proxies (a few against
// many, tested without the grid) and another a handful that meet each other.
class RandomScene {
public:
    RandomScene(const RandomScene&) = delete;
    RandomScene& operator=(const RandomScene&) = delete;
    // The seed fixes the scene for a given standard library; the distributions and the shuffle may
    // give other values with another one.
    explicit RandomScene(unsigned seed, bool fewOnSomeLayers = false) : random_(seed) {
        // Takes 300 distinct ids out of 1000 in shuffled order, so ids have gaps and do not follow
        // the order of insertion.
        std::vector<std::uint32_t> ids(1000);
        std::iota(ids.begin(), ids.end(), 0u);
        std::shuffle(ids.begin(), ids.end(), random_);
        for (int n = 0; n < 300; ++n) proxies.push_back({ids[n], RandomDesc()});
        // Only the shapes are replaced; layer, trigger and body flags stay random. The box is 6 by
        // 6 units wide, the sphere 4 across.
        proxies[17].desc.shape = Box{{0, 0, 5.6f}, {3.0f, 3.0f, 0.1f}, {1, 0, 0, 0}};
        proxies[18].desc.shape = Sphere{{1, 1, 5.8f}, 2.0f};
        if (fewOnSomeLayers) {
            for (int n = 0; n < 3; ++n) {
                // Layers 8 and 9 are otherwise empty, as random proxies get 0 to 3. The body flag
                // is forced because pairs without a rigid body are not reported, and these three
                // are meant to meet many others.
                proxies[n].desc.layer = 8;
                proxies[n].desc.shape = Sphere{{Uniform(-2, 2), Uniform(-2, 2), 5.8f}, 0.8f};
                proxies[n].desc.onRigidBody = true;
            }
            for (int n = 3; n < 10; ++n) {
                proxies[n].desc.layer = 9;
                proxies[n].desc.shape = Sphere{{Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f), 5.8f}, 0.3f};
            }
        }
        for (int n = 0; n < 40; ++n) {
            // Both ends are drawn independently, so a proxy may be paired with itself; Configure
            // leaves such pairs out.
            ignored.emplace_back(proxies[Index()].id, proxies[Index()].id);
        }
    }

    // Moves every proxy a little and switches a few on or off.
    void Jiggle() {
        for (SceneProxy& proxy : proxies) {
            const glm::vec3 shift(Uniform(-0.1f, 0.1f), Uniform(-0.1f, 0.1f), Uniform(-0.05f, 0.05f));
            // The generic lambda serves each kind of shape, as long as it has a centre.
            std::visit([&shift](auto& shape) { shape.centre += shift; }, proxy.desc.shape);
            // About 15 of the 300 proxies flip in each call, so contacts also begin and end
            // without movement.
            if (Uniform(0, 1) < 0.05f) proxy.desc.enabled = !proxy.desc.enabled;
        }
    }

    // Every world that is to be compared needs the same rules, so call this on each before
    // stepping it.
    void Configure(PhysicsWorld& world) const {
        world.SetLayersCollide(1, 2, false);
        world.SetLayersCollide(3, 3, false);
        world.SetLayersCollide(8, 2, false);
        for (const auto& [a, b] : ignored) {
            if (a != b) world.SetPairIgnored(a, b, true);
        }
    }

    // What the world should find, by testing every pair.
    std::vector<Contact> TouchingByBruteForce(const PhysicsWorld& rules) const {
        std::vector<Contact> touching;
        for (const SceneProxy& a : proxies) {
            for (const SceneProxy& b : proxies) {
                // Requiring the smaller id first visits each pair once and drops a proxy paired
                // with itself.
                if (a.id >= b.id || !a.desc.enabled || !b.desc.enabled) continue;
                if (!a.desc.onRigidBody && !b.desc.onRigidBody) continue;
                // The rules are read back from the world, so the expected result follows whatever
                // filters were set on it.
                if (!rules.LayersCollide(a.desc.layer, b.desc.layer) || rules.IsPairIgnored(a.id, b.id)) continue;
                if (Overlaps(a.desc.shape, b.desc.shape)) {
                    touching.push_back({a.id, b.id, a.desc.isTrigger || b.desc.isTrigger});
                }
            }
        }
        // Proxies are stored in shuffled id order, while the world's contacts are compared as a
        // list sorted by first and then second id.
        std::sort(touching.begin(), touching.end(), [](const Contact& x, const Contact& y) {
            return std::pair(x.first, x.second) < std::pair(y.first, y.second);
        });
        return touching;
    }

    std::vector<SceneProxy> proxies;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ignored;

private:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    // The upper bound is inclusive and must stay one below the number of proxies.
    std::size_t Index() { return std::uniform_int_distribution<std::size_t>(0, 299)(random_); }

    ProxyDesc RandomDesc() {
        const glm::vec3 centre(Uniform(-3, 3), Uniform(-3, 3), Uniform(5.5f, 6.0f));
        ProxyDesc desc;
        if (Uniform(0, 1) < 0.5f) {
            desc.shape = Sphere{centre, Uniform(0.05f, 0.4f)};
        } else {
            const glm::vec3 axis(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
            // The small Z offset keeps a zero axis from being normalised, which would give an
            // invalid rotation.
            const glm::quat turn = glm::angleAxis(Uniform(0, 6.3f), glm::normalize(axis + glm::vec3(0, 0, 1e-3f)));
            desc.shape = Box{centre, {Uniform(0.05f, 0.4f), Uniform(0.05f, 0.4f), Uniform(0.05f, 0.4f)}, turn};
        }
        // The cast cuts off the fraction: 0.7 gives layer 0 and 3.5 gives layer 3, so 4 is never
        // reached.
        desc.layer = static_cast<int>(Uniform(0, 3.99f));
        desc.isTrigger = Uniform(0, 1) < 0.3f;
        desc.onRigidBody = Uniform(0, 1) < 0.4f;
        desc.enabled = Uniform(0, 1) < 0.9f;
        return desc;
    }

    std::mt19937 random_;
};

// Returns the contacts of now whose pair is missing from before, comparing ids and not the trigger
// flag. The order of now is kept, so a sorted list stays sorted.
std::vector<Contact> Entered(const std::vector<Contact>& now, const std::vector<Contact>& before) {
    std::vector<Contact> entered;
    for (const Contact& c : now) {
        const bool was = std::any_of(before.begin(), before.end(), [&c](const Contact& b) {
            return b.first == c.first && b.second == c.second;
        });
        if (!was) entered.push_back(c);
    }
    return entered;
}

// A span has no equality operator; a vector can be compared and printed by GoogleTest.
std::vector<Contact> Copy(std::span<const Contact> contacts) { return {contacts.begin(), contacts.end()}; }

TEST(Broadphase, GridReportsEveryIntersectingPairOnce) {
    const RandomScene scene(7);
    std::vector<Aabb> bounds;
    for (const SceneProxy& proxy : scene.proxies) bounds.push_back(BoundsOf(Normalised(proxy.desc.shape)));

    std::map<std::pair<std::uint32_t, std::uint32_t>, int> expected;
    for (std::uint32_t a = 0; a < bounds.size(); ++a) {
        for (std::uint32_t b = a + 1; b < bounds.size(); ++b) {
            if (bounds[a].Intersects(bounds[b])) expected[{a, b}] = 1;
        }
    }
    // Guards against a scene so sparse that the comparison would prove little.
    ASSERT_GT(expected.size(), 300u);

    // Small cells send many items down the oversized path, large ones crowd
    // many items into each cell.
    for (const float cellSize : {0.1f, 0.6f, 5.0f}) {
        SCOPED_TRACE(cellSize);
        UniformGrid grid(cellSize);
        for (std::uint32_t n = 0; n < bounds.size(); ++n) grid.Insert(n, bounds[n]);
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> reported;
        // Counting catches pairs reported twice, as a 2 differs from the expected 1. A pair given
        // with the larger index first fails too, since it makes a key that is not expected.
        grid.ForEachPair([&reported](std::uint32_t a, std::uint32_t b) { ++reported[{a, b}]; });
        EXPECT_EQ(reported, expected);
    }
}

TEST(Broadphase, WorldAgreesWithBruteForceOverTwoSteps) {
    for (const bool fewOnSomeLayers : {false, true}) {
        SCOPED_TRACE(fewOnSomeLayers ? "a few proxies on some layers" : "every layer crowded");
        RandomScene scene(11, fewOnSomeLayers);
        PhysicsWorld world;
        scene.Configure(world);
        for (const SceneProxy& proxy : scene.proxies) ASSERT_TRUE(world.SetProxy(proxy.id, proxy.desc));

        world.Step();
        const std::vector<Contact> first = scene.TouchingByBruteForce(world);
        ASSERT_GT(first.size(), 50u);
        // Nothing was touching before the first step, so every contact counts as new and the full
        // brute-force list is expected.
        EXPECT_EQ(Copy(world.NewContacts()), first);

        scene.Jiggle();
        // Sending a proxy under a known id updates it; the disabled ones are sent as well, so the
        // world learns that they were switched off.
        for (const SceneProxy& proxy : scene.proxies) world.SetProxy(proxy.id, proxy.desc);
        world.Step();
        const std::vector<Contact> second = scene.TouchingByBruteForce(world);
        const std::vector<Contact> entered = Entered(second, first);
        ASSERT_FALSE(entered.empty());
        ASSERT_LT(entered.size(), second.size()) << "some pairs must stay touching";
        // The second step reports only pairs that began to touch. Those that stayed in contact are
        // absent here and are checked through AreTouching instead.
        EXPECT_EQ(Copy(world.NewContacts()), entered);
        for (const Contact& c : second) EXPECT_TRUE(world.AreTouching(c.first, c.second));
        // With the arguments swapped, Entered yields the pairs that touched after the first step
        // but no longer do.
        for (const Contact& c : Entered(first, second)) EXPECT_FALSE(world.AreTouching(c.first, c.second));
    }
}

TEST(Broadphase, SameSceneGivesSameContactsWhateverTheInsertionOrderAndCellSize) {
    const RandomScene scene(23);
    PhysicsWorld reference;
    scene.Configure(reference);
    for (const SceneProxy& proxy : scene.proxies) reference.SetProxy(proxy.id, proxy.desc);
    reference.Step();

    for (const float cellSize : {0.25f, 2.0f}) {
        SCOPED_TRACE(cellSize);
        PhysicsWorld world(cellSize);
        scene.Configure(world);
        // Inserted in reverse, so a result that depended on insertion order would differ from the
        // reference.
        for (auto proxy = scene.proxies.rbegin(); proxy != scene.proxies.rend(); ++proxy) {
            world.SetProxy(proxy->id, proxy->desc);
        }
        world.Step();
        // The lists are compared element by element, so the order of the contacts must agree as
        // well as the set.
        EXPECT_EQ(Copy(world.NewContacts()), Copy(reference.NewContacts()));
    }
}

}  // namespace
}  // namespace engine::physics
