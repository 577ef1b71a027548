#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

// A plain score overlay: the current and best scores, slide-in and
// slide-out animations, and a pause that only freezes time.
class HUD : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Text> currentScoreText;
    engine::Ref<engine::Text> bestScoreText;

    void OnFirstFrame() override;
    void OnCurrentScoreUpdated();
    void OnBestScoreUpdated();
    // While a game runs: freezes time at the normal speed, or lets it run.
    // The game state is not changed.
    void OnPause();
    void SlideIn();
    void SlideOut();

private:
    engine::Ref<engine::Animator> anim;
    std::int32_t slideInHash = 0;
    std::int32_t slideOutHash = 0;
};
