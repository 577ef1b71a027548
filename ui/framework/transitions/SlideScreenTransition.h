#pragma once
#include <cstdint>

#include "engine/tween/Ease.h"
#include "ui/framework/transitions/TweenTransition.h"

namespace UIFramework::Examples {

// Slides a screen in from one edge to its resting place at anchored
// position (0, 0), or out from there to the edge, snapping to whole units,
// independent of the time scale; the optional fade of its canvas group
// follows the time scale. At the end it puts back the anchored position it
// found and full opacity.
class SlideScreenTransition : public TweenTransition {
public:
    enum class Position : std::int32_t { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

    Position Origin() const { return origin; }
    void SetOrigin(Position value) { origin = value; }
    bool IsOutAnimation() const { return isOutAnimation; }
    void SetIsOutAnimation(bool out) { isOutAnimation = out; }
    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    bool DoFade() const { return doFade; }
    void SetDoFade(bool fade) { doFade = fade; }
    float FadeDurationPercent() const { return fadeDurationPercent; }
    void SetFadeDurationPercent(float percent) { fadeDurationPercent = percent; }
    engine::Ease GetEase() const { return ease; }
    void SetEase(engine::Ease value) { ease = value; }

    std::vector<engine::TweenHandle> AnimateRoutine(engine::Transform& target,
                                                    std::function<void()> callWhenFinished) override;

private:
    Position origin = Position::Left;
    bool isOutAnimation = false;
    float duration = 0.5f;
    bool doFade = false;
    float fadeDurationPercent = 0.5f;
    engine::Ease ease = engine::Ease::Linear;
};

}  // namespace UIFramework::Examples
