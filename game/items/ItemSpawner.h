#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Collider.h"
#include "engine/core/Transform.h"
#include "game/items/Pickups.h"

// Places the items of the board: one fruit at a time and bombs in waves. A
// placement draws a random grid cell inside the playground and keeps drawing,
// once per drawn frame, until the cell is clear of colliders and far enough
// from the snake's head. Items come from the object pool and are put under
// the pickups parent, which is emptied at game over and when a game begins.
// Driven only by the game events; placements already under way are never
// cancelled, not even by game over.
class ItemSpawner : public engine::Behaviour {
public:
    // Entry 0 is the fruit, entry 2 (ItemType::BigBomb) the bomb; entry 1 is unused.
    std::vector<Pickups> pickups;
    // The snake's head; found with the pickups parent when a game commences.
    engine::Ref<engine::Transform> snakeHead;
    // Parent of every placed item: the object tagged "PickupsParent".
    engine::Ref<engine::Transform> pickupsParent;
    // Bombs still to place in the running wave, shared by its placements.
    std::int32_t bombAmount = 1;

    // value / multipleOf rounded to the nearest whole number, halves to the
    // even one, times multipleOf.
    static float RoundToMultipleOf(float value, float multipleOf);

    void OnFirstFrame() override;

private:
    void OnFruitAte(std::int32_t scoreAdded, glm::vec3 position);
    void OnCreateBomb(std::int32_t amount);
    void OnGameCommence();
    void OnGameOver();

    engine::Routine CreateFruitRandom(bool playEatFruit);
    engine::Routine CreateBombRandom();
    // A random cell of the playground on a grid of `step`, at the board height.
    static glm::vec3 DrawCandidate(float step);
    // True when no collider overlaps the candidate's clearance sphere and the
    // candidate lies more than `headClearance` from the head in the board plane.
    bool IsFree(const glm::vec3& candidate, float headClearance);
    // Takes a clone of the entry's template from the pool, placed, under the
    // pickups parent. False, with an error logged, when that cannot be done.
    bool Place(std::size_t entry, const glm::vec3& position, const glm::quat& rotation);

    // Reused by every overlap query, so that trying a cell allocates nothing.
    std::vector<engine::Collider*> overlaps_;
};
