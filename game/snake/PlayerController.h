#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RigidBody.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/PlayerDirection.h"

// Moves the snake: a root object whose first three children (head, then two
// body nodes) carry rigid bodies. A timer of scaled frame time makes a step
// at the first physics step after it reaches movementFrequency; a turn makes
// a step at once. A step slides the head one node length in the current
// direction and every other node into the place its predecessor held, each
// slide lasting one step interval. A step that comes before the slides of
// the last one are over first puts every node at the end of its slide, so
// the nodes start and end each step on the lattice of node lengths. Steps
// happen only while the game is being played.
class PlayerController : public engine::Behaviour {
public:
    // Seconds per step: the step interval and the duration of each slide.
    float movementFrequency = 0.1f;
    PlayerDirection direction = PlayerDirection::Left;

    // Editor-set: the template of a grown body node, taken from the object pool.
    void SetNodeTemplate(const engine::Template* nodeTemplate) { this->nodeTemplate = nodeTemplate; }

    // Turns and steps at once; a reversal or a turn to the current heading
    // changes nothing, and a dir that is not one of the four directions is
    // reported and refused. The game state is not looked at: input only
    // calls this while the game is played.
    void SetInputDirection(PlayerDirection dir);
    // Places the head at headPos on the board plane and the two first body
    // nodes behind it, heading dir. Grown nodes are left where they are. A
    // dir that is not one of the four directions is reported and ignored.
    void SetSnakeInitialPosAndDir(const glm::vec3& headPos, PlayerDirection dir);
    const glm::vec3& InitialPosition() const { return initialPosition; }
    PlayerDirection InitialDirection() const { return initialDirection; }
    // movementFrequency := max(movementFrequency - amount, minMovementFreq).
    void DecreaseMovementFrequency(float amount, float minMovementFreq);

    // The snake's nodes, head first, tail last.
    const std::vector<engine::Ref<engine::RigidBody>>& Nodes() const { return nodes; }
    // Scaled seconds since the last step, and whether a step is due at the
    // next physics step: read by tools that steer the snake.
    float StepTimer() const { return counter; }
    bool StepDue() const { return move; }
    // Sets them, for a replay that carries them into its game.
    void SetStepTimer(float timer, bool due) {
        counter = timer;
        move = due;
    }
    // Where a node stands once its running slide is over (where the next
    // step starts from); its position when it has no slide.
    glm::vec3 SlideEnd(std::size_t index) const;
    // Whether the next step grows the snake (a fruit was eaten since the last
    // one): the tail then stays where it is for one more step.
    bool GrowsAtNextStep() const { return createNodeAtTail; }

    void OnCreated() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    // Listener of the fruit-eaten event: the next step grows the snake by a
    // node in the place the tail leaves.
    void OnFruitAte(std::int32_t scoreAddition, glm::vec3 fruitPosition);
    // Listener of the reset event: three nodes in the level's start layout,
    // the start interval, and no slide left running.
    void OnReset();
    void Move();
    void SlideTo(std::size_t index, engine::RigidBody& body, const glm::vec3& to);
    // Puts every node where its running slide ends.
    void FinishSlides();
    void StopSlides();

    const engine::Template* nodeTemplate = nullptr;
    float stepLength = 0.0f;
    float defaultMovementFreq = 0.1f;
    std::array<glm::vec3, 4> deltaPosition{};
    std::vector<engine::Ref<engine::RigidBody>> nodes;
    glm::vec3 fruitNodePosition{0.0f};
    glm::vec3 initialPosition{0.0f};
    PlayerDirection initialDirection = PlayerDirection::Left;
    engine::Ref<engine::RigidBody> headRB;
    engine::Transform* tr = nullptr;
    float counter = 0.0f;
    bool move = false;
    bool createNodeAtTail = false;
    // The running slide of each node, by the node's index.
    std::vector<engine::TweenHandle> slides;
    std::vector<glm::vec3> slideEnds;
};
