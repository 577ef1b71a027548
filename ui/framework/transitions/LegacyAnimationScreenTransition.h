#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/AnimationClip.h"
#include "ui/framework/ATransitionComponent.h"

namespace engine {
class ClipPlayer;
}

namespace UIFramework::Examples {

// Plays an authored clip on the screen's clip player, forwards or
// backwards, and completes after the clip's length of scaled time. A new
// run completes the one still running at once, first. A screen without a
// clip player is reported and completes at once.
class LegacyAnimationScreenTransition : public ATransitionComponent {
public:
    const std::shared_ptr<const engine::AnimationClip>& Clip() const { return clip; }
    void SetClip(std::shared_ptr<const engine::AnimationClip> value) { clip = std::move(value); }
    bool PlayReverse() const { return playReverse; }
    void SetPlayReverse(bool reverse) { playReverse = reverse; }

    void Animate(engine::Transform& target, std::function<void()> callWhenFinished) override;

private:
    engine::Routine PlayAnimationRoutine(engine::Ref<engine::ClipPlayer> player, std::function<void()> callWhenFinished);
    void FinishPrevious();

    std::shared_ptr<const engine::AnimationClip> clip;
    bool playReverse = false;
    std::function<void()> previousCallbackWhenFinished;
};

}  // namespace UIFramework::Examples
