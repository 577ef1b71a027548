/*
 * AnimateRoutine starts an optional fade and then either one shrinking tween or a two-step growing
 * sequence. The completion handler hangs on the scale motion, not on the fade, so the fade's
 * length does not decide when the screen is told.
 */
#include "ui/framework/transitions/ScaleScreenTransition.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasTweening.h"
#include "ui/framework/transitions/TransitionFade.h"

namespace UIFramework::Examples {

namespace {

// Ends a run: the screen is told first, then put back to full scale and opacity.
void Cleanup(const std::function<void()>& callWhenFinished, engine::Transform& rTransform,
             engine::CanvasGroup* canvasGroup) {
    // The callback comes before the reset, so a screen it hides is not first seen jumping back to
    // full size.
    if (callWhenFinished) callWhenFinished();
    rTransform.SetLocalScale(glm::vec3(1.0f));
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

}  // namespace

std::vector<engine::TweenHandle> ScaleScreenTransition::AnimateRoutine(engine::Transform& target,
                                                                       std::function<void()> callWhenFinished) {
    engine::Transform* rTransform = &target;
    std::vector<engine::TweenHandle> tweens;
    engine::CanvasGroup* canvasGroup = nullptr;
    if (doFade) {
        canvasGroup = &TransitionFade::GroupOf(target);
        // With the default values the fade lasts 0.5 * 0.5 = 0.25 s, half of the motion.
        tweens.push_back(TransitionFade::Start(*canvasGroup, isOutAnimation, duration * fadeDurationPercent));
    }
    engine::tweening::KillTweensOf(rTransform, false);
    // canvasGroup stays null without a fade, and Cleanup then leaves the alpha alone.
    auto cleanup = [callWhenFinished = std::move(callWhenFinished), rTransform, canvasGroup] {
        Cleanup(callWhenFinished, *rTransform, canvasGroup);
    };
    if (isOutAnimation) {
        tweens.push_back(engine::tweening::Scale(target, glm::vec3(0.0f), duration)
                             .SetEase(ease)
                             .SetIndependentOfTimeScale()
                             .OnComplete(std::move(cleanup)));
        return tweens;
    }
    // By default 0.5 s splits into 0.125 s for the width and 0.375 s for the height; the hide
    // above does not use xYSplit.
    engine::SequenceHandle sequence = Owner().GetEngine().Tweens().Sequence();
    sequence.AppendCallback([rTransform] {
                // The small height keeps the bar visible while its width grows from zero.
                rTransform->SetLocalScale({0.0f, 0.02f, 0.0f});
            })
        .Append(engine::tweening::ScaleX(target, 1.0f, duration * xYSplit).SetEase(ease))
        .Append(engine::tweening::ScaleY(target, 1.0f, duration * (1.0f - xYSplit)).SetEase(ease));
    sequence.SetIndependentOfTimeScale().OnComplete(std::move(cleanup));
    tweens.push_back(sequence);
    return tweens;
}

}  // namespace UIFramework::Examples
