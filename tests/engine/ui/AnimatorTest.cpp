/*
 * Runs UI animation against a real engine advanced by chosen time steps and reads the resulting
 * positions, scales, alphas and colours. Clips hold keyed tracks addressed by an object path; an
 * Animator picks a clip through states and triggers, while a ClipPlayer plays one directly. The
 * Animators fixture builds a panel with a resting state and two slides, and a test sets a trigger,
 * advances the engine and checks both the state name and the panel's height. Separate tests cover
 * clip sampling and reverse playback without the fixture.
 */
#include <memory>

#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/ClipPlayer.h"

using namespace engine;

namespace {

// Builds a clip of 0.5 s with two keys. The empty path means the animated object itself, and a
// position uses the first two of the four key components.
std::shared_ptr<AnimationClip> Slide(const char* name, float fromY, float toY) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->AddTrack("", ClipProperty::AnchoredPosition, {{0.0f, {0, fromY, 0, 0}}, {0.5f, {0, toY, 0, 0}}});
    return clip;
}

// A score panel that slides in from below on "SlideIn" and back out on "SlideOut".
struct Animators : CanvasFixture {
    SceneObject& panel = Element("HUD", canvasObject, {0, 0}, {1080, 300});
    RectTransform& rect = *panel.GetComponent<RectTransform>();
    Animator& animator = panel.AddComponent<Animator>();

    Animators() {
        // The first state added is where the animator starts. It has no clip, so the panel keeps
        // its position until a trigger arrives.
        animator.AddState("Hidden", nullptr);
        animator.AddState("In", Slide("SlideIn", -300, 0));
        animator.AddState("Out", Slide("SlideOut", 0, -300));
        animator.AddTransitionFromAnyState("SlideIn", "In");
        // Tied to In, unlike the transition above, so SlideOut has no effect while the panel is
        // hidden.
        animator.AddTransition("In", "SlideOut", "Out");
    }
    float Y() const { return rect.AnchoredPosition().y; }
};

TEST_F(Animators, TriggersMoveThroughStatesAndClipsReachKnownValues) {
    engine.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Hidden");

    animator.SetTrigger("SlideIn");
    // A quarter of the 0.5 s clip: -300 + 0.25 * 300 = -225. Had entering the state used up the
    // frame, the panel would still be at -300.
    engine.Advance(0.125f);
    EXPECT_EQ(animator.CurrentStateName(), "In");
    EXPECT_FLOAT_EQ(Y(), -225) << "the frame that enters a state counts";
    engine.Advance(0.125f);
    EXPECT_FLOAT_EQ(Y(), -150);
    engine.Advance(1.0f);
    EXPECT_FLOAT_EQ(Y(), 0) << "clamped at the clip's end";

    // A value set from outside after the end must survive the next frame, so the animator may not
    // keep writing the last key.
    rect.SetAnchoredPosition({0, 40});
    engine.Advance(0.1f);
    EXPECT_FLOAT_EQ(Y(), 40) << "a finished clip leaves the property alone";

    // Triggers can be set by hash as well as by name, and both lead to the same transition.
    animator.SetTrigger(Animator::StringToHash("SlideOut"));
    engine.Advance(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Out");
    EXPECT_FLOAT_EQ(Y(), -150);
}

TEST_F(Animators, TriggerWaitsUntilATransitionUsesIt) {
    animator.SetTrigger("SlideOut");
    engine.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Hidden") << "no way out of Hidden on SlideOut";
    EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("SlideOut")));

    animator.SetTrigger("SlideIn");
    engine.Advance(0.1f);
    // Both triggers are set by now, yet one advance makes a single transition. The waiting
    // SlideOut is used by the next advance and then cleared.
    EXPECT_EQ(animator.CurrentStateName(), "In");
    engine.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Out");
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("SlideOut")));
}

TEST_F(Animators, StandsStillAtTimeScaleZeroAndRestartsWhenEnabledAgain) {
    animator.SetTrigger("SlideIn");
    engine.Advance(0.1f);
    engine.SetTimeScale(0.0f);
    engine.Advance(0.1f);
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.1f);

    // Switching the object off and on sends the animator back to its first state. The SlideIn
    // trigger was used up earlier, so nothing leads out of it again.
    panel.SetActive(false);
    panel.SetActive(true);
    engine.SetTimeScale(1.0f);
    engine.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Hidden");
}

// A resting loop asks whether frames are needed: only while a clip moves.
TEST_F(Animators, NeedFramesOnlyWhileAClipMovesOrATriggerLeadsSomewhere) {
    engine.Advance(0.1f);
    EXPECT_FALSE(engine.NeedsFrames()) << "resting in a state without a clip";
    // Setting the trigger is enough to ask for frames, before any advance; otherwise a resting
    // loop would not wake up to take the transition.
    animator.SetTrigger("SlideIn");
    EXPECT_TRUE(engine.NeedsFrames());
    engine.Advance(0.25f);
    EXPECT_TRUE(engine.NeedsFrames()) << "half-way through the slide";
    engine.SetTimeScale(0.0f);
    EXPECT_FALSE(engine.NeedsFrames()) << "its clock stands still";
    engine.SetTimeScale(1.0f);
    // Brings the state to 0.75 s, past the clip's 0.5 s, so nothing is left to move.
    engine.Advance(0.5f);
    EXPECT_FALSE(engine.NeedsFrames()) << "the slide has ended";
}

