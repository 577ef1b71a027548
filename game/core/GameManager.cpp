/*
 * Drives one run of play from start to game over, pause or the main menu, through routines that
 * swap level scenes and the events other systems listen to. StartGame opens the loading window and
 * starts LoadLevel; the window's callback leads to CommenceGameDelayed, which waits on
 * levelIsLoaded before play begins. OnGameOver leaves the board standing until
 * AfterTakingScreenShot has stored the results, resets it and opens the game over window.
 * activeLevel names the loaded level scene, with Levels::Main standing for none, and player refers
 * to the snake in that scene, so the two change together.
 */
#include "game/core/GameManager.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"
#include "engine/core/Tweening.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GamePreferences.h"
#include "game/audio/SoundManager.h"
#include "game/core/ControlsPanelProperties.h"
#include "game/core/GameOverWindowProp.h"
#include "game/core/LoadingWindowProperties.h"
#include "game/core/Tags.h"
#include "game/items/ObjectsPoolManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/score/PlayerSettings.h"
#include "game/score/ScoreManager.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"
#include "services/ScreenShotter.h"
#include "ui/framework/UIFrame.h"

namespace {

using UIFramework::ScreenId;

// The plays counter's value once the player has gone to the store to rate the game.
constexpr std::int32_t kRatedPlaysCount = -5;
// Egypt's track is mixed louder than the others; it plays a little softer.
constexpr float kEgyptMusicVolume = 0.6f;

// Seconds. Longer than kShakeStagger, so neighbours overlap: the second node starts at 0.1 s while
// the first shakes until 0.2 s.
constexpr float kShakeDuration = 0.2f;
constexpr float kShakeStrength = 0.9f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.0f;
constexpr float kShakeStagger = 0.1f;
// With reduced motion the whole snake brightens at once and fades back
// instead of shaking: nothing runs along the body.
constexpr glm::vec4 kEatenTint{1.45f, 1.45f, 1.45f, 1.0f};
constexpr float kEatenFadeSeconds = 0.25f;

}  // namespace

GameManager::GameManager() : selectedArea(Levels::Village), showAdCounter(2) {}

void GameManager::OnCreated() {
    GameOverEvent.AddListener(this, &GameManager::OnGameOver);
    GameCommencingEvent.AddListener(this, &GameManager::OnGameCommencing);
}

// Runs as a listener of GameCommencingEvent, so BeforeCommencingEvent goes out from within that
// raise, not ahead of it.
void GameManager::OnGameCommencing() { BeforeCommencingEvent.Raise(); }

void GameManager::StartGame(std::int32_t level) {
    if (UIFramework::UIFrame* frame = UIFrame.Get())
        frame->OpenWindow(ScreenId::LoadingWIndow,
                          std::make_shared<LoadingWindowProperties>(2.0f, 1.0f, [this] { CommenceGame(); }));
    // Cleared before LoadLevel starts; a true left from the previous game would let
    // CommenceGameDelayed begin before the new level is built.
    levelIsLoaded = false;
    StartRoutine(LoadLevel(static_cast<Levels>(level)));
}

// Ends with levelIsLoaded set by one of two ways: OnLevelLoaded, called back by the level builder
// after a scene load, or directly when the wanted scene is already loaded. In the second case
// nothing is rebuilt and the player reference is kept.
engine::Routine GameManager::LoadLevel(Levels level) {
    engine::Engine& engine = Owner().GetEngine();
    if (activeLevel != level) {
        // At most one level scene is loaded: a start in another area than the
        // loaded one (only tools ask for that; players go home first) lets the
        // old one go before the new one comes.
        if (activeLevel != Levels::Main) {
            engine::SceneOperation unload = engine.UnloadSceneInBackground(static_cast<int>(activeLevel));
            co_await unload;
            // Recorded as soon as the scene has gone, so activeLevel and player never name an
            // unloaded scene while the next one loads.
            activeLevel = Levels::Main;
            player = {};
        }
        engine::SceneOperation load = engine.LoadSceneInBackground(static_cast<int>(level));
        co_await load;
        activeLevel = level;
        engine::SceneObject* snake = engine.FindWithTag(Tags::player);
        player = snake ? snake->GetRef() : engine::Ref<engine::SceneObject>();
        if (::LevelBuilder* builder = LevelBuilder.Get())
            builder->BuildLevel([this](glm::vec3 pos, PlayerDirection dir) { OnLevelLoaded(pos, dir); });
        else
            engine::Log::Error("[GameManager] The main scene has no level builder; the level cannot be built.");
    } else {
        levelIsLoaded = true;
    }
    engine::Ref<::PlayerInput> input;
    if (engine::SceneObject* snake = player.Get())
        if (auto* behaviour = snake->GetComponent<::PlayerInput>()) input = behaviour->RefAs<::PlayerInput>();
    // No co_await lies between the level becoming ready and this line, so the properties exist
    // before the waiting CommenceGameDelayed can resume and hand them to the controls panel.
    // Without a snake or its input behaviour the reference inside is empty.
    ControlsPanelProperties = std::make_shared<::ControlsPanelProperties>(input);
}

