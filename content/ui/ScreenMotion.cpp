/*
 * Makes the transitions that the screen recipes hand to their windows and panels. Each one is a
 * component added to the screen's own object, so the returned pointer is only borrowed from that
 * object. A slide or a stretch is paired with a short fade, and a choosing component wraps the two
 * and is what the caller receives. A plain fade is returned unwrapped, as it has no movement to
 * avoid.
 */
#include "content/ui/ScreenMotion.h"

#include "engine/core/SceneObject.h"
#include "game/score/PlayerSettings.h"
#include "ui/framework/transitions/MotionChoiceTransition.h"
#include "ui/framework/transitions/ScaleScreenTransition.h"
#include "ui/framework/transitions/SimpleFadeTransition.h"
#include "ui/framework/transitions/SlideScreenTransition.h"

namespace ScreenMotion {

namespace {
constexpr float kSlideSeconds = 0.35f;
// What a slide or a stretch becomes for a player who asked for less motion.
constexpr float kStillSeconds = 0.2f;

// The moving transition, or a short fade while the saved setting asks for
// less motion (read at every show and hide, so a change holds at once).
UIFramework::ATransitionComponent* Choice(engine::SceneObject& screen, UIFramework::ATransitionComponent* moving,
                                          bool out) {
    auto& choice = screen.AddComponent<UIFramework::MotionChoiceTransition>();
    choice.SetMoving(moving);
    // The fade goes the same way as the moving transition, in or out, so a screen still ends up
    // shown or hidden as expected.
    choice.SetStill(Fade(screen, kStillSeconds, out));
    // A function is passed, not the value: the recipe runs once for the template, and a value read
    // here would miss later changes to the setting.
    choice.SetReduced([] { return PlayerSettings::GetReducedMotion() != 0; });
    return &choice;
}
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
    // Leaving is quicker than arriving: 0.35 * 0.8 = 0.28 seconds against 0.35.
    slide.SetDuration(out ? kSlideSeconds * 0.8f : kSlideSeconds);
    // Arriving slows down towards its place; leaving starts slowly and gathers speed.
    slide.SetEase(out ? engine::Ease::InCubic : engine::Ease::OutCubic);
    slide.SetDoFade(true);
    // The caller must use the returned choice, not the slide itself, or the reduced-motion setting
    // would have no effect.
    return Choice(screen, &slide, out);
}

UIFramework::ATransitionComponent* Scale(engine::SceneObject& screen, float seconds, bool out) {
    auto& scale = screen.AddComponent<UIFramework::Examples::ScaleScreenTransition>();
    scale.SetIsOutAnimation(out);
    scale.SetDuration(seconds);
    scale.SetDoFade(true);
    // The Back curves overshoot: the screen grows a little past full size before it settles, and
    // on the way out swells slightly before it shrinks.
    scale.SetEase(out ? engine::Ease::InBack : engine::Ease::OutBack);
    return Choice(screen, &scale, out);
}

}  // namespace ScreenMotion