TEST_F(Animators, HashesAreStableAndDistinct) {
    // The second string is put together at run time, so the hash has to depend on the characters
    // and not on the address of the text.
    EXPECT_EQ(Animator::StringToHash("SlideIn"), Animator::StringToHash(std::string("Slide") + "In"));
    EXPECT_NE(Animator::StringToHash("SlideIn"), Animator::StringToHash("SlideOut"));
}

TEST_F(Animators, UnknownStatesAndMissingTargetsAreReported) {
    ScopedLogCapture log;
    EXPECT_FALSE(animator.AddTransition("Nowhere", "SlideIn", "In"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state \"Nowhere\""));

    auto broken = std::make_shared<AnimationClip>("Fade");
    // The two tracks fail for different reasons: the panel has no child called Title, and the
    // panel itself has no CanvasGroup. Each needs its own warning.
    broken->AddTrack("Title", ClipProperty::GroupAlpha, {{0.0f, {0, 0, 0, 0}}, {1.0f, {1, 0, 0, 0}}});
    broken->AddTrack("", ClipProperty::GroupAlpha, {{0.0f, {0, 0, 0, 0}}, {1.0f, {1, 0, 0, 0}}});
    animator.AddState("Fading", broken);
    animator.AddTransitionFromAnyState("Fade", "Fading");
    animator.SetTrigger("Fade");
    engine.Advance(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object at \"Title\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no canvas group to animate"));
}

TEST(AnimationClips, EveryPropertyWithEasedSegments) {
    Engine engine;
    SceneObject& root = engine.CreateObject("Window");
    SceneObject& title = engine.CreateObject("Title");
    title.GetTransform().SetParent(&root.GetTransform(), false);
    title.AddComponent<RectTransform>();
    CanvasGroup& group = title.AddComponent<CanvasGroup>();
    CanvasImage& image = title.AddComponent<CanvasImage>();

    AnimationClip clip("Show");
    // The later key is given first on purpose; at 0.5 s the sorted keys give half of (100, 50).
    clip.AddTrack("Title", ClipProperty::AnchoredPosition, {{1.0f, {100, 50, 0, 0}}, {0.0f, {0, 0, 0, 0}}});
    // The ease sits on the key that begins the segment. At 0.5 s of 2 s the fraction is 0.25,
    // eased to 0.0625, and twice that is 0.125.
    clip.AddTrack("Title", ClipProperty::Scale, {{0.0f, {0, 0, 0, 0}, Ease::InQuad}, {2.0f, {2, 2, 2, 0}}});
    clip.AddTrack("Title", ClipProperty::GroupAlpha, {{0.0f, {0, 0, 0, 0}}, {0.5f, {1, 0, 0, 0}}});
    clip.AddTrack("Title", ClipProperty::Color, {{0.0f, {1, 1, 1, 1}}, {1.0f, {0, 0, 0, 1}}});
    // The length is the latest key over all tracks, here that of the scale track.
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);

    // The result is 0 when each track has found its object and component. At this time the alpha
    // track has just reached its last key.
    EXPECT_EQ(clip.Apply(root, 0.5f), 0u);
    EXPECT_EQ(title.GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(50, 25)) << "keys sorted";
    EXPECT_FLOAT_EQ(title.GetTransform().LocalScale().x, 2.0f * 0.25f * 0.25f) << "InQuad at a quarter";
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(image.Color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));

    EXPECT_EQ(clip.Apply(root, -1.0f), 0u);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f) << "before the first key holds it";
}

TEST(ClipPlayers, PlaysBackwardsFromTheEndAndStopsAtTheStart) {
    Engine engine;
    SceneObject& eye = engine.CreateObject("Eye");
    ClipPlayer& player = eye.AddComponent<ClipPlayer>();
    auto grow = std::make_shared<AnimationClip>("Grow");
    grow->AddTrack("", ClipProperty::Scale, {{0.0f, {1, 1, 1, 0}}, {1.0f, {2, 2, 2, 0}}});
    player.AddClip(grow);
    EXPECT_FALSE(player.Play("Shrink"));

    ClipPlayer::ClipState& state = *player.State("Grow");
    // Playing backwards has to start from the end; at time 0 with a negative speed there would be
    // nothing left to play.
    state.time = grow->Length();
    state.speed = -1.0f;
    // Play without a name uses the clip that was added and keeps the time and speed set above.
    ASSERT_TRUE(player.Play());
    EXPECT_FLOAT_EQ(eye.GetTransform().LocalScale().x, 2.0f) << "the pose is written at once";
    engine.Advance(0.25f);
    EXPECT_FLOAT_EQ(eye.GetTransform().LocalScale().x, 1.75f);
    // The time would run to -0.25 s. It stops at 0 instead, leaving the first key's scale of 1 and
    // ending playback.
    engine.Advance(1.0f);
    EXPECT_FLOAT_EQ(eye.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
