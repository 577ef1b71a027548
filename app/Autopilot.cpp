/*
 * Steers the snake by planning once just before each step falls due. Drive refreshes an occupancy
 * raster whose cells tell after how many steps they are free, samples it at whole steps from where
 * the head will be, searches breadth first from each of three moves and presses an arrow button if
 * a turn wins. Walls and obstacles stay in static_ until the obstacle count or scene changes;
 * raster_ starts from a copy of it at each decision. StampDynamic, SampleLattice and Evaluate must
 * run in that order, since each reads what the one before left in the members.
 */
#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

constexpr float kCell = 0.05f;
constexpr float kMinX = -3.0f, kMaxX = 3.0f, kMinY = -3.8f, kMaxY = 5.6f;
// Both edges get a sample: a width of 6.0 in cells of 0.05 has 120 gaps and so 121 columns.
const int kColumns = static_cast<int>((kMaxX - kMinX) / kCell) + 1;
const int kRows = static_cast<int>((kMaxY - kMinY) / kCell) + 1;
// The largest cell value wins every std::max in the stamping and exceeds any depth the search can
// reach, which is at most the 2501 lattice points.
constexpr std::uint16_t kForever = std::numeric_limits<std::uint16_t>::max();
constexpr float kStep = 0.3f;
// Reach of the head's collider plus a margin, around the other colliders.
constexpr float kBodyReach = 0.24f;
constexpr float kBombReach = 0.27f;
constexpr float kObstacleMargin = 0.13f;
constexpr float kWallLimit = 0.08f;  // beyond the outermost cell centres
constexpr float kFruitReach = 0.17f;
// The lattice has 41 by 61 points, which reach 6.0 units to each side of the start and 9.0 units
// up and down.
constexpr int kLatticeHalfX = 20, kLatticeHalfY = 30;
constexpr int kLatticeW = 2 * kLatticeHalfX + 1, kLatticeH = 2 * kLatticeHalfY + 1;

glm::vec2 Step(PlayerDirection direction) {
    switch (direction) {
        case PlayerDirection::Left: return {-kStep, 0.0f};
        case PlayerDirection::Up: return {0.0f, kStep};
        case PlayerDirection::Right: return {kStep, 0.0f};
        default: return {0.0f, -kStep};
    }
}

// Both turns need the directions numbered 0 to 3 in clockwise order. Adding 3 rather than taking
// away 1 keeps the value from going negative, where % would give a negative result.
PlayerDirection TurnLeft(PlayerDirection d) {
    return static_cast<PlayerDirection>((static_cast<int>(d) + 3) % 4);
}
PlayerDirection TurnRight(PlayerDirection d) {
    return static_cast<PlayerDirection>((static_cast<int>(d) + 1) % 4);
}

}  // namespace

// The buffers get their full size here and keep it. raster_ and lattice_ take their sizes from
// static_ and depth_, so those must stay declared before them in the class.
Autopilot::Autopilot()
    : static_(static_cast<std::size_t>(kColumns * kRows), 0),
      raster_(static_.size(), 0),
      depth_(static_cast<std::size_t>(kLatticeW * kLatticeH), -1),
      lattice_(depth_.size(), 0) {
    // A lattice point enters the queue at most once per search, so this capacity is enough and no
    // search reallocates.
    queue_.reserve(depth_.size());
}

