/*
 * Answers game events by starting placement routines. Each routine draws a grid cell, tests it,
 * and waits for the end of the frame before drawing again if the cell is refused; an accepted cell
 * gets an item from the pool. An eaten fruit leads to the next fruit, while a bomb event sets the
 * wave's count and its placements follow one another. The start of a game finds the scene objects
 * needed, clears the board and places the first fruit.
 */
#include "game/items/ItemSpawner.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Metrics.h"
#include "game/core/Tags.h"
#include "game/core/WorldBorders.h"
#include "game/items/ObjectsPoolManager.h"

namespace {

constexpr float kFruitGrid = Metrics::NODE_LEN;
// Half a node, 0.15, so bombs can also sit between the cells that fruits use.
constexpr float kBombGrid = Metrics::NODE_LEN * 0.5f;
// Radius around a candidate that must be free of every collider.
constexpr float kOverlapRadius = 0.6f;
// A candidate this close to the head in the board plane, or closer, is refused.
constexpr float kFruitHeadClearance = 2.4f;
// Four snake steps of 0.3, against eight for a fruit.
constexpr float kBombHeadClearance = 1.2f;
constexpr std::size_t kFruitEntry = 0;
constexpr std::size_t kBombEntry = static_cast<std::size_t>(ItemType::BigBomb);

// The ref points at the transform but carries the token of the object that owns it.
engine::Ref<engine::Transform> TransformRef(engine::SceneObject& object) {
    return engine::Ref<engine::Transform>(&object.GetTransform(), object.Token());
}

void PlaySound(SoundEffectName effect) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(effect, 1.0f);
}

}  // namespace

float ItemSpawner::RoundToMultipleOf(float value, float multipleOf) {
    const float quotient = value / multipleOf;
    float whole = std::floor(quotient);
    const float fraction = quotient - whole;
    // Halves go to the even neighbour: with a step of 1, 2.5 gives 2 and 3.5 gives 4. The floor
    // also serves negative values: -2.5 has floor -3 and fraction 0.5, and the remainder of -3 is
    // not zero, so the result is -2.
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
    return whole * multipleOf;
}

void ItemSpawner::OnFirstFrame() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    game->FruitAteEvent.AddListener(this, &ItemSpawner::OnFruitAte);
    game->CreateBombEvent.AddListener(this, &ItemSpawner::OnCreateBomb);
    game->GameCommencingEvent.AddListener(this, &ItemSpawner::OnGameCommence);
    game->GameOverEvent.AddListener(this, &ItemSpawner::OnGameOver);
}

void ItemSpawner::OnFruitAte(std::int32_t /*scoreAdded*/, glm::vec3 /*position*/) { StartRoutine(CreateFruitRandom(true)); }

void ItemSpawner::OnCreateBomb(std::int32_t amount) {
    // The new size replaces what is left of an earlier wave; it is not added to it.
    bombAmount = amount;
    StartRoutine(CreateBombRandom());
}

void ItemSpawner::OnGameCommence() {
    // Both refs are looked up together and kept for later games. While no parent is found, the
    // head is searched for again at each start as well.
    if (!pickupsParent) {
        engine::Engine& engine = *engine::Engine::Current();
        if (engine::SceneObject* parent = engine.FindWithTag(Tags::pickupsParent))
            pickupsParent = TransformRef(*parent);
        else
            engine::Log::Error("ItemSpawner on '" + Owner().Name() + "' found no object tagged \"" +
                               Tags::pickupsParent + "\"; items stay at the scene root and are not cleared");
        GameManager* game = GameManager::Instance();
        engine::SceneObject* player = game ? game->player.Get() : nullptr;
        engine::Transform* head = player ? player->GetTransform().GetChild(0) : nullptr;
        snakeHead = head ? TransformRef(head->Owner()) : engine::Ref<engine::Transform>();
    }
    // Clearing again at the start removes items that a placement still under way put down after
    // the last game over.
    OnGameOver();
    StartRoutine(CreateFruitRandom(false));
}

void ItemSpawner::OnGameOver() {
    engine::Transform* parent = pickupsParent.Get();
    if (!parent) return;
    GameManager* game = GameManager::Instance();
    ObjectsPoolManager* pool = game ? game->ObjectsPoolManager.Get() : nullptr;
    if (!pool) return;
    // Giving an item back detaches it, so the children are listed first.
    std::vector<engine::Ref<engine::SceneObject>> items;
    items.reserve(parent->ChildCount());
    for (engine::Transform* child : parent->Children()) items.push_back(child->Owner().GetRef());
    // Refs rather than pointers are kept, so an item that is destroyed while the others are being
    // returned is skipped.
    for (const auto& item : items)
        if (engine::SceneObject* object = item.Get()) pool->DestroyObjectWithPooledChildren(*object);
}

