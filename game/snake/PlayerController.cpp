#include "game/snake/PlayerController.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweening.h"
#include "game/core/GameManager.h"
#include "game/core/Metrics.h"
#include "game/items/ObjectsPoolManager.h"

namespace {

constexpr std::size_t kFirstNodes = 3;

std::size_t Index(PlayerDirection dir) { return static_cast<std::size_t>(dir); }

bool IsPlaying() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->gameState == GameState::Playing;
}

}  // namespace

void PlayerController::OnCreated() {
    tr = &GetTransform();
    stepLength = Metrics::NODE_LEN;
    defaultMovementFreq = movementFrequency;

    // Every tween made without an update kind of its own from now on advances
    // in physics steps, so slides and the contacts they cause stay in step.
    Owner().GetEngine().Tweens().SetDefaultUpdateKind(engine::TweenUpdateKind::PhysicsStep);

    nodes.clear();
    for (std::size_t i = 0; i < kFirstNodes; ++i) {
        engine::Transform* child = tr->GetChild(i);
        engine::RigidBody* body = child ? child->Owner().GetComponent<engine::RigidBody>() : nullptr;
        if (!body)
            engine::Log::Error("[PlayerController] " + Owner().Name() + ": child " + std::to_string(i) +
                               " is not a node with a rigid body");
        nodes.push_back(body ? body->RefAs<engine::RigidBody>() : engine::Ref<engine::RigidBody>());
    }
    headRB = nodes[0];

    deltaPosition[Index(PlayerDirection::Left)] = {-stepLength, 0.0f, 0.0f};
    deltaPosition[Index(PlayerDirection::Up)] = {0.0f, stepLength, 0.0f};
    deltaPosition[Index(PlayerDirection::Right)] = {stepLength, 0.0f, 0.0f};
    deltaPosition[Index(PlayerDirection::Down)] = {0.0f, -stepLength, 0.0f};

    if (GameManager* gm = GameManager::Instance()) {
        gm->FruitAteEvent.AddListener(this, &PlayerController::OnFruitAte);
        gm->ResetEvent.AddListener(this, &PlayerController::OnReset);
    }
}

void PlayerController::OnFrame() {
    if (!IsPlaying()) return;
    counter += Owner().GetEngine().GetTime().deltaTime;
    if (counter >= movementFrequency) {
        counter = 0.0f;
        move = true;
    }
}

void PlayerController::OnPhysicsStep() {
    if (move && IsPlaying()) {
        move = false;
        Move();
    }
}

void PlayerController::SetInputDirection(PlayerDirection dir) {
    if (Index(dir) >= deltaPosition.size()) {
        engine::Log::Error("[PlayerController] turn " + std::to_string(static_cast<int>(dir)) + " is not a direction");
        return;
    }
    const bool reversal = (dir == PlayerDirection::Left && direction == PlayerDirection::Right) ||
                          (dir == PlayerDirection::Up && direction == PlayerDirection::Down) ||
                          (dir == PlayerDirection::Right && direction == PlayerDirection::Left) ||
                          (dir == PlayerDirection::Down && direction == PlayerDirection::Up);
    if (reversal || dir == direction) return;
    direction = dir;
    counter = 0.0f;
    move = false;
    Move();
}

glm::vec3 PlayerController::SlideEnd(std::size_t index) const {
    if (index < slideEnds.size()) return slideEnds[index];
    const engine::RigidBody* node = index < nodes.size() ? nodes[index].Get() : nullptr;
    return node ? node->Position() : glm::vec3(0.0f);
}

void PlayerController::SlideTo(std::size_t index, engine::RigidBody& body, const glm::vec3& to) {
    if (index >= slides.size()) slides.resize(index + 1);
    if (index >= slideEnds.size()) slideEnds.resize(index + 1);
    slideEnds[index] = to;
    slides[index] = engine::tweening::MoveRigidBody(body, to, movementFrequency).SetEase(engine::Ease::Linear);
}

