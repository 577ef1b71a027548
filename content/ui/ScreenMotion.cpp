/*
 * Each function adds one transition component to the screen's own object, sets its direction,
 * length and easing, and returns a pointer to it. The component stays on that object; the layouts
 * only pass the pointer on to Window or Panel as the way in or the way out. A screen that animates
 * both ways therefore carries two components, one made with `out` false and one with `out` true.
 */
#include "content/ui/ScreenMotion.h"

#include "engine/core/SceneObject.h"
#include "ui/framework/transitions/ScaleScreenTransition.h"
#include "ui/framework/transitions/SimpleFadeTransition.h"
#include "ui/framework/transitions/SlideScreenTransition.h"

namespace ScreenMotion {

namespace {
constexpr float kSlideSeconds = 0.35f;
}

UIFramework::ATransitionComponent* Fade(engine::SceneObject& screen, float seconds, bool out) {
    auto& fade = screen.AddComponent<UIFramework::SimpleFadeTransition>();
    fade.SetFadeDuration(seconds);
    fade.SetFadeOut(out);
    return &fade;
}

UIFramework::ATransitionComponent* Slide(engine::SceneObject& screen, Edge edge, bool out) {
    using Position = UIFramework::Examples::SlideScreenTransition::Position;
    auto& slide = screen.AddComponent<UIFramework::Examples::SlideScreenTransition>();
    slide.SetOrigin(edge == Edge::Left    ? Position::Left
                    : edge == Edge::Right ? Position::Right
                    : edge == Edge::Top   ? Position::Top
                                          : Position::Bottom);
    slide.SetIsOutAnimation(out);
    // Leaving is quicker than arriving: 0.35 s in, 0.35 * 0.8 = 0.28 s out.
    slide.SetDuration(out ? kSlideSeconds * 0.8f : kSlideSeconds);
    slide.SetEase(out ? engine::Ease::InCubic : engine::Ease::OutCubic);
    slide.SetDoFade(true);
    return &slide;
}

UIFramework::ATransitionComponent* Scale(engine::SceneObject& screen, float seconds, bool out) {
    auto& scale = screen.AddComponent<UIFramework::Examples::ScaleScreenTransition>();
    scale.SetIsOutAnimation(out);
    scale.SetDuration(seconds);
    scale.SetDoFade(true);
    scale.SetEase(out ? engine::Ease::InBack : engine::Ease::OutBack);
    return &scale;
}

}  // namespace ScreenMotion
