#include "app/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/core/WorldBorders.h"
#include "game/items/Bomb.h"
#include "game/items/Fruit.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"

namespace {

constexpr float kStep = 0.3f;
// Reach of the head's collider plus a margin, around the other colliders.
constexpr float kBodyReach = 0.24f;
constexpr float kBombReach = 0.27f;
constexpr float kObstacleMargin = 0.13f;
constexpr float kWallLimit = 0.08f;  // beyond the outermost cell centres
constexpr float kFruitReach = 0.17f;

glm::vec2 Step(PlayerDirection direction) {
    switch (direction) {
        case PlayerDirection::Left: return {-kStep, 0.0f};
        case PlayerDirection::Up: return {0.0f, kStep};
        case PlayerDirection::Right: return {kStep, 0.0f};
        default: return {0.0f, -kStep};
    }
}

PlayerDirection TurnLeft(PlayerDirection d) {
    return static_cast<PlayerDirection>((static_cast<int>(d) + 3) % 4);
}
PlayerDirection TurnRight(PlayerDirection d) {
    return static_cast<PlayerDirection>((static_cast<int>(d) + 1) % 4);
}

template <class T>
engine::Ref<T> RefTo(T* component) {
    return component ? component->template RefAs<T>() : engine::Ref<T>();
}

}  // namespace

engine::SceneObject* Autopilot::Tagged::Find(engine::Engine& engine, std::string_view tag) {
    engine::SceneObject* object = found.Get();
    if (!object || !object->ActiveInHierarchy() || object->IsDestroyRequested() || engine.Scenes().size() != scenes) {
        object = engine.FindWithTag(tag);
        found = object ? object->GetRef() : engine::Ref<engine::SceneObject>();
        scenes = engine.Scenes().size();
    }
    return object;
}

Autopilot::Autopilot()
    : lattice_(kStep, {WorldBorders::LEFT_POINT, WorldBorders::BOTTOM_POINT},
               {WorldBorders::RIGHT_POINT, WorldBorders::TOP_POINT}, kWallLimit),
      visited_(AutopilotLattice::kSize, 0u) {
    queue_.reserve(visited_.size());
}

void Autopilot::StampStatic(engine::Engine& engine) {
    // Free inside the playground, as far as the head may go without touching a wall.
    lattice_.ClearStatic();
    engine::SceneObject* parent = obstacles_.Find(engine, Tags::obstaclesParent);
    staticObstacles_ = parent ? parent->GetTransform().ChildCount() : 0;
    staticScene_ = parent ? &parent->GetScene() : nullptr;
    if (!parent) return;
    std::vector<engine::BoxCollider*> boxes;
    parent->GetComponentsInChildren(boxes);
    for (engine::BoxCollider* box : boxes) {
        const engine::Transform& t = box->Owner().GetTransform();
        const glm::mat4 world = t.LocalToWorld();
        const glm::vec3 half = 0.5f * box->Size();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 4; ++corner) {
            const glm::vec3 local = box->Center() + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, 0.0f);
            const glm::vec2 p(world * glm::vec4(local, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        lattice_.BlockBox(lo - kObstacleMargin, hi + kObstacleMargin);
    }
}

void Autopilot::LayDynamic(engine::Engine& engine, const std::vector<glm::vec2>& body, bool growing) {
    // Node k (1 = right behind the head) is left behind once the head has made
    // (length - k) more steps, one more when the next step grows the snake, as
    // the grown node takes the tail's place.
    const int length = static_cast<int>(body.size());
    const int grown = growing ? 1 : 0;
    for (int k = 1; k < length; ++k)
        lattice_.AddDisc(body[static_cast<std::size_t>(k)], kBodyReach, static_cast<std::uint16_t>(length - k + grown));
    if (engine::SceneObject* pickups = pickups_.Find(engine, Tags::pickupsParent)) {
        for (engine::Transform* child : pickups->GetTransform().Children()) {
            if (child->Owner().ActiveInHierarchy() && child->Owner().GetComponent<Bomb>())
                lattice_.AddDisc(glm::vec2(child->Position()), kBombReach, AutopilotLattice::kForever);
        }
    }
}

void Autopilot::FindFruitPoints(glm::vec2 fruit) {
    // The lattice points within reach of the fruit: at most two, around the
    // point nearest to it.
    fruitPoints_.clear();
    const glm::vec2 near = glm::round((fruit - lattice_.Origin()) / kStep);
    for (int y = static_cast<int>(near.y) - 1; y <= static_cast<int>(near.y) + 1; ++y)
        for (int x = static_cast<int>(near.x) - 1; x <= static_cast<int>(near.x) + 1; ++x) {
            if (x < lattice_.LowX() || x > lattice_.HighX() || y < lattice_.LowY() || y > lattice_.HighY()) continue;
            if (glm::length(lattice_.Point(x, y) - fruit) < kFruitReach)
                fruitPoints_.push_back(static_cast<int>(AutopilotLattice::Index(x, y)));
        }
}

Autopilot::Candidate Autopilot::Evaluate(PlayerDirection direction, int enoughRoom, int stepsToBeat) {
    Candidate result{direction, -1, 0};
    const glm::vec2 step = Step(direction) / kStep;
    const int first =
        static_cast<int>(AutopilotLattice::Index(static_cast<int>(std::lround(step.x)), static_cast<int>(std::lround(step.y))));
    const std::uint16_t* value = lattice_.Values();
    if (value[first] > 1) return result;
    if (++walk_ == 0) {
        std::fill(visited_.begin(), visited_.end(), 0u);
        walk_ = 1;
    }
    // The head stands at the lattice's origin now and is gone from there after this step.
    queue_.clear();
    visited_[static_cast<std::size_t>(first)] = walk_;
    queue_.push_back({first, 1});
    const bool hasFruit = !fruitPoints_.empty();
    const int offsets[4] = {-1, AutopilotLattice::kStride, 1, -AutopilotLattice::kStride};
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const auto [index, depth] = queue_[head];
        // Farther than a move already found: this one cannot be taken.
        if (stepsToBeat > 0 && result.fruitSteps < 0 && depth >= stepsToBeat) break;
        if (result.fruitSteps < 0 && std::find(fruitPoints_.begin(), fruitPoints_.end(), index) != fruitPoints_.end())
            result.fruitSteps = depth;
        for (const int offset : offsets) {
            const int next = index + offset;
            // The border around the lattice is Forever, so it stops the walk.
            if (visited_[static_cast<std::size_t>(next)] == walk_ || value[next] > depth + 1) continue;
            visited_[static_cast<std::size_t>(next)] = walk_;
            queue_.push_back({next, depth + 1});
        }
        if (hasFruit && result.fruitSteps >= 0 && static_cast<int>(queue_.size()) >= enoughRoom) break;
    }
    result.room = static_cast<int>(queue_.size());
    return result;
}

