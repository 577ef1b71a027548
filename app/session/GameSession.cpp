#include "app/session/GameSession.h"

#include "app/session/BlankScreen.h"
#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "app/session/ServiceRig.h"
#include "content/GameContent.h"
#include "content/art/ScreenArt.h"
#include "content/Looks.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"
#include "game/replay/ReplayRecorder.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "services/RendererScreen.h"
#include "services/ScreenShotter.h"
#include "ui/framework/UIFrame.h"

GameSession::GameSession(const SessionOptions& options)
    : problems_(engine::Log::Sink()),
      log_(options.echoLog ? engine::Log::Sink() : &problems_),
      previousSink_(engine::Log::SetSink(&log_)),
      dataDir_(options.dataDir) {
    preferences_ = options.dataDir ? std::make_unique<engine::PreferenceStore>(*options.dataDir)
                                   : std::make_unique<engine::PreferenceStore>();
    GamePreferences::Install(preferences_.get());
    if (options.audio) {
        engine::AudioOutput::Install(options.audio);
    } else {
        recordedAudio_ = std::make_unique<RecordingAudioDevice>();
        engine::AudioOutput::Install(recordedAudio_.get());
    }
    if (options.renderer) {
        renderer_ = options.renderer;
    } else {
        ownRenderer_ = std::make_unique<HeadlessRenderer>();
        renderer_ = ownRenderer_.get();
    }
    Looks::Build(*renderer_);
    // Headless runs draw nothing: the screens' pictures are not painted.
    if (!ownRenderer_) ScreenArt::Build(*renderer_, options.screenArt ? options.screenArt() : ScreenArt::Paint());
    if (ownRenderer_)
        ScreenShotter::InstallScreen(std::make_shared<BlankScreen>(*renderer_, [this] { return viewport_; }));
    else
        ScreenShotter::InstallScreen(std::make_shared<RendererScreen>(*renderer_, [this] { return viewport_; }));
    ScreenShotter::InstallDataDirectory(options.dataDir ? std::filesystem::path(*options.dataDir) : std::filesystem::path());

    services_ = std::make_unique<ServiceRig>(
        ServiceRig::Parts{options.servicesConfig, options.dataDir, options.window, options.shell, renderer_});
    engine_ = std::make_unique<engine::Engine>();
    engine_->GetRandom().Seed(options.seed);
    RegisterGameContent(*engine_, ContentPaths{options.levelData, options.soundsDir, options.uiSettings});
    pointers_ = std::make_unique<engine::CanvasInput>(*engine_);
    engine_->LoadSceneNow(0);
    services_->Start(*engine_);
    if (options.recordReplays) {
        recorder_ = &engine_->CreateObject("ReplayRecorder").AddComponent<ReplayRecorder>();
        recorder_->SetSessionSeed(options.seed);
        recorder_->AddFinished([this](const Replay& replay, const std::string&) { services_->OfferReplay(replay); });
    }
}

GameSession::~GameSession() {
    engine_->Quit();
    pointers_.reset();
    engine_.reset();
    services_.reset();
    ScreenShotter::InstallScreen(nullptr);
    ScreenShotter::InstallDataDirectory({});
    engine::AudioOutput::Install(nullptr);
    GamePreferences::Install(nullptr);
    ScreenArt::Clear();
    Looks::Clear();
    engine::Log::SetSink(previousSink_);
}

std::vector<std::string> GameSession::UnsavedData() {
    std::vector<std::string> unsaved;
    if (preferences_->HasUnsavedChanges()) unsaved.push_back("preferences");
    if (auto* shotter = engine_->FindActiveBehaviour<ScreenShotter>()) shotter->WaitForWrites();
    if (const int screenshots = ScreenShotter::UnsavedCaptures())
        unsaved.push_back(std::to_string(screenshots) + (screenshots == 1 ? " screenshot" : " screenshots"));
    return unsaved;
}

void GameSession::Select(Levels area, LevelDifficulty difficulty) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->selectedArea = area;
        manager->selectedDifficulty = difficulty;
    }
}

bool GameSession::StartGame(std::string* error) {
    GameManager* manager = GameManager::Instance();
    UIFramework::UIFrame* frame = manager ? manager->Frame().Get() : nullptr;
    if (!frame) {
        if (error) *error = "the game has no screens";
        return false;
    }
    using UIFramework::ScreenId;
    auto ready = [&] {
        // A window that is still coming or going is not ready for the tap.
        const ScreenId current = frame->CurrentWindow();
        const auto* raycaster = frame->Owner().GetComponent<engine::GraphicRaycaster>();
        if (raycaster && !raycaster->Enabled()) return false;
        return current == ScreenId::TitleWindow ||
               (current == ScreenId::GameOverWindow && manager->gameState == GameState::GameOver);
    };
    const double asked = engine_->GetTime().unscaledTime;
    while (!ready()) {
        if (engine_->GetTime().unscaledTime - asked > 60.0) {
            if (error) *error = "neither the title nor the game over window came within 60 s";
            return false;
        }
        Advance(frameTime_);
    }
    // A rate-us question left open (or still scaling in) is put aside unanswered.
    if (engine::SceneObject* popup = ScreenLookup::Object(ScreenId::RateUsPopup); popup && popup->ActiveSelf())
        frame->HidePanel(ScreenId::RateUsPopup);
    frame->CloseWindow(frame->CurrentWindow());
    manager->StartGame(static_cast<std::int32_t>(manager->selectedArea));
    return true;
}

void GameSession::Advance(float dt) { engine_->Advance(dt); }
