#pragma once
#include "content/MainScene.h"

namespace engine {
class Engine;
}

// Registers the game's scenes with the engine (0: main, 1: Village, 2: Egypt)
// and sets the physics layers they use.
void RegisterGameContent(engine::Engine& engine, const ContentPaths& paths);
