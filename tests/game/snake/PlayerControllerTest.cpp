/*
 * Drives the snake's controller frame by frame and compares node positions with values worked out
 * by hand. A step moves the head one cell of 0.3 and sends each following node to the place of the
 * one before it, as a slide of 0.1 s that advances in physics steps of 0.02 s. Steps come from two
 * sources: the movement timer, which runs only in play, and an accepted turn, which steps at once
 * and restarts the timer. Many tests stay outside play so that turns are the only source. The rest
 * cover growth after eating, reset, bad directions, the interval's floor and pausing.
 */
#include <gtest/gtest.h>

#include "SnakeFixture.h"

// A direction parameter reads as its name in the test's listing.
static void PrintTo(PlayerDirection direction, std::ostream* out) { *out << ToString(direction); }

namespace {

// Expected positions use this height because the controller puts the snake on it whatever Z it is
// given.
constexpr float kZ = Metrics::DEFAULT_HEIGHT;

// Gives the offset of one step in a direction. Down is handled by the default branch, so each path
// returns a value; expected positions are built as start plus a multiple of this.
glm::vec3 Step(PlayerDirection dir) {
    switch (dir) {
        case PlayerDirection::Left: return {-0.3f, 0.0f, 0.0f};
        case PlayerDirection::Up: return {0.0f, 0.3f, 0.0f};
        case PlayerDirection::Right: return {0.3f, 0.0f, 0.0f};
        default: return {0.0f, -0.3f, 0.0f};
    }
}

using PlayerControllerTest = SnakeFixture;

TEST_F(PlayerControllerTest, TimerRunsOutOnTheSeventhFrameAndTheStepSlidesInPhysicsSteps) {
    Make({1.2f, 0.6f, 0.0f}, PlayerDirection::Left);
    gm->gameState = GameState::Playing;

    // Frame time 0.016 s against physics steps of 0.02 s: frames 8, 9, 10,
    // 12 and 13 each run one physics step, frame 11 runs none. The timer runs
    // out in frame 7 (0.112 s) and the step begins at frame 8's physics step;
    // its slide of 0.1 s takes five physics steps. The timer restarts at 0 in
    // frame 7, runs out again in frame 14 and the next step begins in frame 15.
    const float expectedHeadX[] = {1.2f,  1.2f,  1.2f,  1.2f, 1.2f, 1.2f, 1.2f, 1.14f,
                                   1.08f, 1.02f, 1.02f, 0.96f, 0.9f, 0.9f, 0.84f};
    // One physics step covers 0.02 of the slide's 0.1 s, a fifth of 0.3, so the head moves 0.06 at
    // a time: 1.2, 1.14, 1.08 and so on to 0.9 in frame 13.
    for (int frame = 1; frame <= 15; ++frame) {
        engine.Advance(0.016f);
        EXPECT_NEAR(HeadPosition().x, expectedHeadX[frame - 1], 1e-4f) << "frame " << frame;
        // Frame 13 ends the first slide and the next step starts in frame 15, so here the nodes
        // rest exactly on their cells.
        if (frame == 13) {
            ExpectNear(HeadPosition(), {0.9f, 0.6f, kZ}, "head after the first step");
            ExpectNear(NodePosition(1), {1.2f, 0.6f, kZ}, "second node in the head's old place");
            ExpectNear(NodePosition(2), {1.5f, 0.6f, kZ}, "third node in the second's old place");
        }
    }
}

TEST_F(PlayerControllerTest, CreationMakesPhysicsStepTheDefaultTweenUpdateKind) {
    // Set to the other kind first, so that the value checked below can only come from creating the
    // snake.
    engine.Tweens().SetDefaultUpdateKind(engine::TweenUpdateKind::Frame);
    Make();
    EXPECT_EQ(engine.Tweens().DefaultUpdateKind(), engine::TweenUpdateKind::PhysicsStep);
}

// One pair of current heading and requested turn, with whether the controller should accept it.
struct TurnCase {
    PlayerDirection heading;
    PlayerDirection turn;
    bool made;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << ToString(c.heading) << " turning " << ToString(c.turn) << (c.made ? ", made" : ", refused");
}

class PlayerControllerTurns : public SnakeFixture, public ::testing::WithParamInterface<TurnCase> {};

// Outside play the timer is still, so any movement comes from the turn's own step.
TEST_P(PlayerControllerTurns, ReversalsAndSameDirectionAreRefusedOtherTurnsStepAtOnce) {
    const TurnCase c = GetParam();
    const glm::vec3 start{0.0f, 0.0f, kZ};
    Make(start, c.heading);
    // Taken before the turn, as a refused turn must leave the second node here, while an accepted
    // one brings it to the head's old place.
    const glm::vec3 node1 = NodePosition(1);

    controller->SetInputDirection(c.turn);
    // A default frame runs one physics step, so five frames complete the 0.1 s slide and the
    // positions are final.
    Frames(5);

    EXPECT_EQ(controller->direction, c.made ? c.turn : c.heading);
    ExpectNear(HeadPosition(), c.made ? start + Step(c.turn) : start, "head");
    ExpectNear(NodePosition(1), c.made ? start : node1, "second node");
}

// The sixteen pairs of four headings and four turns: four reversals and four repeats are refused,
// the eight right-angle turns are made.
INSTANTIATE_TEST_SUITE_P(
    AllPairs, PlayerControllerTurns,
    ::testing::Values(TurnCase{PlayerDirection::Right, PlayerDirection::Left, false},
                      TurnCase{PlayerDirection::Down, PlayerDirection::Up, false},
                      TurnCase{PlayerDirection::Left, PlayerDirection::Right, false},
                      TurnCase{PlayerDirection::Up, PlayerDirection::Down, false},
                      TurnCase{PlayerDirection::Left, PlayerDirection::Left, false},
                      TurnCase{PlayerDirection::Up, PlayerDirection::Up, false},
                      TurnCase{PlayerDirection::Right, PlayerDirection::Right, false},
                      TurnCase{PlayerDirection::Down, PlayerDirection::Down, false},
                      TurnCase{PlayerDirection::Left, PlayerDirection::Up, true},
                      TurnCase{PlayerDirection::Left, PlayerDirection::Down, true},
                      TurnCase{PlayerDirection::Up, PlayerDirection::Left, true},
                      TurnCase{PlayerDirection::Up, PlayerDirection::Right, true},
                      TurnCase{PlayerDirection::Right, PlayerDirection::Up, true},
                      TurnCase{PlayerDirection::Right, PlayerDirection::Down, true},
                      TurnCase{PlayerDirection::Down, PlayerDirection::Left, true},
                      TurnCase{PlayerDirection::Down, PlayerDirection::Right, true}),
    [](const ::testing::TestParamInfo<TurnCase>& info) {
        return ToString(info.param.heading) + "To" + ToString(info.param.turn);
    });

// Frames of 0.04 s run two physics steps each; with an interval of 0.1 s the
// timer runs out in every third frame.
TEST_F(PlayerControllerTest, TurnStepsAtOnceAndRestartsTheTimer) {
    const glm::vec3 start{0.0f, 0.0f, kZ};
    Make(start, PlayerDirection::Left);
    gm->gameState = GameState::Playing;
    // Two frames leave the timer 0.02 s short of its interval. Had the turn not restarted it, it
    // would run out in the very next frame and add a step too early.
    Frames(2, 0.04f);  // timer at 0.08 s
    ExpectNear(HeadPosition(), start, "no step yet");

    controller->SetInputDirection(PlayerDirection::Up);
    // One frame of 0.04 s is two of the slide's five physics steps, hence 0.4 of a cell.
    Frames(1, 0.04f);
    ExpectNear(HeadPosition(), start + 0.4f * Step(PlayerDirection::Up), "the turn's step began at once");
    Frames(2, 0.04f);  // the turn's slide is over; the timer runs out in this frame
    ExpectNear(HeadPosition(), start + Step(PlayerDirection::Up), "no timed step in between");
    // The timer ran out at 0.12 s after the turn, in the frame before, so the timed step starts
    // here and adds 0.4 to the finished cell: 1.4.
    Frames(1, 0.04f);
    ExpectNear(HeadPosition(), start + 1.4f * Step(PlayerDirection::Up),
               "the timed step comes a full interval after the turn");
}

// Steps are made by turns here, outside play, so that the timer stays out of it.
TEST_F(PlayerControllerTest, EatingGrowsANodeWhereTheTailWasAndItMovesFromTheStepAfter) {
    const glm::vec3 start{0.0f, 0.0f, kZ};
    Make(start, PlayerDirection::Left);
    controller->SetInputDirection(PlayerDirection::Up);
    Frames(2);
    // Raised while the turn's slide is still running, to show that eating does not disturb the
    // nodes in motion.
    gm->FruitAteEvent.Raise(10, glm::vec3(-3.0f, 3.0f, kZ));
    Frames(1);
    gm->FruitAteEvent.Raise(10, glm::vec3(-3.0f, 3.0f, kZ));
    // Three physics steps are 0.06 s of 0.1 s, so the tail has covered 0.6 of its way from x 0.6
    // to 0.3 and stands at 0.42.
    ExpectNear(NodePosition(2), {0.6f - 0.6f * 0.3f, 0.0f, kZ}, "tail mid-slide");
    const glm::vec3 tailCell{0.3f, 0.0f, kZ};
    EXPECT_EQ(controller->Nodes().size(), 3u) << "the node comes with the next step";

    // The turn's step puts the tail at the end of its slide first and then
    // moves it on; the grown node takes the place it left.
    controller->SetInputDirection(PlayerDirection::Left);
    // An assertion that stops the test, because the next line indexes the fourth node.
    ASSERT_EQ(controller->Nodes().size(), 4u) << "two fruits before a step add one node";
    engine::SceneObject& grown = controller->Nodes()[3]->Owner();
    // The grown node has to hang under the snake, as the original nodes do, so that it is switched
    // on and off with it.
    EXPECT_EQ(grown.GetTransform().Parent(), &snake->GetTransform());
    EXPECT_TRUE(grown.ActiveInHierarchy());
    ExpectNear(NodePosition(3), tailCell, "grown node in the cell the tail was sliding into");

    Frames(5);
    ExpectNear(NodePosition(3), tailCell, "no slide for the grown node in the step that made it");
    ExpectNear(NodePosition(2), start, "tail one step ahead of the grown node");
    // Kept before the turn, since the tail moves on in that step and the grown node should end
    // where it was.
    const glm::vec3 tailBeforeNextStep = NodePosition(2);
    controller->SetInputDirection(PlayerDirection::Up);
    Frames(5);
    ExpectNear(NodePosition(3), tailBeforeNextStep, "from the next step on it follows the node before it");
}

// Runs the reset check once for each start direction, as the start layout is laid out behind the
// head.
class PlayerControllerReset : public SnakeFixture, public ::testing::WithParamInterface<PlayerDirection> {};

TEST_P(PlayerControllerReset, ThreeNodesInTheStartLayoutWithTheStartInterval) {
    const PlayerDirection dir = GetParam();
    const glm::vec3 start{0.3f, -0.9f, kZ};
    Make({0.3f, -0.9f, 2.0f}, dir);
    ExpectNear(HeadPosition(), start, "the board height replaces the given Z");
    // The turn has to be at a right angle to the start direction. A reversal or repeat would be
    // refused, no step would follow and the fourth node would not appear.
    const PlayerDirection turn = dir == PlayerDirection::Left || dir == PlayerDirection::Right
                                     ? PlayerDirection::Up
                                     : PlayerDirection::Left;
    gm->FruitAteEvent.Raise(10, glm::vec3(0.0f));
    controller->SetInputDirection(turn);
    ASSERT_EQ(controller->Nodes().size(), 4u);
    // Held from before the reset, because afterwards the node is no longer in Nodes(). The object
    // itself outlives that, being handed back to the pool and not destroyed.
    engine::SceneObject& grown = controller->Nodes()[3]->Owner();
    // Lowers the interval from 0.1 to 0.05, so that the check for 0.1 below proves the reset
    // restores it.
    controller->DecreaseMovementFrequency(0.05f, 0.02f);
    Frames(2);  // the reset comes in the middle of the turn's slides

    gm->ResetEvent.Raise();

    ASSERT_EQ(controller->Nodes().size(), 3u);
    EXPECT_EQ(controller->direction, dir);
    EXPECT_FLOAT_EQ(controller->movementFrequency, 0.1f);
    EXPECT_FALSE(grown.ActiveSelf()) << "grown node back in the pool";
    EXPECT_EQ(grown.GetTransform().Parent(), nullptr);
    // The body trails opposite to the heading. For Left from x 0.3 the nodes stand at 0.3, 0.6 and
    // 0.9.
    const glm::vec3 behind = -Step(dir);
    Frames(10);  // no slide of the last step may move a node afterwards
    ExpectNear(NodePosition(0), start, "head");
    ExpectNear(NodePosition(1), start + behind, "second node");
    ExpectNear(NodePosition(2), start + 2.0f * behind, "third node");
}

INSTANTIATE_TEST_SUITE_P(EveryStartDirection, PlayerControllerReset,
                         ::testing::Values(PlayerDirection::Left, PlayerDirection::Up, PlayerDirection::Right,
                                           PlayerDirection::Down),
                         [](const ::testing::TestParamInfo<PlayerDirection>& info) { return ToString(info.param); });

TEST_F(PlayerControllerTest, DirectionThatIsNoDirectionIsReportedAndIgnored) {
    const glm::vec3 start{0.6f, 0.3f, kZ};
    Make(start, PlayerDirection::Up);
    engine::ScopedLogCapture log;
    // Count follows the four directions and has the value 4, which the messages below show. The
    // position passed along is dropped with the bad direction, so the head stays at start.
    controller->SetSnakeInitialPosAndDir({-1.2f, 0.0f, 0.0f}, PlayerDirection::Count);
    controller->SetInputDirection(PlayerDirection::Count);
    Frames(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "start direction 4 is not a direction"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "turn 4 is not a direction"));
    EXPECT_EQ(controller->direction, PlayerDirection::Up);
    ExpectNear(HeadPosition(), start, "head where it was");
}