engine::Routine ItemSpawner::CreateFruitRandom(bool playEatFruit) {
    glm::vec3 candidate = DrawCandidate(kFruitGrid);
    while (!IsFree(candidate, kFruitHeadClearance)) {
        co_await engine::EndOfFrame{};
        candidate = DrawCandidate(kFruitGrid);
    }
    // There is no wait between the test that passed and the placing, so no other routine can take
    // the cell in between. The same holds for bombs.
    if (!Place(kFruitEntry, candidate, engine::Transform::QuatFromEuler({-90.0f, 0.0f, 0.0f}))) co_return;
    // The sound comes with the new fruit, so a search that lasts several frames delays it.
    PlaySound(playEatFruit ? SoundEffectName::EAT_FRUIT : SoundEffectName::COLLECT_FRUIT);
}

engine::Routine ItemSpawner::CreateBombRandom() {
    // Waiting before the first draw, unlike the fruit routine, is what separates the bombs of a
    // wave, since the call at the end passes through here again.
    co_await engine::EndOfFrame{};
    glm::vec3 candidate = DrawCandidate(kBombGrid);
    while (!IsFree(candidate, kBombHeadClearance)) {
        co_await engine::EndOfFrame{};
        candidate = DrawCandidate(kBombGrid);
    }
    // The quaternion takes w first, so this is no rotation. A failed placement ends the wave, and
    // the bombs still to come are not tried.
    if (!Place(kBombEntry, candidate, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) co_return;
    PlaySound(SoundEffectName::SPAWN_BOMB);
    // Each bomb of a wave has its own placement, begun after the previous
    // one is placed, so bombs of one wave appear in different frames. A
    // count already at or below zero (a new wave reset it while an old
    // placement went on) ends the wave rather than placing without end.
    --bombAmount;
    // The test comes after the placing, so a wave of 3 places bombs as the count goes to 2, 1 and
    // 0, and an amount of 0 would still place one.
    if (bombAmount <= 0) co_return;
    co_await CreateBombRandom();
}

glm::vec3 ItemSpawner::DrawCandidate(float step) {
    // The playground moved inwards by one grid step, in single precision.
    constexpr float inset = Metrics::NODE_LEN;
    // With an inset of 0.3, x runs from -2.1 to 2.1 and y from -2.7 to 4.5. These bounds are
    // multiples of both grid steps, so rounding does not push a candidate over the edge by a cell.
    constexpr float left = WorldBorders::LEFT_POINT + inset;
    constexpr float right = WorldBorders::RIGHT_POINT - inset;
    constexpr float bottom = WorldBorders::BOTTOM_POINT + inset;
    constexpr float top = WorldBorders::TOP_POINT - inset;
    engine::Random& random = engine::Engine::Current()->GetRandom();
    const float x = random.Range(left, right);
    const float y = random.Range(bottom, top);
    // On the fruit grid, a draw of x = 0.7 is 2.33 steps, which rounds to 2 and gives 0.6.
    return {RoundToMultipleOf(x, step), RoundToMultipleOf(y, step), Metrics::DEFAULT_HEIGHT};
}

bool ItemSpawner::IsFree(const glm::vec3& candidate, float headClearance) {
    // Every layer and trigger volumes too, so a new item never lands on a
    // fruit or bomb already on the board.
    overlaps_.clear();
    engine::Engine::Current()->Physics().OverlapSphere(candidate, kOverlapRadius, overlaps_);
    if (!overlaps_.empty()) return false;
    if (const engine::Transform* head = snakeHead.Get()) {
        const glm::vec3 at = head->Position();
        // Z is left out, so a difference in height does not count as clearance. Without a head,
        // the overlap test alone decides.
        if (glm::distance(glm::vec2(at), glm::vec2(candidate)) <= headClearance) return false;
    }
    return true;
}

bool ItemSpawner::Place(std::size_t entry, const glm::vec3& position, const glm::quat& rotation) {
    // An entry beyond the list and an entry without a template are treated alike, with one error.
    const engine::Template* item = entry < pickups.size() ? pickups[entry].template_ : nullptr;
    if (!item) {
        engine::Log::Error("ItemSpawner on '" + Owner().Name() + "' has no template at pickups entry " +
                           std::to_string(entry));
        return false;
    }
    GameManager* game = GameManager::Instance();
    ObjectsPoolManager* pool = game ? game->ObjectsPoolManager.Get() : nullptr;
    if (!pool) {
        engine::Log::Error("ItemSpawner on '" + Owner().Name() + "' found no object pool");
        return false;
    }
    engine::SceneObject& placed = pool->GetPooledObject(*item, position, rotation);
    // The item is positioned first and keeps its world position when attached, so the parent's own
    // transform does not shift it off the cell.
    if (engine::Transform* parent = pickupsParent.Get()) placed.GetTransform().SetParent(parent, true);
    return true;
}
