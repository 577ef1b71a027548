/*
 * Starts a move and a scale tween on each direct child, then leaves the motion to the engine's
 * tweens.
 */
#include "engine/core/ParticleBurst.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Tweening.h"

namespace engine {

void ParticleBurst::OnFirstFrame() {
    Random& random = Owner().GetEngine().GetRandom();
    Transform& root = GetTransform();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Transform& child = *root.GetChild(i);
        const float angle = random.Range(0.0f, 6.2831853f);
        const float reach = distance * random.Range(0.5f, 1.0f);
        // With distance 0.45 the reach is 0.225 to 0.45, added to where the child already stands;
        // z stays.
        const glm::vec3 to = child.LocalPosition() + glm::vec3(std::cos(angle) * reach, std::sin(angle) * reach, 0.0f);
        tweening::MoveLocal(child, to, duration).SetEase(Ease::OutCubic);
        tweening::Scale(child, glm::vec3(0.0f), duration).SetEase(Ease::InQuad);
    }
}

}  // namespace engine
