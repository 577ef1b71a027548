/*
 * Tests the screen transitions by frame count: scale, slide, fade, the choice between a moving and
 * a still run, and the clip-driven one. A test starts a run on the element or on a window,
 * advances some frames, and compares scale, position, alpha and the number of callbacks with the
 * point the run should have reached. Counts without an explicit frame length fit frames of about
 * 1/60 s, so 0.5 s is some 30 frames, and they leave a small margin around the end. Interruption
 * differs by kind: a scale run drops its callback, while a simple fade or a clip run completes at
 * once.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipPlayer.h"
#include "tests/ui/framework/UIFixture.h"
#include "ui/framework/transitions/LegacyAnimationScreenTransition.h"
#include "ui/framework/transitions/MotionChoiceTransition.h"
#include "ui/framework/transitions/ScaleScreenTransition.h"
#include "ui/framework/transitions/SimpleFadeTransition.h"
#include "ui/framework/transitions/SlideScreenTransition.h"

namespace {

using UIFramework::MotionChoiceTransition;
using UIFramework::SimpleFadeTransition;
using UIFramework::Examples::LegacyAnimationScreenTransition;
using UIFramework::Examples::ScaleScreenTransition;
using UIFramework::Examples::SlideScreenTransition;

// One 300 x 500 element on the canvas, and the number of times a transition
// called back.
struct Transition : UIFixture {
    engine::SceneObject* element = nullptr;
    engine::RectTransform* rect = nullptr;
    int finished = 0;

    void SetUp() override {
        BuildFrame();
        element = &engine.CreateObject("Element");
        element->GetTransform().SetParent(&root->GetTransform(), false);
        rect = &element->AddComponent<engine::RectTransform>();
        rect->Place({0.5f, 0.5f}, {300.0f, 500.0f});
    }

    template <class T>
    T& Add() {
        return element->AddComponent<T>();
    }

    void Run(UIFramework::ATransitionComponent& transition) {
        // Only runs started here add to finished; a test that follows two runs at once gives one
        // of them its own counter.
        transition.Animate(element->GetTransform(), [this] { ++finished; });
    }

    glm::vec3 Scale() const { return element->GetTransform().LocalScale(); }
    // SetUp puts no CanvasGroup on the element, so this may be called only once a fade has brought
    // one; otherwise the pointer is null.
    float Alpha() const { return element->GetComponent<engine::CanvasGroup>()->Alpha(); }
};

TEST_F(Transition, AScaleShowOpensSidewaysForAQuarterThenUpwards) {
    auto& scale = Add<ScaleScreenTransition>();
    Run(scale);
    // This step divides the 0.5 s run evenly: 10 frames for the 0.125 s sideways phase and 30 for
    // the 0.375 s upward one.
    constexpr float kStep = 0.0125f;
    Frames(5, kStep);
    // Five frames are 0.0625 s, half of the sideways phase, while the height waits at its starting
    // 0.02.
    EXPECT_NEAR(Scale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(Scale().y, 0.02f, 1e-4f);
    Frames(5, kStep);
    EXPECT_NEAR(Scale().x, 1.0f, 1e-3f) << "0.125 s: the horizontal phase is over";
    EXPECT_NEAR(Scale().y, 0.02f, 1e-3f);
    Frames(15, kStep);
    // The height grows from 0.02 to 1, so halfway it is 0.02 + 0.98 / 2 = 0.51.
    EXPECT_NEAR(Scale().y, 0.51f, 1e-2f) << "half of the 0.375 s vertical phase";
    EXPECT_EQ(finished, 0);
    Frames(15, kStep);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
}

TEST_F(Transition, AScaleHideLeavesTheScreenHiddenAtFullScaleAndOpacity) {
    TestWindow& window = AddScreen<TestWindow>(UIFramework::ScreenId::TitleWindow);
    auto& out = window.Owner().AddComponent<ScaleScreenTransition>();
    out.SetIsOutAnimation(true);
    out.SetDoFade(true);
    window.SetAnimOut(&out);
    window.Show();
    window.Hide();
    // About 0.25 s, half of the hide: the width is halfway down and the fade, which takes half the
    // time, is already over.
    Frames(15);
    EXPECT_NEAR(window.GetTransform().LocalScale().x, 0.5f, 0.02f);
    EXPECT_NEAR(window.Owner().GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f, 0.02f) << "the fade takes half";
    Frames(16);
    EXPECT_FALSE(window.Owner().ActiveSelf());
    // Scale and alpha are put back once the window is inactive, so its next show does not begin
    // shrunken or transparent.
    EXPECT_EQ(window.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(window.Owner().GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(Transition, AHalfTimeScaleDoublesAFadeButNotASlide) {
    // At half time scale, the fade follows scaled time and the slide real time, so two runs of 0.5
    // s end about 0.5 s and 1 s after the start.
    engine.SetTimeScale(0.5f);
    auto& fade = Add<SimpleFadeTransition>();
    int fadeDone = 0;
    fade.Animate(element->GetTransform(), [&] { ++fadeDone; });
    auto& slide = Add<SlideScreenTransition>();
    Run(slide);
    Frames(31);
    EXPECT_EQ(finished, 1) << "the slide took its 0.5 s";
    EXPECT_EQ(fadeDone, 0);
    // 31 frames are about 0.52 s, or 0.26 s of scaled time: just over half of the fade.
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    Frames(33);
    EXPECT_EQ(fadeDone, 1) << "the fade took 1 s";
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(Transition, ASlideShowStartsOneRectAwayFromItsOriginAndEndsWhereItWas) {
    struct Case {
        SlideScreenTransition::Position origin;
        glm::vec2 start;
    };
    // The offsets are the element's own width and height, counted from anchored position zero and
    // not from where it rests: Left starts at -300, not at 7 - 300 = -293.
    const Case cases[] = {
        {SlideScreenTransition::Position::Left, {-300.0f, 0.0f}},
        {SlideScreenTransition::Position::Right, {300.0f, 0.0f}},
        {SlideScreenTransition::Position::Top, {0.0f, 500.0f}},
        {SlideScreenTransition::Position::Bottom, {0.0f, -500.0f}},
        {SlideScreenTransition::Position::None, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        finished = 0;
        // A resting place other than zero shows that the slide returns to where the element was
        // and not to the anchor.
        rect->SetAnchoredPosition({7.0f, 9.0f});
        auto& slide = Add<SlideScreenTransition>();
        slide.SetOrigin(c.origin);
        slide.SetEase(engine::Ease::OutQuad);
        Run(slide);
        EXPECT_EQ(rect->AnchoredPosition(), c.start);
        Frames(13);
        const glm::vec2 midway = rect->AnchoredPosition();
        // Only whole numbers equal their own rounding, so this holds just when both coordinates
        // are snapped.
        EXPECT_EQ(midway, glm::round(midway)) << "snapped to whole units";
        EXPECT_EQ(finished, 0);
        Frames(18);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(7.0f, 9.0f));
    }
}

// Each run asks afresh whether less motion is wanted: the slide while not,
// the fade in place while so, and the slide alone when no still run is set.
TEST_F(Transition, AMotionChoiceSlidesOrFadesInPlaceAsAskedAtEachRun) {
    auto& slide = Add<SlideScreenTransition>();
    slide.SetOrigin(SlideScreenTransition::Position::Right);
    auto& fade = Add<SimpleFadeTransition>();
    // The fade is made shorter than the 0.5 s slide so that the frame counts below tell which of
    // the two ran.
    fade.SetFadeDuration(0.2f);
    auto& choice = Add<MotionChoiceTransition>();
    choice.SetMoving(&slide);
    bool reduced = true;
    // The lambda reads the local variable by reference, so a new value counts from the next run
    // without setting the choice up again.
    choice.SetReduced([&] { return reduced; });
    struct Case {
        bool reduced;
        bool hasStill;
        glm::vec2 start;
        // Frames after which the run is still going, and by which it is done.
        int going;
        int done;
    };
    // The 0.2 s fade lasts about 12 frames and calls back one later, between 11 and 14; the 0.5 s
    // slide lasts about 30, between 28 and 31.
    const Case cases[] = {
        {true, true, {0.0f, 0.0f}, 11, 14},
        {false, true, {300.0f, 0.0f}, 28, 31},
        {true, false, {300.0f, 0.0f}, 28, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reduced ? "reduced" : "full") + (c.hasStill ? "" : ", no still run"));
        finished = 0;
        reduced = c.reduced;
        choice.SetStill(c.hasStill ? &fade : nullptr);
        Run(choice);
        EXPECT_EQ(rect->AnchoredPosition(), c.start);
        Frames(c.going);
        EXPECT_EQ(finished, 0);
        Frames(c.done - c.going);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f));
        EXPECT_EQ(Alpha(), 1.0f);
    }
}

TEST_F(Transition, AHideInterruptingAShowMeansTheShowNeverCallsBack) {
    auto& in = Add<ScaleScreenTransition>();
    auto& out = Add<ScaleScreenTransition>();
    out.SetIsOutAnimation(true);
    int shown = 0;
    in.Animate(element->GetTransform(), [&] { ++shown; });
    Frames(10);
    Run(out);
    // Long enough for both runs to end, so a late callback from the interrupted show would be
    // counted.
    Frames(60);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(Transition, ASimpleFadeEndsInTheFrameAfterItsTimeRanOut) {
    auto& fade = Add<SimpleFadeTransition>();
    fade.SetFadeDuration(0.0f);
    Run(fade);
    EXPECT_EQ(Alpha(), 0.0f);
    // Even a fade of no length starts at alpha 0 and needs one frame to complete; it never calls
    // back from within Animate.
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Alpha(), 1.0f);

    fade.SetFadeDuration(0.5f);
    fade.SetFadeOut(true);
    Run(fade);
    // Steps of 0.125 s are exact in binary, which allows exact comparison: 0.25 s of 0.5 s gives
    // alpha 0.5.
    Frames(2, 0.125f);
    EXPECT_EQ(Alpha(), 0.5f);
    Frames(2, 0.125f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(finished, 1) << "the timer ran out in this frame";
    Frames(1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Alpha(), 1.0f) << "reset for the screen's next show";
}

TEST_F(Transition, ASimpleFadeInterruptedCompletesAtOnceAndAHiddenScreenNeverFades) {
    auto& fade = Add<SimpleFadeTransition>();
    Run(fade);
    Frames(3);
    Run(fade);
    EXPECT_EQ(finished, 1) << "the first run completed at its end alpha before the second began";
    // The new fade-in has already started, so the alpha is back at 0 after the first run set its
    // end value.
    EXPECT_EQ(Alpha(), 0.0f);

    // Deactivating the element stops the fade without completing it, so no callback comes however
    // many frames pass.
    element->SetActive(false);
    Frames(60);
    EXPECT_EQ(finished, 1);
}

TEST_F(Transition, ALegacyTransitionPlaysItsClipBackwardsAndCallsBackAfterItsLength) {
    auto clip = std::make_shared<engine::AnimationClip>("Open");
    // The scale track grows from 0 to 1 over 0.4 s; played in reverse, it must start at 1 and end
    // at 0.
    clip->AddTrack("", engine::ClipProperty::Scale, {{0.0f, glm::vec4(0.0f)}, {0.4f, glm::vec4(1.0f)}});
    auto& player = Add<engine::ClipPlayer>();
    auto& legacy = Add<LegacyAnimationScreenTransition>();
    legacy.SetClip(clip);
    legacy.SetPlayReverse(true);
    Run(legacy);
    ASSERT_EQ(player.States().size(), 1u);
    EXPECT_EQ(player.States()[0].speed, -1.0f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(Scale().x, 1.0f, 1e-4f) << "starts at the clip's end";
    Frames(12);
    EXPECT_EQ(finished, 0);
    // 26 frames in all are about 0.43 s, just past the clip's 0.4 s.
    Frames(14);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(Scale().x, 0.0f, 1e-4f);

    Run(legacy);
    // The count goes from 1 to 2 for the run cut short here; the one that replaces it is still
    // playing.
    Run(legacy);
    EXPECT_EQ(finished, 2) << "a new run completes the one still playing";
}

TEST_F(Transition, ALegacyTransitionWithoutAClipPlayerCompletesAtOnce) {
    auto& legacy = Add<LegacyAnimationScreenTransition>();
    // Although nothing can be played, the callback still comes, so a caller waiting for the
    // transition is not left hanging.
    Run(legacy);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[LegacyAnimationScreenTransition] No Animation component in Element"));
}

}  // namespace