// Rounds outwards, so a partly covered cell counts as covered: x from -2.97 to -2.88 marks columns
// 0 to 3. After clamping, a box wholly off the raster leaves an empty range and stamps nothing.
void Autopilot::StampBox(glm::vec2 min, glm::vec2 max, std::uint16_t value, std::vector<std::uint16_t>& raster) {
    const int x0 = std::max(0, static_cast<int>(std::floor((min.x - kMinX) / kCell)));
    const int x1 = std::min(kColumns - 1, static_cast<int>(std::ceil((max.x - kMinX) / kCell)));
    const int y0 = std::max(0, static_cast<int>(std::floor((min.y - kMinY) / kCell)));
    const int y1 = std::min(kRows - 1, static_cast<int>(std::ceil((max.y - kMinY) / kCell)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            auto& cell = raster[static_cast<std::size_t>(y * kColumns + x)];
            // The larger value stays, so a later stamp cannot free a cell that an earlier one
            // blocks for longer.
            cell = std::max(cell, value);
        }
}

void Autopilot::StampStatic(engine::Engine& engine) {
    // Free inside the playground, as far as the head may go without touching a wall.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const float px = kMinX + kCell * static_cast<float>(x), py = kMinY + kCell * static_cast<float>(y);
            const bool inside = px >= WorldBorders::LEFT_POINT - kWallLimit && px <= WorldBorders::RIGHT_POINT + kWallLimit &&
                                py >= WorldBorders::BOTTOM_POINT - kWallLimit && py <= WorldBorders::TOP_POINT + kWallLimit;
            // Every cell is written anew, which also wipes the obstacles of the previous scene.
            static_[static_cast<std::size_t>(y * kColumns + x)] = inside ? 0 : kForever;
        }
    engine::SceneObject* parent = engine.FindWithTag(Tags::obstaclesParent);
    // Count and scene are noted before the early return, so a board without an obstacles parent is
    // remembered too and not stamped again at each step.
    staticObstacles_ = parent ? parent->GetTransform().ChildCount() : 0;
    staticScene_ = parent ? &parent->GetScene() : nullptr;
    if (!parent) return;
    std::vector<engine::BoxCollider*> boxes;
    parent->GetComponentsInChildren(boxes);
    for (engine::BoxCollider* box : boxes) {
        const engine::Transform& t = box->Owner().GetTransform();
        const glm::mat4 world = t.LocalToWorld();
        const glm::vec3 half = 0.5f * box->Size();
        // Starting inside out makes the first corner set both bounds.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 4; ++corner) {
            // The two low bits of `corner` pick the signs: 0 is lower left, 1 lower right, 2 upper
            // left and 3 upper right, before the transform. For a rotated box the result is the
            // upright rectangle around it, which is larger than the box itself.
            const glm::vec3 local = box->Center() + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, 0.0f);
            const glm::vec2 p(world * glm::vec4(local, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        StampBox(lo - kObstacleMargin, hi + kObstacleMargin, kForever, static_);
    }
}

// Walks the square around the disc and keeps the cells whose sample point lies within the radius.
// Where discs overlap the later release wins: values 3 and 5 leave 5.
void Autopilot::StampDisc(glm::vec2 centre, float radius, std::uint16_t freeAfter) {
    const int x0 = std::max(0, static_cast<int>(std::floor((centre.x - radius - kMinX) / kCell)));
    const int x1 = std::min(kColumns - 1, static_cast<int>(std::ceil((centre.x + radius - kMinX) / kCell)));
    const int y0 = std::max(0, static_cast<int>(std::floor((centre.y - radius - kMinY) / kCell)));
    const int y1 = std::min(kRows - 1, static_cast<int>(std::ceil((centre.y + radius - kMinY) / kCell)));
    const float r2 = radius * radius;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(kMinX + kCell * static_cast<float>(x), kMinY + kCell * static_cast<float>(y));
            const glm::vec2 d = p - centre;
            if (d.x * d.x + d.y * d.y > r2) continue;
            auto& cell = raster_[static_cast<std::size_t>(y * kColumns + x)];
            cell = std::max(cell, freeAfter);
        }
}

void Autopilot::StampDynamic(engine::Engine& engine, const std::vector<glm::vec2>& body) {
    // Copying the static cells also clears the body and bombs stamped for the previous decision.
    raster_ = static_;
    // Node k (1 = right behind the head) is left behind once the head has made
    // (length - k) more steps.
    const int length = static_cast<int>(body.size());
    // In a body of 5 nodes, node 1 gets 4 and the tail, node 4, gets 1. The head, node 0, is not
    // stamped, or it would block its own surroundings.
    for (int k = 1; k < length; ++k)
        StampDisc(body[static_cast<std::size_t>(k)], kBodyReach, static_cast<std::uint16_t>(length - k));
    if (engine::SceneObject* pickups = engine.FindWithTag(Tags::pickupsParent)) {
        for (engine::Transform* child : pickups->GetTransform().Children()) {
            if (child->Owner().ActiveInHierarchy() && child->Owner().GetComponent<Bomb>())
                StampDisc(glm::vec2(child->Position()), kBombReach, kForever);
        }
    }
}

// Gives the value of the nearest raster cell, or kForever off the raster.
std::uint16_t Autopilot::BlockedUntil(glm::vec2 point) const {
    const int x = static_cast<int>((point.x - kMinX) / kCell + 0.5f);
    const int y = static_cast<int>((point.y - kMinY) / kCell + 0.5f);
    // The lower edges are tested on the point itself because the cast drops the fraction towards
    // zero: x = -3.01 would give column 0 and look valid.
    if (point.x < kMinX || point.y < kMinY || x >= kColumns || y >= kRows) return kForever;
    return raster_[static_cast<std::size_t>(y * kColumns + x)];
}