void GameManager::OnLevelLoaded(glm::vec3 pos, PlayerDirection dir) {
    if (engine::SceneObject* snake = player.Get())
        if (auto* controller = snake->GetComponent<PlayerController>()) controller->SetSnakeInitialPosAndDir(pos, dir);
    // Set last: once it is true the game may commence, and the snake must have its starting
    // position and direction by then.
    levelIsLoaded = true;
}

void GameManager::CommenceGame() { StartRoutine(CommenceGameDelayed()); }

engine::Routine GameManager::CommenceGameDelayed() {
    engine::Engine& engine = Owner().GetEngine();
    if (engine::SceneObject* pool = engine.FindWithTag(Tags::PoolManager))
        if (auto* behaviour = pool->GetComponent<::ObjectsPoolManager>())
            ObjectsPoolManager = behaviour->RefAs<::ObjectsPoolManager>();
    // The loading window's callback and the level load finish in either order; this makes the
    // later of the two decide when play starts.
    if (!levelIsLoaded) {
        engine::WaitUntil ready{[this] { return levelIsLoaded; }};
        co_await ready;
    }
    GameCommencingEvent.Raise();
    if (UIFramework::UIFrame* frame = UIFrame.Get()) {
        frame->CloseWindow(ScreenId::LoadingWIndow);
        frame->ShowPanel(ScreenId::ControlsPanel, ControlsPanelProperties);
        frame->ShowPanel(ScreenId::HUDPanel);
    }
    if (engine::SceneObject* snake = player.Get()) snake->SetActive(true);
    gameState = GameState::Playing;
    // Counts games begun, including those later given up from pause, which never reach the ad
    // check. It can therefore fall below zero, which is why that check tests for <= 0.
    showAdCounter -= 1;
    IncreaseNumberOfPlays();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
        // The area's value doubles as the track's. The area comes from selectedArea, not from the
        // level given to StartGame, so the two must be set to match. A volume of -1 means the
        // music source's starting volume.
        sound->PlayMusic(static_cast<PlayingMusicType>(static_cast<std::int32_t>(selectedArea)),
                         selectedArea == Levels::Egypt ? kEgyptMusicVolume : -1.0f);
    }
}

void GameManager::OnGameOver() {
    gameState = GameState::GameOver;
    if (UIFramework::UIFrame* frame = UIFrame.Get()) frame->HidePanel(ScreenId::ControlsPanel);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
        sound->PlaySoundEffect(SoundEffectName::HIT, 1.0f);
    }
    if (ScreenShotter* shotter = Shotter.Get()) {
        shotter->CaptureGameArea();
        return;
    }
    // Without a shotter nothing would ever reset the board: go on without a
    // capture, at the end of the frame as a capture would.
    engine::Log::Error("[GameManager] No screen shotter is set; the game over goes on without a capture.");
    StartRoutine(ResetWithoutCapture());
}

engine::Routine GameManager::ResetWithoutCapture() {
    co_await engine::EndOfFrame{};
    AfterTakingScreenShot(std::string(), nullptr);
}

void GameManager::AfterTakingScreenShot(const std::string& dest, std::shared_ptr<CapturedTexture> text2d) {
    screenShotPath = dest;
    // The scores are read before ResetGame raises ResetEvent, so the window shows the finished
    // game whatever the listeners clear.
    ScoreManager* score = ScoreManager::Instance();
    const std::int32_t current = score ? score->CurrentScore() : 0;
    const std::int32_t best = score ? score->BestScore() : 0;
    const std::int32_t length = score ? score->SnakeLength() : 0;
    GameOverWindowProp = std::make_shared<::GameOverWindowProp>(std::move(text2d), current, best, length);
    ResetGame();
    if (UIFramework::UIFrame* frame = UIFrame.Get()) {
        frame->HidePanel(ScreenId::HUDPanel);
        frame->OpenWindow(ScreenId::GameOverWindow, GameOverWindowProp);
    }
    // From 2, the first game leaves 1 and the second 0, so the ad comes after the second game over
    // and the count starts again.
    if (showAdCounter <= 0) {
        showAdCounter = 2;
        if (interstitialAdService) interstitialAdService();
    }
}

