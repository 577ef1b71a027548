// How the screens move as the content authors them, with and without the
// player's wish for less motion.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ui/ScreenMotion.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GamePreferences.h"
#include "game/score/PlayerSettings.h"

namespace {

// Puts a stretched screen under a canvas and installs its own preference store for the length of a
// test. Member order matters: `screen` is created from `engine`, so it must come after it, and
// `preferences` is destroyed after both.
struct ScreenMotionFixture : ::testing::Test {
    engine::PreferenceStore preferences;
    engine::Engine engine;
    engine::SceneObject& screen = engine.CreateObject("Screen");

    ScreenMotionFixture() {
        GamePreferences::Install(&preferences);
        engine::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>().Stretch();
        screen.GetTransform().SetParent(&canvas.GetTransform(), false);
        screen.AddComponent<engine::RectTransform>().Stretch();
    }
    // This body runs before the members are destroyed, so the installed pointer never outlives the
    // store it points to.
    ~ScreenMotionFixture() override { GamePreferences::Install(nullptr); }
};

}  // namespace

// Halfway through a show, a sliding or stretching screen is off its place or
// size; with less motion asked it stands in place at full size, fading in,
// and is done sooner.
TEST_F(ScreenMotionFixture, SlidesAndStretchesBecomeShortFadesInPlaceWithLessMotion) {
    struct Case {
        const char* name;
        std::function<UIFramework::ATransitionComponent*(engine::SceneObject&)> make;
    };
    const Case cases[] = {
        {"slide", [](engine::SceneObject& s) { return ScreenMotion::Slide(s, ScreenMotion::Edge::Right, false); }},
        {"stretch", [](engine::SceneObject& s) { return ScreenMotion::Scale(s, 0.45f, false); }},
    };
    auto* rect = screen.GetComponent<engine::RectTransform>();
    for (const Case& c : cases) {
        // One component serves both runs and the setting changes only after it is made, so the
        // wish has to be honoured when the motion plays, not fixed at construction.
        UIFramework::ATransitionComponent* show = c.make(screen);
        for (const int reduced : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (reduced ? " with less motion" : ""));
            PlayerSettings::SetReducedMotion(reduced);
            bool done = false;
            show->Animate(screen.GetTransform(), [&] { done = true; });
            for (int i = 0; i < 8; ++i) engine.Advance(1.0f / 60.0f);
            // A slide shifts the position and a stretch the scale, so testing both lets one
            // expression serve either case.
            const bool moved = rect->AnchoredPosition() != glm::vec2(0.0f) ||
                               screen.GetTransform().LocalScale() != glm::vec3(1.0f);
            EXPECT_EQ(moved, reduced == 0);
            EXPECT_GT(screen.GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
            EXPECT_LT(screen.GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
            // The checks above came at 8 frames, about 0.13 s, with both kinds still running.
            // These bring it to 16, about 0.27 s: past the 0.2 s fade but short of the full
            // motion's end.
            for (int i = 0; i < 8; ++i) engine.Advance(1.0f / 60.0f);
            EXPECT_EQ(done, reduced == 1) << "a fade of a fifth of a second is over first";
            // At 56 frames, about 0.93 s, the full motion must be over too.
            for (int i = 0; i < 40; ++i) engine.Advance(1.0f / 60.0f);
            EXPECT_TRUE(done);
        }
    }
}
