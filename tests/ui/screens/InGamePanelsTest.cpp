/*
 * Checks the in-game panel with its score labels and pause buttons, the label pop effect, and the
 * simpler pause button and overlay. Score changes go to the score keeper and are read back from
 * the labels, while pauses are checked on the game state and the engine's time scale. The panel
 * changes both of these, the overlay only the time scale, and the pause button is checked for its
 * icon. Several tests switch an object off and on again, because what is reset at that point is
 * part of the behaviour.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/ui/screens/ScreenWorld.h"
#include "engine/ui/CanvasImage.h"
#include "ui/screens/HUD.h"
#include "ui/screens/HUDPanel.h"
#include "ui/screens/PauseButton.h"
#include "ui/screens/TextScaleEffect.h"

namespace {

struct HUDPanelFixture : ScreenWorld {
    HUDPanel* panel = nullptr;

    // Gives back a reference of the kind the panel's label fields hold, and makes the text a child
    // of the panel's root.
    engine::Ref<engine::Text> Label(engine::SceneObject& parent) {
        engine::SceneObject& object = engine.CreateObject("Label");
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& text = object.AddComponent<engine::Text>();
        return text.RefAs<engine::Text>();
    }
    void Make() {
        engine::SceneObject& root = ScreenObject("HUDPanel");
        panel = &root.AddComponent<HUDPanel>();
        panel->currentScoreText = Label(root);
        panel->bestScoreText = Label(root);
        panel->lengthText = Label(root);
        // The order matters: slot 0 is the button shown while the game runs and slot 1 the one
        // shown while it is paused.
        for (auto& button : panel->pausePlayButtons) {
            engine::SceneObject& object = engine.CreateObject("Button");
            object.GetTransform().SetParent(&root.GetTransform(), false);
            button = object.GetRef();
        }
    }
};

}  // namespace

TEST_F(HUDPanelFixture, TheBestScoreMovesOnlyWhenTheKeeperSaysItWasBeaten) {
    // The best score is set before the panel is shown, so the 40 must be read on showing and not
    // from a change event.
    score->SetBestScore(40);
    Make();
    panel->Show();
    EXPECT_EQ(panel->bestScoreText->GetText(), "40");
    EXPECT_EQ(panel->currentScoreText->GetText(), "0");
    EXPECT_EQ(panel->lengthText->GetText(), "3");
    score->SetCurrentScore(50);
    score->SetSnakeLength(8);
    EXPECT_EQ(panel->currentScoreText->GetText(), "50");
    EXPECT_EQ(panel->lengthText->GetText(), "8");
    EXPECT_EQ(panel->bestScoreText->GetText(), "40") << "passing the best score is not beating it yet";
    // The best label follows the keeper's best score alone. A current score of 50 against a best
    // of 40 leaves it at 40 until this call.
    score->SetBestScore(50);
    EXPECT_EQ(panel->bestScoreText->GetText(), "50");
    // Shown again for the next game: the labels start over.
    panel->Owner().SetActive(false);
    panel->Show();
    EXPECT_EQ(panel->currentScoreText->GetText(), "0");
}

TEST_F(HUDPanelFixture, PauseAndResumeSwapTheButtonsAndFreezeTime) {
    Make();
    panel->Show();
    // The pause acts on a running game, so the state is set by hand here.
    manager->gameState = GameState::Playing;
    ASSERT_TRUE(panel->pausePlayButtons[0]->ActiveSelf());
    ASSERT_FALSE(panel->pausePlayButtons[1]->ActiveSelf());
    panel->OnPause();
    EXPECT_EQ(manager->gameState, GameState::Paused);
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    EXPECT_FALSE(panel->pausePlayButtons[0]->ActiveSelf());
    EXPECT_TRUE(panel->pausePlayButtons[1]->ActiveSelf());
    // A new game's panel shows the pause button and is not paused, whatever the last game left.
    panel->Owner().SetActive(false);
    panel->Show();
    EXPECT_FALSE(panel->IsPaused());
    EXPECT_TRUE(panel->pausePlayButtons[0]->ActiveSelf());
    // Showing the panel again reset its own flag and buttons, but the game itself is still paused
    // from before. It has to be resumed here so that the next press is a pause.
    manager->UnpauseGame();
    panel->OnPause();
    EXPECT_EQ(manager->gameState, GameState::Paused);
    // The same call toggles: the second press resumes the game and puts the time scale back to 1.
    panel->OnPause();
    EXPECT_EQ(manager->gameState, GameState::Playing);
    EXPECT_EQ(engine.TimeScale(), 1.0f);
}

TEST_F(ScreenWorld, ALabelSwitchedOffMidPopIsBackAtItsOwnScale) {
    engine::SceneObject& label = engine.CreateObject("Label");
    // The label is off while its scale is set and the effect is added, so the pop begins only on
    // activation, when 2.0 is already the scale to return to.
    label.SetActive(false);
    label.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& pop = label.AddComponent<TextScaleEffect>();
    pop.duration = 1.0f;
    label.SetActive(true);
    EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 0.25f) << "the pop starts small at once";
    // Three steps of 0.1 s are 0.3 s of the 1 s pop, so the scale must have left 0.25 without
    // reaching 1.
    Frames(3, 0.1f);
    const float midway = label.GetTransform().LocalScale().x;
    EXPECT_GT(midway, 0.25f);
    EXPECT_LT(midway, 1.0f);
    label.SetActive(false);
    EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(2.0f));
    // Two more seconds are twice the pop's length; a tween still running would have changed the
    // scale by now.
    Frames(20, 0.1f);
    EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(2.0f)) << "the pop's tween is gone";
}

// The two in-game behaviours the game's scenes do not place: the icon swap of
// a pause button and the plain overlay's time-only pause.
TEST_F(ScreenWorld, APauseButtonSwapsItsIconAndTheOverlayPausesOnlyTime) {
    engine::SceneObject& object = engine.CreateObject("Pause");
    auto& image = object.AddComponent<engine::CanvasImage>();
    auto& button = object.AddComponent<PauseButton>();
    // The two numbers only need to differ, so that the icons can be told apart.
    button.pauseIcon = engine::Sprite{7};
    button.playIcon = engine::Sprite{8};
    engine.Advance(0.1f);
    button.OnPause();
    EXPECT_EQ(image.ReplacementSprite(), button.playIcon);
    // The button shows the play icon after the first press, and PauseActive is false in that
    // state.
    EXPECT_FALSE(button.PauseActive());
    button.OnPause();
    EXPECT_EQ(image.ReplacementSprite(), button.pauseIcon);
    EXPECT_FALSE(image.GetSprite().has_value()) << "the image's own sprite is left alone";

    auto& hud = engine.CreateObject("HUD").AddComponent<HUD>();
    engine.Advance(0.1f);
    // No game is running yet, so this press must leave the time scale at 1.
    hud.OnPause();
    EXPECT_EQ(engine.TimeScale(), 1.0f) << "only while a game runs";
    manager->gameState = GameState::Playing;
    hud.OnPause();
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    // Unlike the panel, the overlay freezes time without moving the game to Paused, which is why
    // the next press still finds a game in play and can set the scale back to 1.
    EXPECT_EQ(manager->gameState, GameState::Playing);
    hud.OnPause();
    EXPECT_EQ(engine.TimeScale(), 1.0f);
}
