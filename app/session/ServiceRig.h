#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class DesktopShell;
class Engine;
class Renderer;
class Window;
}  // namespace engine
class HeadlessWindow;
class HouseAdvertService;
class LocalGameServicesClient;
class LocalShareSheet;
class OnlineGameServicesClient;
struct Replay;
class RecordingDesktopShell;

// The phone's services as a desktop run has them: the services
// configuration, the local game services (profile and leaderboards in the
// data directory), the share sheet, the house adverts, and the window and
// desktop they reach out through. With a leaderboard server set in the data
// directory ("server.json"), the online game services stand over the local
// ones and get every finished game's replay. A window run passes its window and
// desktop; headless and offscreen runs get recording stand-ins, so nothing
// outside the game is opened or started. One rig per session; it installs
// everything on creation and uninstalls it when it goes.
class ServiceRig {
public:
    struct Parts {
        // Empty leaves the services unconfigured (blank identifiers).
        std::string configFile;
        std::optional<std::string> dataDir;
        engine::Window* window = nullptr;
        engine::DesktopShell* shell = nullptr;
        engine::Renderer* renderer = nullptr;
    };

    explicit ServiceRig(const Parts& parts);
    ~ServiceRig();
    ServiceRig(const ServiceRig&) = delete;
    ServiceRig& operator=(const ServiceRig&) = delete;

    // Called once the main scene is loaded: the game has the focus from the
    // start, as a freshly opened window does.
    void Start(engine::Engine& engine);

    LocalGameServicesClient& GameServices() { return *client_; }
    // Null unless a leaderboard server is set.
    OnlineGameServicesClient* Online() { return online_.get(); }
    // Hands a finished game to the online services, if any; `dailyDate` is
    // the day of the daily challenge it was the game of (empty for none).
    void OfferReplay(const Replay& replay, const std::string& dailyDate);
    LocalShareSheet& ShareSheet() { return *shareSheet_; }
    HouseAdvertService& Adverts() { return *adverts_; }
    // The recording stand-ins; null when the run has a real window or desktop.
    HeadlessWindow* RecordedWindow() { return ownWindow_.get(); }
    RecordingDesktopShell* RecordedShell() { return ownShell_.get(); }

private:
    std::unique_ptr<HeadlessWindow> ownWindow_;
    std::unique_ptr<RecordingDesktopShell> ownShell_;
    std::shared_ptr<LocalGameServicesClient> client_;
    std::shared_ptr<OnlineGameServicesClient> online_;
    std::shared_ptr<LocalShareSheet> shareSheet_;
    std::shared_ptr<HouseAdvertService> adverts_;
};
