// The snake at real frame timing: frames of 1/60 s, a slow 1/24 s and a fast
// 1/144 s against physics steps of 0.02 s, at the shipped step interval and
// through the speed-ups down to the floor. Slides last a whole number of
// physics steps, and the timer runs out on frame boundaries, so steps and
// slides rarely line up.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SnakeFixture.h"
#include "content/LevelScene.h"

namespace {

struct FrameTime {
    const char* name;
    float seconds;
};

void PrintTo(const FrameTime& frameTime, std::ostream* out) { *out << frameTime.name; }

constexpr FrameTime kFrameTimes[] = {{"At60Hz", 1.0f / 60.0f}, {"At24Hz", 1.0f / 24.0f}, {"At144Hz", 1.0f / 144.0f}};

class SnakeTiming : public SnakeFixture, public ::testing::WithParamInterface<FrameTime> {
protected:
    static constexpr glm::vec3 kStart{0.0f, 0.0f, Metrics::DEFAULT_HEIGHT};

    void SetUp() override {
        movementFrequency = LevelTuning::kStepInterval;
        Make(kStart, PlayerDirection::Right);
        gm->gameState = GameState::Playing;
    }

    // One frame of play; counts the timed steps that fall due.
    void PlayFrame() {
        const bool wasDue = controller->StepDue();
        engine.Advance(GetParam().seconds);
        if (controller->StepDue() && !wasDue) ++steps;
    }

    // Makes the step still due, ends play and lets the last slides run out.
    void Settle() {
        while (controller->StepDue()) engine.Advance(GetParam().seconds);
        gm->gameState = GameState::GameOver;
        for (float t = 0.0f; t < 0.5f; t += GetParam().seconds) engine.Advance(GetParam().seconds);
    }

    // Every node on the lattice of steps around the start, one step behind
    // the node before it, and the head `steps` steps from where it began.
    void ExpectOnTheLattice() const {
        for (std::size_t i = 0; i < controller->Nodes().size(); ++i) {
            const glm::vec3 p = NodePosition(i);
            const std::string what = "node " + std::to_string(i) + " at x " + std::to_string(p.x);
            EXPECT_NEAR(p.x / kStep, std::round(p.x / kStep), 1e-3f) << what;
            EXPECT_NEAR(p.y, kStart.y, 1e-4f) << what;
            if (i > 0) {
                EXPECT_NEAR(NodePosition(i - 1).x - p.x, kStep, 1e-3f) << what;
            }
        }
        EXPECT_NEAR(HeadPosition().x - kStart.x, kStep * static_cast<float>(steps), 1e-3f)
            << steps << " steps made";
    }

    int steps = 0;
};

TEST_P(SnakeTiming, AStraightRunMovesExactlyOneStepPerStepAtTheShippedInterval) {
    for (float t = 0.0f; t < 10.0f; t += GetParam().seconds) PlayFrame();
    Settle();
    // A step comes at most a frame and a physics step after the interval.
    const float longestStep = LevelTuning::kStepInterval + GetParam().seconds + engine::Time::kPhysicsStep;
    EXPECT_GE(steps, static_cast<int>(10.0f / longestStep));
    ExpectOnTheLattice();
}

TEST_P(SnakeTiming, EverySpeedUpStageDownToTheFloorKeepsTheSnakeOnTheLattice) {
    // Speed-ups four steps apart, each stage's amount three times, the last
    // stage's until the floor; then a while at the floor.
    int speedUps = 0;
    int stepsAtFloor = 0;
    while (stepsAtFloor < 30) {
        const int before = steps;
        PlayFrame();
        if (steps == before) continue;
        if (controller->movementFrequency <= LevelTuning::kStepIntervalFloor) {
            ++stepsAtFloor;
        } else if (steps % 4 == 0) {
            const int stage = std::min(speedUps++ / 3, 3);
            controller->DecreaseMovementFrequency(LevelTuning::kDifficultyFactor[stage], LevelTuning::kStepIntervalFloor);
        }
    }
    Settle();
    EXPECT_FLOAT_EQ(controller->movementFrequency, LevelTuning::kStepIntervalFloor);
    ExpectOnTheLattice();
}

// What the controller tells of the running slides' ends is where the next
// step starts: on the lattice, one step on from the last for the head and
// where the node ahead was for every other node, whatever the frame timing
// and the speed, while the nodes themselves are mostly between lattice points.
TEST_P(SnakeTiming, SlideEndsAreWhereEachStepStarts) {
    std::vector<glm::vec3> ends;
    const auto endsNow = [&] {
        std::vector<glm::vec3> now;
        for (std::size_t i = 0; i < controller->Nodes().size(); ++i) now.push_back(controller->SlideEnd(i));
        return now;
    };
    ends = endsNow();
    int framesOffTheLattice = 0;
    while (steps < 40) {
        const int before = steps;
        PlayFrame();
        if (std::abs(HeadPosition().x / kStep - std::round(HeadPosition().x / kStep)) > 1e-3f) ++framesOffTheLattice;
        if (steps == before) {
            EXPECT_EQ(endsNow(), ends) << "no step, frame " << steps;
            continue;
        }
        if (steps % 8 == 0)
            controller->DecreaseMovementFrequency(LevelTuning::kDifficultyFactor[0], LevelTuning::kStepIntervalFloor);
        // The step falls due in this frame and runs at the next physics step.
        while (endsNow() == ends) engine.Advance(GetParam().seconds);
        const std::vector<glm::vec3> next = endsNow();
        ASSERT_EQ(next.size(), ends.size());
        EXPECT_NEAR(next[0].x - ends[0].x, kStep, 1e-4f) << "step " << steps;
        EXPECT_NEAR(next[0].x / kStep, std::round(next[0].x / kStep), 1e-3f) << "step " << steps;
        for (std::size_t i = 1; i < next.size(); ++i) EXPECT_EQ(next[i], ends[i - 1]) << "node " << i << ", step " << steps;
        ends = next;
    }
    EXPECT_GT(framesOffTheLattice, 40);
    Settle();
    for (std::size_t i = 0; i < controller->Nodes().size(); ++i) EXPECT_EQ(NodePosition(i), controller->SlideEnd(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SnakeTiming, ::testing::ValuesIn(kFrameTimes),
                         [](const ::testing::TestParamInfo<FrameTime>& info) { return std::string(info.param.name); });

}  // namespace
