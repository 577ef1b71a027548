/*
 * Checks how arrow presses become turns. OnMobileArrowButton only records a press; the input
 * component applies what is pending in a later frame, and only while it is enabled and the game is
 * being played. The controller then accepts or refuses the turn by the current heading. The tests
 * cover several presses within one frame, and presses made while paused or after game over, which
 * wait until play goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SnakeFixture.h"

namespace {

// Press values are 0 for left, 1 for up, 2 for right, and any other for down. The name is used in
// the test listing.
struct PressCase {
    const char* name;
    PlayerDirection heading;
    std::vector<int> presses;
    PlayerDirection expected;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PlayerInputPresses : public SnakeFixture, public ::testing::WithParamInterface<PressCase> {};

// The cases are chosen so that the other press would have given another heading.
TEST_P(PlayerInputPresses, PendingPressesOfOneFrameMakeOneTurn) {
    const PressCase& c = GetParam();
    Make({0.0f, 0.0f, 0.0f}, c.heading);
    gm->gameState = GameState::Playing;
    Frames(1);

    // No frame runs between these calls, so the whole list is pending at once when the next frame
    // handles it.
    for (int press : c.presses) input->OnMobileArrowButton(press);
    Frames(1);
    EXPECT_EQ(controller->direction, c.expected) << c.name;

    // Pending presses were cleared: a later, valid heading is not overturned.
    const PlayerDirection other = c.expected == PlayerDirection::Up || c.expected == PlayerDirection::Down
                                      ? PlayerDirection::Left
                                      : PlayerDirection::Up;
    // Goes straight to the controller, past the input. After "left then up" the heading is Left
    // and this sets Up; a left press still pending would turn it back in the next frame.
    controller->SetInputDirection(other);
    Frames(1);
    EXPECT_EQ(controller->direction, other) << c.name;
}

// A press the heading rules out does not hide a usable one: heading Up, "left then up" gives Left,
// as up is no change. In the last row right reverses Left, so the heading stays and the press is
// used up.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlayerInputPresses,
    ::testing::Values(PressCase{"left then up", PlayerDirection::Up, {0, 1}, PlayerDirection::Left},
                      PressCase{"up then left", PlayerDirection::Down, {1, 0}, PlayerDirection::Left},
                      PressCase{"up then down", PlayerDirection::Left, {1, 3}, PlayerDirection::Down},
                      PressCase{"left then right", PlayerDirection::Up, {0, 2}, PlayerDirection::Right},
                      PressCase{"any other value is down", PlayerDirection::Left, {7}, PlayerDirection::Down},
                      PressCase{"reversal is consumed", PlayerDirection::Left, {2}, PlayerDirection::Left}),
    [](const ::testing::TestParamInfo<PressCase>& info) {
        // Test names may not contain spaces, so "left then up" becomes "leftthenup".
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (*c != ' ') name += *c;
        return name;
    });

struct PlayerInputTest : SnakeFixture {
    // Long enough that no timed step comes in these tests.
    PlayerInputTest() { movementFrequency = 10.0f; }
};

TEST_F(PlayerInputTest, PressWhilePausedTurnsOnTheFirstFrameAfterResumingWithAStep) {
    const glm::vec3 start{0.0f, 0.0f, Metrics::DEFAULT_HEIGHT};
    Make(start, PlayerDirection::Left);
    gm->gameState = GameState::Playing;
    Frames(1);
    gm->PauseGame();
    input->OnMobileArrowButton(1);
    // The press is kept through these frames but must not turn the paused snake.
    Frames(10);
    EXPECT_EQ(controller->direction, PlayerDirection::Left);

    gm->UnpauseGame();
    Frames(1);
    EXPECT_EQ(controller->direction, PlayerDirection::Up);
    // The first frame after resuming makes the turn; the movement shows after one more, when the
    // slide has had a physics step.
    Frames(1);
    EXPECT_GT(HeadPosition().y, start.y) << "the turn stepped at once";
    // An unchanged x shows that no step to the left came before the turn.
    EXPECT_FLOAT_EQ(HeadPosition().x, start.x);
}

TEST_F(PlayerInputTest, PressDuringGameOverWaitsForTheNextGame) {
    Make({0.0f, 0.0f, 0.0f}, PlayerDirection::Left);
    gm->gameState = GameState::Playing;
    Frames(1);
    gm->GameOverEvent.Raise();
    // The game-over event switches the input off, yet the press below is still recorded.
    EXPECT_FALSE(input->Enabled());

    input->OnMobileArrowButton(3);
    gm->gameState = GameState::Playing;  // even in play, a switched-off input applies nothing
    Frames(5);
    EXPECT_EQ(controller->direction, PlayerDirection::Left);

    gm->gameState = GameState::MainMenu;
    gm->GameCommencingEvent.Raise();
    // The board was reset and the snake switched off at the end of the game-over
    // frame; a game commencing switches it on again.
    if (gm->player) gm->player->SetActive(true);
    EXPECT_TRUE(input->Enabled());
    // The input is enabled again but the menu state is still set, so the pending press has to wait
    // for one more condition.
    Frames(1);
    EXPECT_EQ(controller->direction, PlayerDirection::Left) << "applied only while playing";
    gm->gameState = GameState::Playing;
    Frames(1);
    // The press of 3 made after the game over takes effect only now, in the first frame of the new
    // game.
    EXPECT_EQ(controller->direction, PlayerDirection::Down);
}

}  // namespace
