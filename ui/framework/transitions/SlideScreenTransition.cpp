/*
 * AnimateRoutine places the screen at one end of its path, starts the optional fade, and tweens
 * the anchored position to the other end. The offset is one full width or height of the screen
 * itself, so the distance follows its current size. The slide's completion, not the fade's, runs
 * the callback and puts the screen back.
 */
#include "ui/framework/transitions/SlideScreenTransition.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasTweening.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/transitions/TransitionFade.h"

namespace UIFramework::Examples {

namespace {

// Up is positive y: an 800 by 600 screen gives (-800, 0) for Left and (0, 600) for Top. None gives
// no offset, so the tween runs its duration with the same start and end.
glm::vec2 OffsetFor(SlideScreenTransition::Position origin, glm::vec2 size) {
    switch (origin) {
        case SlideScreenTransition::Position::Left: return {-size.x, 0.0f};
        case SlideScreenTransition::Position::Right: return {size.x, 0.0f};
        case SlideScreenTransition::Position::Top: return {0.0f, size.y};
        case SlideScreenTransition::Position::Bottom: return {0.0f, -size.y};
        case SlideScreenTransition::Position::None: break;
    }
    return {0.0f, 0.0f};
}

}  // namespace

std::vector<engine::TweenHandle> SlideScreenTransition::AnimateRoutine(engine::Transform& target,
                                                                       std::function<void()> callWhenFinished) {
    std::vector<engine::TweenHandle> tweens;
    auto* rTransform = target.Owner().GetComponent<engine::RectTransform>();
    if (rTransform == nullptr) {
        engine::Log::Error("[SlideScreenTransition] No RectTransform in " + target.Owner().Name());
        // The caller still gets its completion, so it does not wait for a slide that never starts.
        if (callWhenFinished) callWhenFinished();
        return tweens;
    }
    // Read before the screen is moved, because finish puts this value back.
    const glm::vec2 origAnchoredPos = rTransform->AnchoredPosition();
    const glm::vec2 offset = OffsetFor(origin, rTransform->RectSize());
    rTransform->SetAnchoredPosition(isOutAnimation ? glm::vec2(0.0f) : offset);
    engine::tweening::KillTweensOf(&target, false);
    engine::CanvasGroup* canvasGroup = nullptr;
    if (doFade) {
        canvasGroup = &TransitionFade::GroupOf(target);
        tweens.push_back(TransitionFade::Start(*canvasGroup, isOutAnimation, duration * fadeDurationPercent));
    }
    auto finish = [callWhenFinished = std::move(callWhenFinished), rTransform, origAnchoredPos, canvasGroup] {
        // The callback goes first, so a screen it hides is not seen jumping back from the edge.
        if (callWhenFinished) callWhenFinished();
        rTransform->SetAnchoredPosition(origAnchoredPos);
        if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    };
    tweens.push_back(engine::tweening::AnchorPos(*rTransform, isOutAnimation ? offset : glm::vec2(0.0f), duration)
                         .SetEase(ease)
                         .SetSnapping()
                         .SetIndependentOfTimeScale()
                         .OnComplete(std::move(finish)));
    return tweens;
}

}  // namespace UIFramework::Examples
