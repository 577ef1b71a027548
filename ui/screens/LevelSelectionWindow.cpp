/*
 * Shows one area's artwork on the difficulty buttons and turns a press into a running game. The
 * index in the window's properties picks the sprite, while the game itself starts from
 * GameManager's selectedArea, so whoever opens the window has to keep the two in step.
 */
#include "ui/screens/LevelSelectionWindow.h"

#include "engine/base/Log.h"
#include "game/core/GameManager.h"
#include "ui/framework/UIFrame.h"

using UIFramework::ScreenId;

void LevelSelectionWindow::OnPropertiesSet() {
    AWindowController::OnPropertiesSet();
    const LevelSelectionProp* props = Properties().get();
    // Opened without properties, the window falls back to index 0.
    const std::int32_t area = props ? props->selectedArea : 0;
    // An area without artwork keeps the pictures as they are.
    if (area < 0 || static_cast<std::size_t>(area) >= levelSprites.size()) {
        engine::Log::Error("[LevelSelectionWindow] No artwork for area index " + std::to_string(area));
        return;
    }
    for (const auto& image : levelImages)
        if (engine::CanvasImage* picture = image.Get()) picture->SetSprite(levelSprites[static_cast<std::size_t>(area)]);
}

void LevelSelectionWindow::OnLevel(std::int32_t diff) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->selectedDifficulty = static_cast<LevelDifficulty>(diff);
    // A press while a game is playing ends here, so it neither closes the window nor starts a
    // second game.
    if (manager->gameState == GameState::Playing) return;
    if (UIFramework::UIFrame* frame = Frame()) frame->CloseWindow(ScreenId::LevelSelectionWindow);
    manager->StartGame(static_cast<std::int32_t>(manager->selectedArea));
}

void LevelSelectionWindow::OnBack() {
    if (UIFramework::UIFrame* frame = Frame()) {
        frame->CloseWindow(ScreenId::LevelSelectionWindow);
        frame->OpenWindow(ScreenId::AreaSelectionWindow);
    }
}

engine::SceneObject* LevelSelectionWindow::FieldObject(std::string_view name) const {
    // With three images, "levelImages.2" gives the last one, while "levelImages.3" yields no index
    // and so null.
    const auto i = Index(name, "levelImages", levelImages.size());
    return i && levelImages[*i] ? &levelImages[*i]->Owner() : nullptr;
}
