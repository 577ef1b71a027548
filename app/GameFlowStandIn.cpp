/*
 * Starts a game as a routine that spans several frames. StartGame turns away overlapping requests
 * and launches LoadAndCommence, which changes the area's scene if needed, waits until the level is
 * ready and then sets the game playing. The two sides meet in the manager's levelIsLoaded flag: it
 * is cleared before the routine starts and raised by OnLevelLoaded, or by the routine itself when
 * the scene is kept.
 */
#include "app/GameFlowStandIn.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/items/ObjectsPoolManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/snake/PlayerController.h"

void GameFlowStandIn::StartGame(Levels area) {
    GameManager* manager = GameManager::Instance();
    if (!manager || starting_ || manager->gameState == GameState::Playing) return;
    if (!menuMusicStarted_) {
        // What the title window does for sound before the first game.
        menuMusicStarted_ = true;
        if (SoundManager* sound = SoundManager::Instance()) sound->InitAudioButtons(nullptr, nullptr);
    }
    // Set before the routine runs and cleared in its last line, so a second request during loading
    // is ignored.
    starting_ = true;
    // A flag left over from the previous game would let the wait pass before the new level is
    // built.
    manager->levelIsLoaded = false;
    StartRoutine(LoadAndCommence(area));
}

engine::Routine GameFlowStandIn::LoadAndCommence(Levels area) {
    engine::Engine& engine = Owner().GetEngine();
    GameManager* manager = GameManager::Instance();
    if (manager->activeLevel != area) {
        // Main stands for no area loaded, so there is nothing to unload.
        if (manager->activeLevel != Levels::Main) {
            engine::SceneOperation unload = engine.UnloadSceneInBackground(static_cast<int>(manager->activeLevel));
            co_await unload;
            // While the next scene loads, activeLevel must not name the one that is gone.
            manager->activeLevel = Levels::Main;
        }
        engine::SceneOperation load = engine.LoadSceneInBackground(static_cast<int>(area));
        co_await load;
        manager->activeLevel = area;
        // The player is looked up only after the load, and a scene without one leaves an empty
        // reference, which the later steps check for.
        engine::SceneObject* player = engine.FindWithTag(Tags::player);
        manager->player = player ? player->GetRef() : engine::Ref<engine::SceneObject>();
        if (manager->LevelBuilder) {
            manager->LevelBuilder->BuildLevel([this](glm::vec3 position, PlayerDirection direction) {
                OnLevelLoaded(position, direction);
            });
        } else {
            engine::Log::Error("[GameFlowStandIn] The main scene has no level builder; the level cannot be built.");
        }
    } else {
        // The scene is kept and nothing is built, so no callback will come. Without this the wait
        // below would not end.
        manager->levelIsLoaded = true;
    }

    if (engine::SceneObject* pool = engine.FindWithTag(Tags::PoolManager)) {
        if (auto* behaviour = pool->GetComponent<ObjectsPoolManager>()) manager->ObjectsPoolManager = behaviour->RefAs<ObjectsPoolManager>();
    }
    engine::WaitUntil levelReady{[manager] { return manager->levelIsLoaded; }};
    co_await levelReady;

    manager->GameCommencingEvent.Raise();
    if (manager->player) manager->player->SetActive(true);
    manager->gameState = GameState::Playing;
    manager->showAdCounter -= 1;
    manager->IncreaseNumberOfPlays();
    ++gamesCommenced_;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
        const Levels selected = manager->selectedArea;
        // The area's number is used directly as the music type, so the two enums have to stay in
        // step.
        sound->PlayMusic(static_cast<PlayingMusicType>(static_cast<int>(selected)), selected == Levels::Egypt ? 0.6f : -1.0f);
    }
    starting_ = false;
}

void GameFlowStandIn::OnLevelLoaded(glm::vec3 position, PlayerDirection direction) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (manager->player) {
        if (auto* controller = manager->player->GetComponent<PlayerController>())
            controller->SetSnakeInitialPosAndDir(position, direction);
    }
    // Raised even when there is no player or controller to place, so the waiting routine can go
    // on.
    manager->levelIsLoaded = true;
}
