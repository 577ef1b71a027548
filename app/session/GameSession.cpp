/*
 * Sets up one run of the game from its options, steps it and takes it down again. The constructor
 * first installs the process-wide pieces (log sink, preferences, audio device, looks, screenshot
 * target), then creates the engine, loads the first scene and only then starts the services and
 * adds the recording components. The destructor takes these apart with the engine going before
 * what it uses. Since it sets the installed pieces back to null, a second session alive at the
 * same time would lose its own.
 */
#include "app/session/GameSession.h"

#include <chrono>

#include "app/replay/LocalDailyRuns.h"
#include "app/session/BlankScreen.h"
#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "app/session/ServiceRig.h"
#include "content/GameContent.h"
#include "content/art/ScreenArt.h"
#include "content/Looks.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"
#include "game/daily/DailyGame.h"
#include "game/record/PlayerRecordKeeper.h"
#include "game/replay/ReplayRecorder.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "services/RendererScreen.h"
#include "services/local/LocalGameServicesClient.h"
#include "services/online/OnlineGameServicesClient.h"
#include "services/ScreenShotter.h"
#include "services/local/LocalGameServicesClient.h"
#include "services/online/OnlineGameServicesClient.h"
#include "ui/framework/UIFrame.h"

// The initialisers run in the order the members are declared. Both calls to Sink() must come
// before SetSink swaps in log_, or log_ would end up forwarding to itself.
GameSession::GameSession(const SessionOptions& options)
    : problems_(engine::Log::Sink()),
      log_(options.echoLog ? engine::Log::Sink() : &problems_),
      previousSink_(engine::Log::SetSink(&log_)),
      dataDir_(options.dataDir) {
    preferences_ = options.dataDir ? std::make_unique<engine::PreferenceStore>(*options.dataDir)
                                   : std::make_unique<engine::PreferenceStore>();
    GamePreferences::Install(preferences_.get());
    if (options.dataDir) RemoveStaleTemporaries(*options.dataDir);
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
    // The lambda reads viewport_ when it is called, so a later SetViewport counts for captures. It
    // holds this session's pointer, which is why the destructor has to uninstall the screen.
    if (ownRenderer_)
        ScreenShotter::InstallScreen(std::make_shared<BlankScreen>(*renderer_, [this] { return viewport_; }));
    else
        ScreenShotter::InstallScreen(std::make_shared<RendererScreen>(*renderer_, [this] { return viewport_; }));
    // An empty path stands for having no data directory, here and for the record keeper below.
    ScreenShotter::InstallDataDirectory(options.dataDir ? std::filesystem::path(*options.dataDir) : std::filesystem::path());

    services_ = std::make_unique<ServiceRig>(
        ServiceRig::Parts{options.servicesConfig, options.dataDir, options.window, options.shell, renderer_});
    engine_ = std::make_unique<engine::Engine>();
    // Seeded before content is registered and the scene loaded, so numbers drawn from this
    // generator during loading follow from the seed too.
    engine_->GetRandom().Seed(options.seed);
    RegisterGameContent(*engine_, ContentPaths{options.levelData, options.soundsDir, options.uiSettings});
    pointers_ = std::make_unique<engine::CanvasInput>(*engine_);
    engine_->LoadSceneNow(0);
    services_->Start(*engine_);
    if (options.recordReplays) {
        // The engine's object owns the component, as with the record keeper; both raw pointers are
        // good only as long as engine_ lives.
        recorder_ = &engine_->CreateObject("ReplayRecorder").AddComponent<ReplayRecorder>();
        recorder_->SetSessionSeed(options.seed);
        recorder_->AddFinished([this](const Replay& replay, const std::string&) {
            const DailyGame* daily = DailyGame::Instance();
            // An empty mismatch means the finished replay fits the daily challenge being played.
            // Only then does its date go along with the offer; any other game is offered with an
            // empty date.
            const bool ofTheDay = daily && daily->Playing() && daily->Playing()->Mismatch(replay).empty();
            services_->OfferReplay(replay, ofTheDay ? daily->Playing()->date : std::string());
        });
        recordKeeper_ = &engine_->CreateObject("PlayerRecordKeeper").AddComponent<PlayerRecordKeeper>();
        recordKeeper_->Open(options.dataDir ? std::filesystem::path(*options.dataDir) : std::filesystem::path());
    }
    if (DailyGame* daily = DailyGame::Instance()) {
        daily->clock = options.utcClock ? options.utcClock : [] {
            using namespace std::chrono;
            return static_cast<std::int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
        };
        daily->chosenDay = options.dailyDay;
        // A server takes precedence over local runs. With neither a server nor a data directory,
        // fetchRuns is left as it was.
        if (OnlineGameServicesClient* online = services_->Online()) {
            daily->fetchRuns = [online](const std::string& date, DailyGame::RunsFetched done) {
                online->FetchDailyRuns(date, std::move(done));
            };
        } else if (dataDir_) {
            // With no server, the player's own runs of the day.
            daily->fetchRuns = [this](const std::string& date, DailyGame::RunsFetched done) {
                const DailyChallenge game = DailyGame::Instance()->Challenge();
                // A request for a day other than the current challenge's gets an empty list. On
                // both paths done is called before this function returns.
                if (game.date != date) return done({}, "");
                done(LocalDailyRuns(*dataDir_, game, services_->GameServices().Profile().Name(),
                                    OnlineGameServicesClient::kWatchedRuns),
                     "");
            };
        }
    }
}

