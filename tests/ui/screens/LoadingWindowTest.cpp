#include <vector>

#include "game/core/LoadingWindowProperties.h"
#include "tests/ui/screens/ScreenWorld.h"
#include "ui/screens/LoadingEyeballEffect.h"
#include "ui/screens/LoadingWindow.h"

namespace {

struct LoadingWindowFixture : ScreenWorld {
    LoadingWindow* window = nullptr;
    engine::SceneObject* eyes = nullptr;
    int calls = 0;

    void Make(int n) {
        engine::SceneObject& root = ScreenObject("LoadingWindow");
        eyes = &engine.CreateObject("Eyes");
        eyes->GetTransform().SetParent(&root.GetTransform(), false);
        for (int i = 0; i < n; ++i) {
            engine::SceneObject& eye = engine.CreateObject("Eye");
            eye.GetTransform().SetParent(&eyes->GetTransform(), false);
            eye.AddComponent<LoadingEyeballEffect>();
        }
        window = &root.AddComponent<LoadingWindow>();
        window->loading_eyes = engine::Ref<engine::Transform>(&eyes->GetTransform(), eyes->Token());
    }
    void Run(float duration, float finishUp) {
        window->Show(std::make_shared<LoadingWindowProperties>(duration, finishUp, [this] { ++calls; }));
    }
    // Lets the start-up run (which hands over to the title) finish, so later runs call back.
    void FinishFirstRun() {
        Run(0.0f, 0.0f);
        Frames(static_cast<int>(eyes->GetTransform().ChildCount()) + 3, 0.1f);
        window->Owner().SetActive(false);
        calls = 0;
    }
};

}  // namespace

// With n eyes over d seconds, eye i comes on in the first frame whose elapsed
// time reaches d * i / n; the callback comes once the full row has been held
// for longer than the finish-up time.
TEST_F(LoadingWindowFixture, EyesComeOnOneAfterAnotherThenTheCallbackComesOnce) {
    struct Case {
        int eyes;
        float duration;
        float dt;
        std::vector<int> shownAfterFrame;  // eyes on after each frame
    };
    const Case cases[] = {
        // d / n = 0.5: eye 0 in the first frame, eye 1 at 0.5 s, eye 2 at 1.0 s, eye 3 at 1.5 s.
        {4, 2.0f, 0.125f, {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4}},
        // Frames longer than d / n still bring one eye a frame.
        {3, 0.3f, 0.25f, {1, 2, 3}},
        {1, 2.0f, 0.5f, {1}},
    };
    for (const Case& c : cases) {
        if (window) window->Owner().SetActive(false);
        Make(c.eyes);
        FinishFirstRun();
        Run(c.duration, 1.0f);
        for (std::size_t f = 0; f < c.shownAfterFrame.size(); ++f) {
            engine.Advance(c.dt);
            EXPECT_EQ(window->EyesShown(), c.shownAfterFrame[f]) << c.eyes << " eyes, frame " << f + 1;
        }
        EXPECT_EQ(calls, 0);
        // The finish-up phase starts on the last eye's frame and must run strictly past 1 s.
        Frames(static_cast<int>(1.0f / c.dt), c.dt);
        EXPECT_EQ(calls, 0) << c.eyes << " eyes";
        Frames(1, c.dt);
        EXPECT_EQ(calls, 1) << c.eyes << " eyes";
        Frames(20, c.dt);
        EXPECT_EQ(calls, 1) << "the callback comes once";
        EXPECT_EQ(window->EyesShown(), c.eyes) << "the row stays until the window is closed";
    }
}

TEST_F(LoadingWindowFixture, ARunStartedMidwayStartsAgainFromNoEyes) {
    Make(5);
    FinishFirstRun();
    Run(2.0f, 1.0f);
    Frames(10, 0.1f);
    ASSERT_EQ(window->EyesShown(), 3);
    Run(2.0f, 1.0f);
    EXPECT_EQ(window->EyesShown(), 0);
    engine.Advance(0.1f);
    EXPECT_EQ(window->EyesShown(), 1);
    Frames(5, 0.1f);
    EXPECT_EQ(window->EyesShown(), 2) << "the counter started again from 0";
    EXPECT_EQ(calls, 0);
}

TEST_F(LoadingWindowFixture, NoEyesGoStraightToTheFinishUpAndTimeStandsStillWhenPaused) {
    Make(0);
    FinishFirstRun();
    Run(2.0f, 0.5f);
    engine.SetTimeScale(0.0f);
    Frames(30, 0.125f);
    EXPECT_EQ(calls, 0) << "the run follows the scaled time";
    engine.SetTimeScale(1.0f);
    Frames(4, 0.125f);
    EXPECT_EQ(calls, 0) << "0.5 s held is not yet longer than 0.5 s";
    Frames(1, 0.125f);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadingWindowFixture, AnEyeHiddenMidPulseIsBackAtItsOwnScale) {
    Make(1);
    engine::Transform& eye = *eyes->GetTransform().GetChild(0);
    eye.SetLocalScale(glm::vec3(0.8f));
    eye.Owner().SetActive(false);
    FinishFirstRun();
    Run(1.0f, 1.0f);
    engine.Advance(0.05f);
    engine.Advance(0.05f);
    ASSERT_TRUE(eye.Owner().ActiveSelf());
    EXPECT_GT(eye.LocalScale().x, 0.85f) << "the pulse is under way";
    eye.Owner().SetActive(false);
    EXPECT_EQ(eye.LocalScale(), glm::vec3(0.8f));
    Frames(10, 0.05f);
    EXPECT_EQ(eye.LocalScale(), glm::vec3(0.8f));
}
