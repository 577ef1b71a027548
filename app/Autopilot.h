#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/PlayerDirection.h"

namespace engine {
class Engine;
}

// Plays the snake the way a player would, through the arrow buttons: just
// before each step it weighs going on and the two turns, keeps to moves that
// leave the head room to live, and takes the shortest way to the fruit.
//
// It plans on the lattice of steps the head can reach (the head's own
// position plus whole steps), not on the board's grid, because the snake
// drifts off that grid whenever a slide is cut short by the next step. Walls,
// obstacles, bombs and the body are stamped into a fine occupancy raster; a
// body node counts as gone once the tail has moved past it.
class Autopilot {
public:
    Autopilot();
    // Called once before each frame of play with the coming frame's time.
    void Drive(engine::Engine& engine, float frameTime);
    int Turns() const { return turns_; }

private:
    struct Candidate {
        PlayerDirection direction;
        int fruitSteps;
        int room;
    };

    void StampStatic(engine::Engine& engine);
    void StampDynamic(engine::Engine& engine, const std::vector<glm::vec2>& body);
    void StampDisc(glm::vec2 centre, float radius, std::uint16_t freeAfter);
    void StampBox(glm::vec2 min, glm::vec2 max, std::uint16_t value, std::vector<std::uint16_t>& raster);
    std::uint16_t BlockedUntil(glm::vec2 point) const;
    // Samples the raster at the lattice points of whole steps from `start`.
    void SampleLattice(glm::vec2 start);
    Candidate Evaluate(PlayerDirection direction, glm::vec2 fruit, bool hasFruit);

    std::vector<std::uint16_t> static_;
    std::vector<std::uint16_t> raster_;
    std::size_t staticObstacles_ = static_cast<std::size_t>(-1);
    const void* staticScene_ = nullptr;
    std::vector<int> depth_;
    std::vector<std::uint16_t> lattice_;
    glm::vec2 origin_{0.0f};
    int loX_ = 0, hiX_ = 0, loY_ = 0, hiY_ = 0;
    std::vector<int> queue_;
    int turns_ = 0;
};
