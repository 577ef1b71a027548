#pragma once
#include <string>

namespace engine {
class Engine;
}
class GameManager;

// The main scene's screens: the canvas with its raycaster, the panel layer
// with its priority groups, the window layer, the popup layer with its
// darkening, and the UI frame, which creates every screen of the UI settings
// asset at `settingsPath` (or, with none given, of every template in the
// same order, the loading window first). The game manager gets the frame.
void BuildUi(engine::Engine& engine, GameManager& manager, const std::string& settingsPath);