void PlayerController::FinishSlides() {
    // Slides are the only tweens of a node's rigid body.
    for (const engine::TweenHandle& slide : slides) slide.Kill(true);
}

void PlayerController::Move() {
    engine::RigidBody* head = headRB.Get();
    if (!head) return;
    // A slide lasts a whole number of physics steps, and a timed step or a
    // turn can come before it is over. Each node first takes the place its
    // slide was going to, so every step starts on the lattice and moves each
    // node exactly one step length, and the body stays evenly spaced.
    FinishSlides();
    glm::vec3 prev = head->Position();
    SlideTo(0, *head, prev + deltaPosition[Index(direction)]);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        engine::RigidBody* node = nodes[i].Get();
        if (!node) continue;
        const glm::vec3 p = node->Position();
        SlideTo(i, *node, prev);
        prev = p;
    }

    if (!createNodeAtTail) return;
    createNodeAtTail = false;
    // The grown node takes the place the tail has just left, one step behind it.
    fruitNodePosition = prev;
    GameManager* gm = GameManager::Instance();
    ::ObjectsPoolManager* pool = gm ? gm->ObjectsPoolManager.Get() : nullptr;
    if (!pool || !nodeTemplate) {
        engine::Log::Error("[PlayerController] cannot grow: no object pool or no node template");
        return;
    }
    engine::SceneObject& grown =
        pool->GetPooledObject(*nodeTemplate, fruitNodePosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    grown.GetTransform().SetParent(tr, true);
    engine::RigidBody* body = grown.GetComponent<engine::RigidBody>();
    nodes.push_back(body ? body->RefAs<engine::RigidBody>() : engine::Ref<engine::RigidBody>());
}

void PlayerController::OnFruitAte(std::int32_t /*scoreAddition*/, glm::vec3 /*fruitPosition*/) {
    createNodeAtTail = true;
}

void PlayerController::SetSnakeInitialPosAndDir(const glm::vec3& headPos, PlayerDirection dir) {
    if (Index(dir) >= deltaPosition.size()) {
        engine::Log::Error("[PlayerController] start direction " + std::to_string(static_cast<int>(dir)) +
                           " is not a direction");
        return;
    }
    initialPosition = {headPos.x, headPos.y, Metrics::DEFAULT_HEIGHT};
    initialDirection = dir;
    direction = dir;
    slideEnds.clear();
    const glm::vec3 behind = -deltaPosition[Index(dir)];
    for (std::size_t i = 0; i < std::min(kFirstNodes, nodes.size()); ++i)
        if (engine::RigidBody* node = nodes[i].Get())
            node->Owner().GetTransform().SetPosition(initialPosition + static_cast<float>(i) * behind);
}

void PlayerController::DecreaseMovementFrequency(float amount, float minMovementFreq) {
    movementFrequency = std::max(movementFrequency - amount, minMovementFreq);
}

void PlayerController::StopSlides() {
    for (const auto& node : nodes)
        if (engine::RigidBody* body = node.Get()) engine::tweening::KillTweensOf(body, false);
    slides.clear();
    slideEnds.clear();
}

void PlayerController::OnReset() {
    createNodeAtTail = false;
    movementFrequency = defaultMovementFreq;
    // The last step's slides would otherwise carry on after the nodes are
    // placed, and a grown node would keep sliding after it is back in the pool.
    StopSlides();
    GameManager* gm = GameManager::Instance();
    ::ObjectsPoolManager* pool = gm ? gm->ObjectsPoolManager.Get() : nullptr;
    while (nodes.size() > kFirstNodes) {
        engine::Ref<engine::RigidBody> grown = nodes[kFirstNodes];
        nodes.erase(nodes.begin() + kFirstNodes);
        if (pool && grown) pool->DestroyObjectWithPooledChildren(grown->Owner());
    }
    SetSnakeInitialPosAndDir(initialPosition, initialDirection);
}