void GameSession::RemoveStaleTemporaries(const std::filesystem::path& dataDir) {
    std::vector<std::string> failures;
    // The call fills failures once, before the first pass of the loop, so the list is complete
    // when the warnings are logged.
    for (const auto& removed : engine::AtomicFile::RemoveStaleTemporaries(dataDir, failures))
        engine::Log::Info("removed \"" + removed.string() + "\", left over from a save that did not finish");
    for (const std::string& failure : failures) engine::Log::Warning(failure);
}

GameSession::~GameSession() {
    // Quit comes while all parts still exist. The resets are done by hand because members are
    // otherwise destroyed after this body, when the renderer's looks, the audio device and the
    // preferences would already be uninstalled. The old sink returns last, so lines logged during
    // the teardown still reach log_.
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
    const auto count = [](int n, const std::string& one, const std::string& many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::vector<std::string> unsaved;
    if (preferences_->HasUnsavedChanges()) unsaved.push_back("the preferences");
    const LocalGameServicesClient& services = services_->GameServices();
    if (services.Profile().HasUnsavedChanges()) unsaved.push_back("the player profile");
    if (services.Leaderboards().HasUnsavedChanges()) unsaved.push_back("the leaderboards");
    // The keeper is null in a session that does not record, and its store may be null as well;
    // either way nothing is reported.
    if (recordKeeper_ && recordKeeper_->Store() && recordKeeper_->Store()->HasUnsavedGames())
        unsaved.push_back("the player's record");
    // Writes still running have neither failed nor succeeded, so they must finish before the count
    // is taken.
    if (auto* shotter = engine_->FindActiveBehaviour<ScreenShotter>()) shotter->WaitForWrites();
    if (const int screenshots = ScreenShotter::UnsavedCaptures())
        unsaved.push_back(count(screenshots, "screenshot", "screenshots"));
    // Without a recorder the count is 0, which adds no entry; the score posts below work alike
    // when offline.
    if (const int replays = recorder_ ? recorder_->FailedSaves() : 0)
        unsaved.push_back(count(replays, "replay", "replays"));
    if (const int posts = services_->Online() ? services_->Online()->Scores().UnkeptPosts() : 0)
        unsaved.push_back(count(posts, "score post", "score posts"));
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
        // Only a raycaster that is present and switched off blocks; a frame without one counts as
        // ready.
        if (raycaster && !raycaster->Enabled()) return false;
        // The game over window counts only while the manager is in that state too.
        return current == ScreenId::TitleWindow ||
               (current == ScreenId::GameOverWindow && manager->gameState == GameState::GameOver);
    };
    // Measured on the engine's unscaled clock, not the wall clock, so slowed or stopped game time
    // does not stretch the limit. At the default step of 1/60 s, 60 s is about 3600 frames.
    const double asked = engine_->GetTime().unscaledTime;
    while (!ready()) {
        if (engine_->GetTime().unscaledTime - asked > 60.0) {
            if (error) *error = "neither the title nor the game over window came within 60 s";
            return false;
        }
        // Runs whole engine frames, so window transitions can finish; if the game is ready at
        // once, no frame passes.
        Advance(frameTime_);
    }
    // A rate-us question left open (or still scaling in) is put aside unanswered.
    if (engine::SceneObject* popup = ScreenLookup::Object(ScreenId::RateUsPopup); popup && popup->ActiveSelf())
        frame->HidePanel(ScreenId::RateUsPopup);
    // The loop has ensured that this is the title or the game over window.
    frame->CloseWindow(frame->CurrentWindow());
    manager->StartGame(static_cast<std::int32_t>(manager->selectedArea));
    return true;
}

void GameSession::Advance(float dt) { engine_->Advance(dt); }
