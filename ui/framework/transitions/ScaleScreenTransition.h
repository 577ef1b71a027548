#pragma once
#include "engine/tween/Ease.h"
#include "ui/framework/transitions/TweenTransition.h"

namespace UIFramework::Examples {

// Shows a screen by stretching it from a point into a thin horizontal bar and
// then opening it vertically; hides it by shrinking it to nothing. The
// motion ignores the time scale; the optional fade of its canvas group
// follows it. Afterwards the screen is at full scale and opacity again.
class ScaleScreenTransition : public TweenTransition {
public:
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
    // The share of the show's duration given to the horizontal phase.
    float XYSplit() const { return xYSplit; }
    void SetXYSplit(float split) { xYSplit = split; }

    std::vector<engine::TweenHandle> AnimateRoutine(engine::Transform& target,
                                                    std::function<void()> callWhenFinished) override;

private:
    bool isOutAnimation = false;
    float duration = 0.5f;
    bool doFade = false;
    float fadeDurationPercent = 0.5f;
    engine::Ease ease = engine::Ease::Linear;
    float xYSplit = 0.25f;
};

}  // namespace UIFramework::Examples
