/*
 * Assembles a playable session and takes it apart again. The constructor first installs the shared
 * log sink, preferences, audio device, looks and screen, because the engine, its content and the
 * services are created on top of them. Callers then choose a level with Select, begin it with
 * StartGame and move time on with Advance. The destructor runs the other way: the engine goes
 * first, then the services, then the installed pointers.
 */
#include "app/GameSession.h"

#include "app/BlankScreen.h"
#include "app/GameFlowStandIn.h"
#include "app/ServiceRig.h"
#include "content/GameContent.h"
#include "content/Looks.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"
#include "game/replay/ReplayRecorder.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "services/RendererScreen.h"
#include "services/ScreenShotter.h"

GameSession::GameSession(const SessionOptions& options)
    : problems_(engine::Log::Sink()),
      log_(options.echoLog ? engine::Log::Sink() : &problems_),
      previousSink_(engine::Log::SetSink(&log_)),
      dataDir_(options.dataDir) {
    preferences_ = options.dataDir ? std::make_unique<engine::PreferenceStore>(*options.dataDir)
                                   : std::make_unique<engine::PreferenceStore>();
    // Install gets a plain pointer while the session keeps ownership, so the destructor must
    // uninstall it before the store is freed.
    GamePreferences::Install(preferences_.get());
    if (options.audio) {
        // A device from the options stays the caller's and must live as long as the session.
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
    // Needs the renderer chosen just above.
    Looks::Build(*renderer_);
    if (ownRenderer_)
        ScreenShotter::InstallScreen(std::make_shared<BlankScreen>(*renderer_, [this] { return viewport_; }));
    else
        ScreenShotter::InstallScreen(std::make_shared<RendererScreen>(*renderer_, [this] { return viewport_; }));
    ScreenShotter::InstallDataDirectory(options.dataDir ? std::filesystem::path(*options.dataDir) : std::filesystem::path());

    services_ = std::make_unique<ServiceRig>(
        ServiceRig::Parts{options.servicesConfig, options.dataDir, options.window, options.shell, renderer_});
    engine_ = std::make_unique<engine::Engine>();
    // Seeded before content and scene are loaded, so random draws made during loading already
    // follow the session's seed.
    engine_->GetRandom().Seed(options.seed);
    RegisterGameContent(*engine_, ContentPaths{options.levelData, options.soundsDir});
    engine_->LoadSceneNow(0);
    services_->Start(*engine_);
    flow_ = &engine_->CreateObject("GameFlow").AddComponent<GameFlowStandIn>();
    if (options.recordReplays) {
        recorder_ = &engine_->CreateObject("ReplayRecorder").AddComponent<ReplayRecorder>();
        recorder_->SetSessionSeed(options.seed);
        // The callback uses services_, which the destructor keeps until the engine is gone, so a
        // replay finished during Quit can still be offered.
        recorder_->AddFinished([this](const Replay& replay, const std::string&) { services_->OfferReplay(replay); });
    }
}

GameSession::~GameSession() {
    engine_->Quit();
    engine_.reset();
    services_.reset();
    ScreenShotter::InstallScreen(nullptr);
    ScreenShotter::InstallDataDirectory({});
    engine::AudioOutput::Install(nullptr);
    GamePreferences::Install(nullptr);
    Looks::Clear();
    // Restored last, so messages logged during the teardown still reach this session's log.
    engine::Log::SetSink(previousSink_);
}

std::vector<std::string> GameSession::UnsavedData() {
    std::vector<std::string> unsaved;
    if (preferences_->HasUnsavedChanges()) unsaved.push_back("preferences");
    // Pending writes must end before the count below, or captures still being written could be
    // counted as unsaved.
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

void GameSession::StartGame() {
    if (GameManager* manager = GameManager::Instance()) flow_->StartGame(manager->selectedArea);
}

void GameSession::Advance(float dt) { engine_->Advance(dt); }
