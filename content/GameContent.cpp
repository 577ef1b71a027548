/*
 * Configures the physics layers, then hands the engine one builder function for each scene number.
 */
#include "content/GameContent.h"

#include "content/LevelScene.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Engine.h"

void RegisterGameContent(engine::Engine& engine, const ContentPaths& paths) {
    PhysicsLayers::Configure(engine.Physics());
    // The paths are captured by copy, so the builder does not depend on the caller's argument
    // staying alive.
    engine.RegisterScene(0, "Main", [paths](engine::Scene& scene) { BuildMainScene(scene, paths); });
    engine.RegisterScene(static_cast<int>(Levels::Village), "Village",
                         [](engine::Scene& scene) { BuildLevelScene(scene, Levels::Village); });
    engine.RegisterScene(static_cast<int>(Levels::Egypt), "Egypt",
                         [](engine::Scene& scene) { BuildLevelScene(scene, Levels::Egypt); });
}