void Autopilot::SampleLattice(glm::vec2 start) {
    // Every move lands on the lattice of whole steps from `start`, and only its
    // points inside the playground can be free.
    origin_ = start;
    // Rounding inwards keeps the outermost points within the limits: with the left limit 1.0 away,
    // ceil(-3.33) gives -3. The clamp to the half sizes keeps every index inside the buffers.
    loX_ = std::max(-kLatticeHalfX, static_cast<int>(std::ceil((WorldBorders::LEFT_POINT - kWallLimit - start.x) / kStep)));
    hiX_ = std::min(kLatticeHalfX, static_cast<int>(std::floor((WorldBorders::RIGHT_POINT + kWallLimit - start.x) / kStep)));
    loY_ = std::max(-kLatticeHalfY, static_cast<int>(std::ceil((WorldBorders::BOTTOM_POINT - kWallLimit - start.y) / kStep)));
    hiY_ = std::min(kLatticeHalfY, static_cast<int>(std::floor((WorldBorders::TOP_POINT + kWallLimit - start.y) / kStep)));
    // Only this window is refreshed. Points outside it may hold values from an earlier start, so
    // Evaluate must not read beyond the lo and hi bounds.
    for (int y = loY_; y <= hiY_; ++y)
        for (int x = loX_; x <= hiX_; ++x)
            lattice_[static_cast<std::size_t>((y + kLatticeHalfY) * kLatticeW + x + kLatticeHalfX)] =
                BlockedUntil(start + kStep * glm::vec2(static_cast<float>(x), static_cast<float>(y)));
}

// Searches all points the head can reach if its next step goes in `direction`. A blocked first
// step returns room 0, and fruitSteps stays -1 when the fruit is not reached.
Autopilot::Candidate Autopilot::Evaluate(PlayerDirection direction, glm::vec2 fruit, bool hasFruit) {
    Candidate result{direction, -1, 0};
    const glm::vec2 step = Step(direction) / kStep;
    const int fx = static_cast<int>(std::lround(step.x)), fy = static_cast<int>(std::lround(step.y));
    if (fx < loX_ || fx > hiX_ || fy < loY_ || fy > hiY_) return result;
    auto at = [](int x, int y) { return static_cast<std::size_t>((y + kLatticeHalfY) * kLatticeW + x + kLatticeHalfX); };
    // The first step arrives at depth 1, so a cell freed after one step, such as the tail's, may
    // be entered.
    if (lattice_[at(fx, fy)] > 1) return result;
    // A depth of -1 marks a point as not visited. Only the current window is cleared, as the
    // search does not leave it.
    for (int y = loY_; y <= hiY_; ++y) std::fill_n(depth_.begin() + static_cast<std::ptrdiff_t>(at(loX_, y)), hiX_ - loX_ + 1, -1);
    // The head stands at the lattice's origin now and is gone from there after this step.
    queue_.clear();
    depth_[at(fx, fy)] = 1;
    queue_.push_back(static_cast<int>(at(fx, fy)));
    // Entries are read in order and never removed, so the points come by rising depth and the
    // queue still holds each reached point at the end.
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const int index = queue_[head];
        const int ix = index % kLatticeW - kLatticeHalfX, iy = index / kLatticeW - kLatticeHalfY;
        const int depth = depth_[static_cast<std::size_t>(index)];
        // Because depths only rise, the first point close enough to the fruit gives the fewest
        // steps.
        if (hasFruit && result.fruitSteps < 0 &&
            glm::length(origin_ + kStep * glm::vec2(static_cast<float>(ix), static_cast<float>(iy)) - fruit) < kFruitReach)
            result.fruitSteps = depth;
        static constexpr int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, 1, 0, -1};
        for (int n = 0; n < 4; ++n) {
            const int nx = ix + dx[n], ny = iy + dy[n];
            if (nx < loX_ || nx > hiX_ || ny < loY_ || ny > hiY_) continue;
            const std::size_t next = at(nx, ny);
            // A neighbour is entered only if it is free on arrival. With value 4 it is refused
            // from depth 2, where arrival is step 3, but accepted from depth 3. A refused point
            // stays unvisited, so a longer way round can still reach it later.
            if (depth_[next] >= 0 || lattice_[next] > depth + 1) continue;
            depth_[next] = depth + 1;
            queue_.push_back(static_cast<int>(next));
        }
    }
    result.room = static_cast<int>(queue_.size());
    return result;
}