void Autopilot::Drive(engine::Engine& engine, float frameTime) {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState != GameState::Playing || !manager->player) return;
    if (manager->player.Get() != player_.Get() || !controller_ || !input_) {
        player_ = manager->player;
        controller_ = RefTo(manager->player->GetComponent<PlayerController>());
        input_ = RefTo(manager->player->GetComponent<PlayerInput>());
    }
    PlayerController* controller = controller_.Get();
    PlayerInput* input = input_.Get();
    if (!controller || !input) return;
    // Decide in the frame before the timer runs out, so the turn replaces the
    // timed step and starts where the slide ends.
    const float interval = controller->movementFrequency;
    if (controller->StepDue() || controller->StepTimer() + frameTime + 1e-5f < interval) return;

    engine::SceneObject* obstacles = obstacles_.Find(engine, Tags::obstaclesParent);
    const std::size_t obstacleCount = obstacles ? obstacles->GetTransform().ChildCount() : 0;
    if (obstacleCount != staticObstacles_ || (obstacles ? &obstacles->GetScene() : nullptr) != staticScene_)
        StampStatic(engine);

    // The coming step starts where the running slides end, on the lattice the
    // snake moves on; the timer runs in frames and the slides in physics
    // steps, so the nodes' places now tell that only roughly.
    std::vector<glm::vec2>& body = body_;
    body.clear();
    for (std::size_t i = 0; i < controller->Nodes().size(); ++i)
        if (controller->Nodes()[i]) body.emplace_back(controller->SlideEnd(i));
    if (body.empty()) return;

    const PlayerDirection heading = controller->direction;
    const glm::vec2 start = body[0];

    glm::vec2 fruit(0.0f);
    bool hasFruit = false;
    if (engine::SceneObject* pickups = pickups_.Find(engine, Tags::pickupsParent)) {
        for (engine::Transform* child : pickups->GetTransform().Children()) {
            if (child->Owner().ActiveInHierarchy() && child->Owner().GetComponent<Fruit>()) {
                fruit = glm::vec2(child->Position());
                hasFruit = true;
                break;
            }
        }
    }

    const int length = static_cast<int>(body.size());
    lattice_.Begin(start);
    LayDynamic(engine, body, controller->GrowsAtNextStep());
    fruitPoints_.clear();
    if (hasFruit) FindFruitPoints(fruit);
    // Room enough to live: the whole body's length, or most of what is left.
    const int enoughRoom = length + 4;
    // In this order, the first of the nearest to the fruit wins; a later
    // move must come nearer than the best before it to matter.
    const PlayerDirection moves[3] = {heading, TurnLeft(heading), TurnRight(heading)};
    Candidate options[3];
    int stepsToBeat = 0;
    for (int i = 0; i < 3; ++i) {
        options[i] = Evaluate(moves[i], enoughRoom, stepsToBeat);
        const Candidate& c = options[i];
        if (c.fruitSteps >= 0 && c.room >= enoughRoom && (stepsToBeat == 0 || c.fruitSteps < stepsToBeat))
            stepsToBeat = c.fruitSteps;
    }
    int mostRoom = 0;
    for (const Candidate& c : options) mostRoom = std::max(mostRoom, c.room);
    const int enough = std::min(enoughRoom, mostRoom);
    const Candidate* best = nullptr;
    for (const Candidate& c : options) {
        if (c.room < enough || c.fruitSteps < 0) continue;
        if (!best || c.fruitSteps < best->fruitSteps) best = &c;
    }
    // No way to the fruit on the head's lattice: close in on it while keeping room.
    if (!best && hasFruit)
        for (const Candidate& c : options) {
            if (c.room < enough) continue;
            const float distance = glm::length(start + Step(c.direction) - fruit);
            if (!best || distance < glm::length(start + Step(best->direction) - fruit)) best = &c;
        }
    if (!best)
        for (const Candidate& c : options)
            if (!best || c.room > best->room) best = &c;
    if (!best || best->room == 0 || best->direction == heading) return;
    input->OnMobileArrowButton(static_cast<std::int32_t>(best->direction));
    ++turns_;
}