// Ends a paused game without raising GameOverEvent, so there is no hit sound, capture, game over
// window or ad. Returns false and changes nothing in any other state, which keeps the two callers
// from acting twice.
bool GameManager::GiveUpPausedGame() {
    if (gameState != GameState::Paused) return false;
    // Neither caller passes through UnpauseGame, so the time scale that PauseGame set to 0 is
    // restored here.
    Owner().GetEngine().SetTimeScale(1.0f);
    gameState = GameState::GameOver;
    ResetGame();
    if (UIFramework::UIFrame* frame = UIFrame.Get()) {
        frame->HidePanel(ScreenId::ControlsPanel);
        frame->HidePanel(ScreenId::HUDPanel);
    }
    return true;
}

void GameManager::RestartFromPause() {
    // activeLevel is still the level being played, so LoadLevel finds its scene loaded and skips
    // the unload and load.
    if (GiveUpPausedGame()) StartGame(static_cast<std::int32_t>(activeLevel));
}

void GameManager::HomeFromPause() {
    if (GiveUpPausedGame()) ReturnToMainMenu();
}

void GameManager::ShareScore() {
    ScoreManager* score = ScoreManager::Instance();
    if (shareScoreService) shareScoreService(score ? score->lastCurrentScore : 0, screenShotPath);
}

void GameManager::ReturnToMainMenu() {
    if (UIFramework::UIFrame* frame = UIFrame.Get())
        frame->OpenWindow(ScreenId::LoadingWIndow, std::make_shared<LoadingWindowProperties>(1.0f, 1.0f, nullptr));
    StartRoutine(LoadMainMenu());
}

engine::Routine GameManager::LoadMainMenu() {
    engine::Engine& engine = Owner().GetEngine();
    if (activeLevel != Levels::Main) {
        engine::SceneOperation unload = engine.UnloadSceneInBackground(static_cast<int>(activeLevel));
        co_await unload;
    }
    player = {};
    // The second is the loading window's own: it starts once the game over
    // window has gone and the loading window is fully shown.
    engine::WaitUntil loadingShown{[this] {
        UIFramework::UIFrame* frame = UIFrame.Get();
        const UIFramework::IUIScreenController* loading = frame ? frame->FindScreen(ScreenId::LoadingWIndow) : nullptr;
        // A missing frame or loading window counts as shown; otherwise the wait would never end.
        return !loading || loading->IsVisible();
    }};
    co_await loadingShown;
    co_await engine::WaitSeconds{1.0f};
    gameState = GameState::MainMenu;
    activeLevel = Levels::Main;
    if (UIFramework::UIFrame* frame = UIFrame.Get()) {
        frame->CloseWindow(ScreenId::LoadingWIndow);
        frame->OpenWindow(ScreenId::TitleWindow);
    }
}

void GameManager::PauseGame() {
    gameState = GameState::Paused;
    Owner().GetEngine().SetTimeScale(0.0f);
}

void GameManager::UnpauseGame() {
    gameState = GameState::Playing;
    Owner().GetEngine().SetTimeScale(1.0f);
}

void GameManager::ResetGame() {
    // Raised first, so listeners run while the snake is still active.
    ResetEvent.Raise();
    if (engine::SceneObject* snake = player.Get()) snake->SetActive(false);
}

void GameManager::IncreaseNumberOfPlays() {
    engine::PreferenceStore& preferences = GamePreferences::Store();
    const std::int32_t plays = preferences.GetInt(Tags::PLAYS_COUNT_PREF, 0);
    // A counter at the largest value (only a hand-edited file holds one) stays there.
    if (plays == kRatedPlaysCount || plays == std::numeric_limits<std::int32_t>::max()) return;
    preferences.SetInt(Tags::PLAYS_COUNT_PREF, plays + 1);
}

void GameManager::SnakeEatingEffect() {
    engine::SceneObject* snake = player.Get();
    if (!snake) return;
    const engine::Transform& root = snake->GetTransform();
    const bool still = PlayerSettings::GetReducedMotion() != 0;
    // Each node's shake starts 0.1 s after the one before it (summed, not multiplied).
    float delay = 0.0f;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (engine::Transform* visual = root.GetChild(i)->GetChild(0)) {
            if (!still) {
                engine::tweening::ShakeScale(*visual, kShakeDuration, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                             true)
                    .SetDelay(delay);
            } else if (auto* model = visual->Owner().GetComponent<engine::ModelRenderer>()) {
                // A second fruit eaten within the fade restarts it from the full tint instead of
                // leaving two tweens on one model.
                engine::tweening::KillTweensOf(model);
                engine::tweening::TintFromTo(*model, kEatenTint, glm::vec4(1.0f), kEatenFadeSeconds);
            }
        }
        // Added even for a node without a visual, so each keeps its place in the wave: the fourth
        // node starts at 0.3 s regardless.
        delay += kShakeStagger;
    }
}
