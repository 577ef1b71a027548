#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/AutopilotLattice.h"
#include "game/core/PlayerDirection.h"

#include "engine/base/Ref.h"

namespace engine {
class Engine;
class SceneObject;
}
class PlayerController;
class PlayerInput;

// Plays the snake the way a player would, through the arrow buttons: just
// before each step it weighs going on and the two turns, keeps to moves that
// leave the head room to live, and takes the shortest way to the fruit.
//
// It plans on the lattice of steps the head can reach (where the head's
// slide ends plus whole steps), not on the board's grid, because the snake
// drifts off that grid whenever a slide is cut short by the next step. Walls
// and obstacles are stamped into a fine occupancy raster once a layout, bombs
// and the body (where each node's slide ends) are laid on the lattice every
// step (AutopilotLattice); a body node counts as gone once the tail has moved
// past it, a step later when the snake is about to grow.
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
    void LayDynamic(engine::Engine& engine, const std::vector<glm::vec2>& body, bool growing);
    // The lattice points where the head reaches the fruit.
    void FindFruitPoints(glm::vec2 fruit);
    // A breadth-first walk of the lattice from the first step in `direction`.
    // With a fruit, the walk stops once it has found the fruit and counted
    // `enoughRoom` points, as more room decides nothing; with stepsToBeat > 0
    // (a move with room enough reaches the fruit in that many steps) it stops
    // without a fruit once it is that far, as it cannot do better.
    Candidate Evaluate(PlayerDirection direction, int enoughRoom, int stepsToBeat);

    // The object found with a tag, looked for again once it is gone or
    // switched off, or a scene came or went.
    struct Tagged {
        engine::Ref<engine::SceneObject> found;
        std::size_t scenes = 0;
        engine::SceneObject* Find(engine::Engine& engine, std::string_view tag);
    };

    AutopilotLattice lattice_;
    Tagged obstacles_, pickups_;
    engine::Ref<engine::SceneObject> player_;
    engine::Ref<PlayerController> controller_;
    engine::Ref<PlayerInput> input_;
    std::size_t staticObstacles_ = static_cast<std::size_t>(-1);
    const void* staticScene_ = nullptr;
    struct Visit {
        int index;
        int depth;
    };
    // Lattice points the current walk has reached carry its number.
    std::vector<std::uint32_t> visited_;
    std::uint32_t walk_ = 0;
    std::vector<Visit> queue_;
    std::vector<int> fruitPoints_;
    std::vector<glm::vec2> body_;
    int turns_ = 0;
};
