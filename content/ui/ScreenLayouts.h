#pragma once

namespace engine {
class SceneObject;
}

// The recipes of the screens' templates, laid out for the 1080 x 1920
// reference canvas: each adds the screen's controller to the template's root
// object, builds its widgets, binds its buttons and sets its transitions and
// template properties.
namespace ScreenLayouts {

void LoadingWindow(engine::SceneObject& root);
void TitleWindow(engine::SceneObject& root);
void AreaSelectionWindow(engine::SceneObject& root);
void LevelSelectionWindow(engine::SceneObject& root);
void HUDPanel(engine::SceneObject& root);
void ControlsPanel(engine::SceneObject& root);
void GameOverWindow(engine::SceneObject& root);
void RateUsPopup(engine::SceneObject& root);
void DailyWindow(engine::SceneObject& root);
void RecordWindow(engine::SceneObject& root);

}  // namespace ScreenLayouts
