/*
 * Builds the game's services and registers them where the game looks them up, for as long as this
 * object lives. The constructor uses the window and shell it is given, or makes headless ones, and
 * layers an online client over the local one when a server is set. Start comes after it, once
 * there is an engine to show notices in.
 */
#include "app/session/ServiceRig.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingDesktopShell.h"
#include "services/AdvertisingService.h"
#include "services/GameServicesClient.h"
#include "services/ServiceConfig.h"
#include "services/ServicePlatform.h"
#include "services/ShareSheet.h"
#include "services/local/HouseAdvertService.h"
#include "services/local/LocalGameServicesClient.h"
#include "services/local/LocalShareSheet.h"
#include "services/local/NoticeOverlay.h"
#include "services/online/OnlineGameServicesClient.h"
#include "services/online/OnlineScoresPump.h"
#include "services/online/ServerSetting.h"

ServiceRig::ServiceRig(const Parts& parts) {
    std::optional<ServiceConfig> config;
    if (!parts.configFile.empty()) {
        std::string error;
        config = ServiceConfig::LoadFile(parts.configFile, error);
        // A failed load is logged and the run goes on without a configuration.
        if (!config) engine::Log::Error("The game's services are not configured: " + error);
    }
    ServiceConfig::Install(std::move(config));

    const std::filesystem::path dataDir = parts.dataDir ? std::filesystem::path(*parts.dataDir) : std::filesystem::path();
    engine::Window* window = parts.window;
    if (!window) {
        ownWindow_ = std::make_unique<HeadlessWindow>();
        window = ownWindow_.get();
    }
    engine::DesktopShell* shell = parts.shell;
    if (!shell) {
        // An empty data directory is passed on as it is: joined with the folder name it would
        // become a relative path in the working directory.
        ownShell_ = std::make_unique<RecordingDesktopShell>(dataDir.empty() ? dataDir : dataDir / "Pictures");
        shell = ownShell_.get();
    }
    ServicePlatform::Install({window, shell, parts.renderer, dataDir});

    client_ = std::make_shared<LocalGameServicesClient>(dataDir);
    shareSheet_ = std::make_shared<LocalShareSheet>();
    adverts_ = std::make_shared<HouseAdvertService>();
    if (const auto server = ServerSetting::Load(dataDir)) {
        // The online client is built around the local one, and the game is given just the outer of
        // the two.
        online_ = OnlineGameServicesClient::Create(client_, server->url, dataDir);
        GameServicesClient::Install(online_);
    } else {
        GameServicesClient::Install(client_);
    }
    ShareSheet::Install(shareSheet_);
    AdvertisingService::Install(adverts_);
}

// Takes the registrations back in the reverse of the order they were made. This runs before the
// members are destroyed, so the rig's own window and shell still exist while the platform is
// uninstalled.
ServiceRig::~ServiceRig() {
    AdvertisingService::Install(nullptr);
    ShareSheet::Install(nullptr);
    GameServicesClient::Install(nullptr);
    ServicePlatform::Uninstall();
    ServiceConfig::Install(std::nullopt);
}

void ServiceRig::Start(engine::Engine& engine) {
    engine.NotifyFocus(true);
    // The callback holds the engine by reference, so the engine must outlive the last notice.
    ServicePlatform::SetNotice([&engine](const std::string& title, const std::string& message,
                                         const std::string& smallPrint) {
        NoticeOverlay::Open(engine, title, message, smallPrint);
    });
    if (online_) engine.CreateObject("OnlineScores").AddComponent<OnlineScoresPump>();
}

void ServiceRig::OfferReplay(const Replay& replay, const std::string& dailyDate) {
    // Without a server the replay is dropped silently.
    if (online_) online_->OfferReplay(replay, dailyDate);
}
