#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/CreateBombEventBase.h"
#include "engine/base/Event.h"
#include "game/core/FruitAteEventBase.h"
#include "game/core/GameState.h"
#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"
#include "game/core/PlayerDirection.h"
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

    engine::Event<> GameCommencingEvent;
    // Raised as a game commences, before every other listener of
    // GameCommencingEvent and so before the game's first random draw: a
    // replay records or restores here what decides the game.
    engine::Event<> BeforeCommencingEvent;
    // Raised with every arrow press the snake's input receives (the
    // PlayerDirection values), so a replay can record it.
    engine::Event<std::int32_t> ArrowPressedEvent;
    engine::Event<> GameOverEvent;
    engine::Event<> ResetEvent;
    CreateBombEventBase CreateBombEvent;
    engine::Event<> BombDepletedEvent;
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
    void SetUIFrame(engine::Ref<UIFramework::UIFrame> frame) { UIFrame = std::move(frame); }
    // The services the game flow hands work to, set by whatever builds the
    // main scene: the share sheet (a score and a screenshot file) and the
    // interstitial advert. Unset, the request is dropped.
    std::function<void(std::int32_t score, const std::string& screenShotPath)> shareScoreService;
    std::function<void()> interstitialAdService;

    // Registers OnGameOver on GameOverEvent and OnGameCommencing on
    // GameCommencingEvent, before any level behaviour exists, so they run
    // first at every game over and every commencement.
    void OnCreated() override;
    // A game that runs moves on every frame, drawn alike or not.
    bool NeedsFrames() const override { return gameState == GameState::Playing; }

    // Shakes the visual (first child) of every node of the snake, head
    // first, each 0.1 s after the one before; with reduced motion (a saved
    // setting) every visual brightens and fades back instead.
    void SnakeEatingEffect();
    // Starts a game in the area whose value is `level`: the loading window
    // opens while the area's level scene is loaded and built (kept as it is
    // when that area is loaded already), and play commences when both are done.
    void StartGame(std::int32_t level);
    // The level builder's completion: places the snake and marks the level ready.
    void OnLevelLoaded(glm::vec3 pos, PlayerDirection dir);
    // Called by the screen shotter once the game-over capture is taken, in
    // that frame: keeps the path, builds the game over window's values from
    // the score keeper, resets the board, hides the score panel, opens the
    // game over window and, every second game, asks for an advert.
    void AfterTakingScreenShot(const std::string& dest, std::shared_ptr<CapturedTexture> text2d);
    // Gives up the paused game and starts a new one in the same area: time
    // runs again, the board is reset (the given-up game counts for no best
    // score), the panels go and the loading window comes as for any start.
    void RestartFromPause();
    // Gives up the paused game as RestartFromPause does, and goes home: the
    // loading window, the level unloaded, the title window.
    void HomeFromPause();
    // Shares the score of the game just finished with its screenshot.
    void ShareScore();
    // Unloads the level behind the loading window and opens the title window.
    void ReturnToMainMenu();
    bool LevelIsLoaded() const { return levelIsLoaded; }
    std::int32_t ShowAdCounter() const { return showAdCounter; }
    const engine::Ref<UIFramework::UIFrame>& Frame() const { return UIFrame; }
    // The values of the last game over window.
    const std::shared_ptr<::GameOverWindowProp>& LastGameOverWindowProp() const { return GameOverWindowProp; }
    const std::string& ScreenShotPath() const { return screenShotPath; }
    void PauseGame();
    void UnpauseGame();

private:
    friend class GameManagerTestPeer;

    void OnGameOver();
    // Ends a paused game without a result; false when none is paused.
    bool GiveUpPausedGame();
    // The loading window's completion callback.
    void CommenceGame();
    engine::Routine LoadLevel(Levels level);
    engine::Routine CommenceGameDelayed();
    engine::Routine LoadMainMenu();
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