TEST_F(PlayerControllerTest, DecreaseMovementFrequencyStopsAtTheFloor) {
    struct Case {
        float interval, amount, floor, expected;
    };
    // Interval, amount, floor, expected. 0.025 less 0.01 would be 0.015 and is held at 0.02; 0.1
    // becomes 0.09 untouched by the floor; an interval already at the floor stays there.
    const Case cases[] = {{0.025f, 0.01f, 0.02f, 0.02f}, {0.1f, 0.01f, 0.02f, 0.09f}, {0.02f, 0.01f, 0.02f, 0.02f}};
    Make();
    for (const Case& c : cases) {
        controller->movementFrequency = c.interval;
        controller->DecreaseMovementFrequency(c.amount, c.floor);
        EXPECT_NEAR(controller->movementFrequency, c.expected, 1e-6f) << c.interval;
    }
}

TEST_F(PlayerControllerTest, NoStepOutsidePlayAndPauseFreezesTheSlide) {
    const glm::vec3 start{0.0f, 0.0f, kZ};
    Make(start, PlayerDirection::Left);
    // Long enough for several intervals, so a timer running in the menus would have stepped by
    // now. It must not have gathered time either, as the count of frames below starts from zero.
    Frames(20);
    ExpectNear(HeadPosition(), start, "no step in the menus");

    gm->gameState = GameState::Playing;
    Frames(4, 0.04f);  // the step began in the fourth frame, 0.04 s ago
    const glm::vec3 frozen = start + 0.4f * Step(PlayerDirection::Left);
    ExpectNear(HeadPosition(), frozen, "mid-slide");
    gm->PauseGame();
    // The pause lasts 0.8 s, eight times the slide, so a slide that ignored it would have
    // finished.
    Frames(20, 0.04f);
    ExpectNear(HeadPosition(), frozen, "paused mid-slide");
    gm->UnpauseGame();
    // Two more physics steps take the slide from 0.4 to 0.8 of a cell; time spent paused adds
    // nothing.
    Frames(1, 0.04f);
    ExpectNear(HeadPosition(), start + 0.8f * Step(PlayerDirection::Left), "the slide resumes where it stopped");
}

}  // namespace