void Autopilot::Drive(engine::Engine& engine, float frameTime) {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState != GameState::Playing || !manager->player) return;
    auto* controller = manager->player->GetComponent<PlayerController>();
    auto* input = manager->player->GetComponent<PlayerInput>();
    if (!controller || !input) return;
    // Decide in the frame before the timer runs out, so the turn replaces the
    // timed step and starts where the slide ends.
    const float interval = controller->movementFrequency;
    // With an interval of 0.2 and a frame of 0.016, a timer at 0.15 waits and one at 0.19 decides
    // now. The small addition keeps rounding from missing the last frame before the step.
    if (controller->StepDue() || controller->StepTimer() + frameTime + 1e-5f < interval) return;

    engine::SceneObject* obstacles = engine.FindWithTag(Tags::obstaclesParent);
    const std::size_t obstacleCount = obstacles ? obstacles->GetTransform().ChildCount() : 0;
    // The scene is compared as well as the count, since two levels can have equally many
    // obstacles.
    if (obstacleCount != staticObstacles_ || (obstacles ? &obstacles->GetScene() : nullptr) != staticScene_)
        StampStatic(engine);

    std::vector<glm::vec2> body;
    for (const auto& node : controller->Nodes())
        if (node) body.emplace_back(node->Position());
    // The head's position, body[0], is needed below.
    if (body.empty()) return;
    StampDynamic(engine, body);

    const PlayerDirection heading = controller->direction;
    // The share of the step still to slide: an interval of 0.2 with the timer at 0.19 leaves 0.05,
    // which puts the start 0.015 ahead of the head.
    const float left = std::clamp((interval - controller->StepTimer()) / interval, 0.0f, 1.0f);
    const glm::vec2 start = body[0] + Step(heading) * left;

    glm::vec2 fruit(0.0f);
    bool hasFruit = false;
    if (engine::SceneObject* pickups = engine.FindWithTag(Tags::pickupsParent)) {
        for (engine::Transform* child : pickups->GetTransform().Children()) {
            if (child->Owner().ActiveInHierarchy() && child->Owner().GetComponent<Fruit>()) {
                fruit = glm::vec2(child->Position());
                hasFruit = true;
                break;
            }
        }
    }

    const int length = static_cast<int>(body.size());
    SampleLattice(start);
    // Going straight on comes first, and the comparisons below are strict, so it wins ties against
    // the turns.
    const Candidate options[3] = {Evaluate(heading, fruit, hasFruit), Evaluate(TurnLeft(heading), fruit, hasFruit),
                                  Evaluate(TurnRight(heading), fruit, hasFruit)};
    // Room enough to live: the whole body's length, or most of what is left.
    int mostRoom = 0;
    for (const Candidate& c : options) mostRoom = std::max(mostRoom, c.room);
    // With 10 nodes and rooms of 200, 12 and 0, enough is 14 and only the first move qualifies.
    // With rooms of 8, 5 and 0 it drops to 8, so the roomiest move always passes.
    const int enough = std::min(length + 4, mostRoom);
    const Candidate* best = nullptr;
    for (const Candidate& c : options) {
        if (c.room < enough || c.fruitSteps < 0) continue;
        if (!best || c.fruitSteps < best->fruitSteps) best = &c;
    }
    // No way to the fruit on the head's lattice: close in on it while keeping room.
    if (!best && hasFruit)
        for (const Candidate& c : options) {
            if (c.room < enough) continue;
            // Measures from where the head would stand one step after the slide ends.
            const float distance = glm::length(start + Step(c.direction) - fruit);
            if (!best || distance < glm::length(start + Step(best->direction) - fruit)) best = &c;
        }
    // Reached without a choice only when there is no fruit, since the loop above accepts the
    // roomiest move. The most room decides then.
    if (!best)
        for (const Candidate& c : options)
            if (!best || c.room > best->room) best = &c;
    // Going on needs no button, and with no room in any direction a turn would gain nothing.
    if (!best || best->room == 0 || best->direction == heading) return;
    input->OnMobileArrowButton(static_cast<std::int32_t>(best->direction));
    ++turns_;
}
