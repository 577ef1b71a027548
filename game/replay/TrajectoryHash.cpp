/*
 * Mixes the raw bytes of the head's position into the hash, so even a difference in a float's last
 * bit changes it.
 */
#include "game/replay/TrajectoryHash.h"

#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"

std::uint64_t TrajectoryHash::Add(std::uint64_t hash, engine::Engine&) {
    GameManager* manager = GameManager::Instance();
    engine::SceneObject* snake = manager ? manager->player.Get() : nullptr;
    // A frame without a snake or its parts leaves the hash as it was.
    if (!snake || snake->GetTransform().ChildCount() == 0) return hash;
    // The snake's first child is taken as its head.
    const glm::vec3 head = snake->GetTransform().GetChild(0)->Position();
    unsigned char bytes[sizeof head];
    std::memcpy(bytes, &head, sizeof head);
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}
