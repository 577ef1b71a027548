#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/CreateBombEventBase.h"
#include "game/core/Event.h"
#include "game/core/FruitAteEventBase.h"
#include "game/core/GameState.h"
#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"
#include "game/core/Singleton.h"

class CapturedTexture;
class ControlsPanelProperties;
class GameOverWindowProp;
class LevelBuilder;
class ObjectsPoolManager;
class ScreenShotter;
namespace UIFramework {
class UIFrame;
}

// The hub of a game: the state of play, the area and difficulty chosen in the
// menus, the area whose level scene is loaded, and the six events through
// which the gameplay behaviours talk to each other. Gameplay behaviours reach
// it through GameManager::Instance() and never through each other.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr std::string_view FullName() { return "GameManager"; }

    GameManager();

    // Set by whatever builds the main scene.
    engine::Ref<ScreenShotter> Shotter;
    // The snake's root object; set after each level-scene load.
    engine::Ref<engine::SceneObject> player;

    Event<> GameCommencingEvent;
    // Raised as a game commences, before every other listener of
    // GameCommencingEvent and so before the game's first random draw: a
    // replay records or restores here what decides the game.
    Event<> BeforeCommencingEvent;
    // Raised with every arrow press the snake's input receives (the
    // PlayerDirection values), so a replay can record it.
    Event<std::int32_t> ArrowPressedEvent;
    Event<> GameOverEvent;
    Event<> ResetEvent;
    CreateBombEventBase CreateBombEvent;
    Event<> BombDepletedEvent;
    FruitAteEventBase FruitAteEvent;

    GameState gameState = GameState::MainMenu;
    // Levels::Main while no level scene is loaded.
    Levels activeLevel = Levels::Main;
    Levels selectedArea;
    LevelDifficulty selectedDifficulty = LevelDifficulty::Easy;
    // Looked up each time a game commences.
    engine::Ref<::ObjectsPoolManager> ObjectsPoolManager;

    // Editor-set references, supplied by whatever builds the main scene.
    void SetLevelBuilder(engine::Ref<::LevelBuilder> builder) { LevelBuilder = std::move(builder); }
    void SetShotter(engine::Ref<ScreenShotter> shotter) { Shotter = std::move(shotter); }

    // Registers OnGameOver on GameOverEvent and OnGameCommencing on
    // GameCommencingEvent, before any level behaviour exists, so they run
    // first at every game over and every commencement.
    void OnCreated() override;

    // Shakes the visual (first child) of every node of the snake, head
    // first, each 0.1 s after the one before.
    void SnakeEatingEffect();
    // Called by the screen shotter once the game-over capture is taken, in
    // that frame: keeps the path, builds the game over window's values from
    // the score keeper, and resets the board for the next game.
    void AfterTakingScreenShot(const std::string& dest, std::shared_ptr<CapturedTexture> text2d);
    // The values of the last game over window.
    const std::shared_ptr<::GameOverWindowProp>& LastGameOverWindowProp() const { return GameOverWindowProp; }
    const std::string& ScreenShotPath() const { return screenShotPath; }
    void PauseGame();
    void UnpauseGame();

private:
    friend class GameManagerTestPeer;
    // Drives one game at a time until the screens take over (app/).
    friend class GameFlowStandIn;

    void OnGameOver();
    void OnGameCommencing();
    engine::Routine ResetWithoutCapture();
    // Raises ResetEvent, then deactivates the snake.
    void ResetGame();
    // Counts a game in the "PLAYS_COUNT" preference, unless the player has
    // rated the game (the counter then stays at its marker value).
    void IncreaseNumberOfPlays();

    // Set by whatever builds the main scene.
    engine::Ref<UIFramework::UIFrame> UIFrame;
    engine::Ref<::LevelBuilder> LevelBuilder;
    std::string screenShotPath;
    bool levelIsLoaded = false;
    // Games left before the next interstitial advert.
    std::int32_t showAdCounter;
    std::shared_ptr<::ControlsPanelProperties> ControlsPanelProperties;
    std::shared_ptr<::GameOverWindowProp> GameOverWindowProp;
};
