#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class SceneObject;
}

// On the snake's root: at game over, shows the hit effect where the head is.
class PlayerVFX : public engine::Behaviour {
public:
    // Editor-set: the effect cloned at the head. It removes itself.
    void SetHitEffect(const engine::Template* hitEffect) { this->hitEffect = hitEffect; }

    void OnFirstFrame() override;

private:
    void OnGameOver();

    const engine::Template* hitEffect = nullptr;
    engine::Ref<engine::SceneObject> headPosition;
};
