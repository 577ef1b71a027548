/*
 * Setting the properties drives the window: it sets up the audio toggles, writes the figures,
 * shows the screenshot and posts to the leaderboard. The screenshot may still be on its way then,
 * so waitingForShot_ makes OnFrame retry ShowShot until there is a texture or none is pending.
 * Hiding releases the captured texture and clears the image. The buttons act through the UI frame
 * and the game manager, and skip whichever is absent.
 */
#include "ui/screens/GameOverWindow.h"

#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "services/CapturedTexture.h"
#include "services/GPGLeaderboards.h"
#include "services/GPGSIds.h"
#include "services/ScreenShotter.h"
#include "ui/framework/UIFrame.h"
#include "ui/screens/ToggleView.h"

using UIFramework::ScreenId;

namespace {

void Write(const engine::Ref<engine::Text>& label, std::int32_t value) {
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(value));
}

}  // namespace

// Village and Egypt have four boards each; default takes a difficulty other than the first three
// as very hard. Another area gets Egypt's easy board, whatever the difficulty.
std::string GameOverWindow::LeaderboardId(Levels area, LevelDifficulty difficulty) {
    if (area == Levels::Village) {
        switch (difficulty) {
            case LevelDifficulty::Easy: return GPGSIds::leaderboard_top_easy_heroes__village;
            case LevelDifficulty::Medium: return GPGSIds::leaderboard_top_medium_heroes__village;
            case LevelDifficulty::Hard: return GPGSIds::leaderboard_top_hard_heroes__village;
            default: return GPGSIds::leaderboard_top_very_hard_heroes__village;
        }
    }
    if (area == Levels::Egypt) {
        switch (difficulty) {
            case LevelDifficulty::Easy: return GPGSIds::leaderboard_top_easy_heroes__egypt;
            case LevelDifficulty::Medium: return GPGSIds::leaderboard_top_medium_heroes__egypt;
            case LevelDifficulty::Hard: return GPGSIds::leaderboard_top_hard_heroes__egypt;
            default: return GPGSIds::leaderboard_top_very_hard_heroes__egypt;
        }
    }
    return GPGSIds::leaderboard_top_easy_heroes__egypt;
}

void GameOverWindow::OnPropertiesSet() {
    AWindowController::OnPropertiesSet();
    if (SoundManager* sound = SoundManager::Instance()) {
        // Temporary views around the two toggles; they last only for this block.
        ToggleView music(musicToggle), effects(soundToggle);
        sound->InitAudioButtons(&music, &effects);
    }
    const GameOverWindowProp* props = Properties().get();
    // Without properties the window keeps its old texts and nothing is posted.
    if (!props) return;
    Write(scoreText, props->score);
    Write(bestScoreText, props->bestScore);
    Write(lengthText, props->length);
    ShowShot();
    SetLeaderboardScore();
}

void GameOverWindow::OnFrame() {
    if (waitingForShot_) ShowShot();
}

void GameOverWindow::ShowShot() {
    engine::CanvasImage* image = screenShotImage.Get();
    const GameOverWindowProp* props = Properties().get();
    const CapturedTexture* shot = props ? props->screenShotTexture.get() : nullptr;
    const engine::TextureId texture = shot ? shot->Texture() : engine::kNoTexture;
    // True only while there is an image to fill and a pending capture without a texture; otherwise
    // OnFrame stops asking.
    waitingForShot_ = image && shot && texture == engine::kNoTexture && shot->TexturePending();
    if (!image) return;
    // With no texture the sprite is cleared and the image disabled, so an earlier picture does not
    // stay up during the wait.
    image->SetSprite(texture != engine::kNoTexture
                         ? std::optional(engine::Sprite::WholeTexture(texture, {shot->Width(), shot->Height()}))
                         : std::nullopt);
    image->SetEnabled(texture != engine::kNoTexture);
    image->SetPreserveAspect(true);
}

void GameOverWindow::SetLeaderboardScore() {
    GameManager* manager = GameManager::Instance();
    GPGLeaderboards* boards = GPGLeaderboards::Instance();
    const GameOverWindowProp* props = Properties().get();
    if (!manager || !boards || !props) return;
    // The length is ranked, not the score, on the board for the active level and the selected
    // difficulty.
    boards->PostScore(props->length, LeaderboardId(manager->activeLevel, manager->selectedDifficulty));
}

void GameOverWindow::OnRestart() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState == GameState::Playing) return;
    if (UIFramework::UIFrame* frame = Frame()) frame->CloseWindow(ScreenId::GameOverWindow);
    // The new game uses activeLevel, the same value that chose the leaderboard, not selectedArea.
    manager->StartGame(static_cast<std::int32_t>(manager->activeLevel));
}

void GameOverWindow::OnShare() {
    if (GameManager* manager = GameManager::Instance()) manager->ShareScore();
}

void GameOverWindow::OnHome() {
    if (UIFramework::UIFrame* frame = Frame()) frame->CloseWindow(ScreenId::GameOverWindow);
    if (GameManager* manager = GameManager::Instance()) manager->ReturnToMainMenu();
}

void GameOverWindow::WhileHiding() {
    AWindowController::WhileHiding();
    GameManager* manager = GameManager::Instance();
    // The texture is released through the manager's Shotter, not through the properties' own
    // pointer.
    if (ScreenShotter* shotter = manager ? manager->Shotter.Get() : nullptr) {
        if (shotter->capturedTexture) shotter->capturedTexture->Release();
    }
    // The picture is gone with its texture; the image must not name it.
    waitingForShot_ = false;
    if (engine::CanvasImage* image = screenShotImage.Get()) {
        image->SetSprite(std::nullopt);
        image->SetEnabled(false);
    }
}

// Returns the object that owns the named component; an unset reference gives null, just like an
// unknown name.
engine::SceneObject* GameOverWindow::FieldObject(std::string_view name) const {
    if (name == "musicToggle" && musicToggle) return &musicToggle->Owner();
    if (name == "soundToggle" && soundToggle) return &soundToggle->Owner();
    if (name == "scoreText" && scoreText) return &scoreText->Owner();
    if (name == "bestScoreText" && bestScoreText) return &bestScoreText->Owner();
    if (name == "lengthText" && lengthText) return &lengthText->Owner();
    if (name == "screenShotImage" && screenShotImage) return &screenShotImage->Owner();
    return nullptr;
}
