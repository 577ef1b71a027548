#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/AutopilotLattice.h"

namespace {

constexpr float kStep = 0.3f;
const glm::vec2 kPlaygroundMin(-2.4f, -3.0f), kPlaygroundMax(2.4f, 4.8f);
constexpr float kWallLimit = 0.08f;

struct Disc {
    glm::vec2 centre;
    float radius;
    std::uint16_t freeAfter;
};

// What the lattice must hold: each point takes the still raster's value and
// that of every disc holding the centre of the raster cell the point falls in,
// as if the discs had been stamped into the whole raster.
std::uint16_t Expected(const AutopilotLattice& lattice, int x, int y, const std::vector<Disc>& discs) {
    const glm::vec2 point = lattice.Point(x, y);
    std::uint16_t value = lattice.StaticAt(point);
    const int cell = AutopilotLattice::CellOf(point);
    if (cell < 0) return value;
    const glm::vec2 centre = AutopilotLattice::CellCentre(cell);
    for (const Disc& disc : discs) {
        const glm::vec2 d = centre - disc.centre;
        if (d.x * d.x + d.y * d.y <= disc.radius * disc.radius) value = std::max(value, disc.freeAfter);
    }
    return value;
}

// A snake of `length` nodes, a step apart, its head at `head` and its body
// trailing along `trail` (one move per node, head first), as discs that free
// one after another from the tail; and a bomb that never frees.
std::vector<Disc> Snake(glm::vec2 head, const std::string& trail, glm::vec2 bomb) {
    std::vector<Disc> discs;
    std::vector<glm::vec2> nodes{head};
    for (const char move : trail) {
        const glm::vec2 back = move == 'L' ? glm::vec2(kStep, 0) : move == 'R' ? glm::vec2(-kStep, 0)
                             : move == 'U' ? glm::vec2(0, -kStep) : glm::vec2(0, kStep);
        nodes.push_back(nodes.back() + back);
    }
    const int length = static_cast<int>(nodes.size());
    for (int k = 1; k < length; ++k)
        discs.push_back({nodes[static_cast<std::size_t>(k)], 0.24f, static_cast<std::uint16_t>(length - k)});
    discs.push_back({bomb, 0.27f, AutopilotLattice::kForever});
    return discs;
}

}  // namespace

TEST(AutopilotLattice, DiscsLaidOnTheLatticeMatchDiscsStampedIntoTheRaster) {
    struct Case {
        const char* what;
        glm::vec2 head;
        std::string trail;
        glm::vec2 bomb;
    };
    // Heads off the board's grid (a slide cut short), at the walls, in corners,
    // coiled bodies and ones reaching past the playground.
    const Case cases[] = {
        {"on the grid", {0.0f, 0.0f}, "LLLUUURRRDD", {1.2f, 1.2f}},
        {"a third into a slide", {0.1f, -0.05f}, "RRRRDDDLLL", {-0.9f, 2.1f}},
        {"just off a cell boundary", {0.025f, 0.0751f}, "UUUULLLLDDDD", {0.37f, -1.13f}},
        {"by the left wall", {-2.38f, 1.0f}, "DDDDDDDDDDRR", {-2.2f, 3.0f}},
        {"in the top right corner", {2.41f, 4.79f}, "LLLLDDDDRRRR", {2.0f, 4.0f}},
        {"coiled", {0.61f, 0.59f}, "LLDDRRRUUULLLLDDDDRRRRR", {0.0f, -2.9f}},
        {"trailing out of the playground", {-2.3f, -2.9f}, "LLLLUUUU", {-3.5f, -3.5f}},
    };
    AutopilotLattice lattice(kStep, kPlaygroundMin, kPlaygroundMax, kWallLimit);
    lattice.BlockBox({-0.6f, 1.8f}, {0.3f, 2.4f});
    lattice.BlockBox({1.5f, -1.2f}, {1.9f, 0.9f});
    for (const Case& c : cases) {
        const std::vector<Disc> discs = Snake(c.head, c.trail, c.bomb);
        lattice.Begin(c.head);
        for (const Disc& disc : discs) lattice.AddDisc(disc.centre, disc.radius, disc.freeAfter);
        int blockedByDiscs = 0;
        for (int y = lattice.LowY(); y <= lattice.HighY(); ++y)
            for (int x = lattice.LowX(); x <= lattice.HighX(); ++x) {
                const std::uint16_t expected = Expected(lattice, x, y, discs);
                ASSERT_EQ(lattice.At(x, y), expected) << c.what << " at lattice point " << x << ", " << y;
                if (expected != lattice.StaticAt(lattice.Point(x, y))) ++blockedByDiscs;
            }
        // The discs did land on the lattice (the body right behind the head at least).
        EXPECT_GE(blockedByDiscs, 2) << c.what;
        // Outside its bounds the lattice is closed.
        EXPECT_EQ(lattice.At(lattice.LowX() - 1, 0), AutopilotLattice::kForever) << c.what;
        EXPECT_EQ(lattice.At(0, lattice.HighY() + 1), AutopilotLattice::kForever) << c.what;
    }
}

TEST(AutopilotLattice, TheStillRasterIsFreeInsideThePlaygroundAndBlockedInBoxes) {
    AutopilotLattice lattice(kStep, kPlaygroundMin, kPlaygroundMax, kWallLimit);
    lattice.BlockBox({0.5f, 0.5f}, {1.0f, 1.0f});
    struct Probe {
        glm::vec2 at;
        bool blocked;
    };
    const Probe probes[] = {
        {{0.0f, 0.0f}, false},   {{0.75f, 0.75f}, true}, {{2.45f, 0.0f}, false}, {{2.6f, 0.0f}, true},
        {{0.0f, -3.2f}, true},   {{-2.47f, 4.87f}, false}, {{-9.0f, 0.0f}, true},  {{0.0f, 9.0f}, true},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(lattice.StaticAt(p.at) == AutopilotLattice::kForever, p.blocked) << p.at.x << ", " << p.at.y;
    lattice.ClearStatic();
    EXPECT_EQ(lattice.StaticAt({0.75f, 0.75f}), 0);
}
