#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/art/ScreenArt.h"
#include "engine/base/Log.h"
#include "engine/render/Viewport.h"
#include "engine/ui/CanvasInput.h"
#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"

namespace engine {
class AudioDevice;
class DesktopShell;
class Engine;
class FontRasterizer;
class PreferenceStore;
class Renderer;
class Window;
}  // namespace engine
class PlayerRecordKeeper;
class ReplayRecorder;
class RecordingAudioDevice;
class ServiceRig;

// Where a session keeps its files and what it draws and plays through.
struct SessionOptions {
    // Preferences and screenshots go here; none keeps preferences in memory.
    std::optional<std::string> dataDir;
    std::uint32_t seed = 1;
    std::string levelData;
    std::string soundsDir;
    // The screens to create; empty: every screen, the loading window first.
    std::string uiSettings;
    // Drawing and sound for a window or offscreen run; null for headless
    // (a recording renderer and audio device stand in).
    engine::Renderer* renderer = nullptr;
    engine::FontRasterizer* fonts = nullptr;
    engine::AudioDevice* audio = nullptr;
    // The screens' pictures when they were painted elsewhere (on another
    // thread while the window opened); unset, the session paints them.
    std::function<ScreenArt::Pictures()> screenArt;
    // The services' configuration file, and the window and desktop they open
    // links, mail and files through; null for recording stand-ins.
    std::string servicesConfig;
    engine::Window* window = nullptr;
    engine::DesktopShell* shell = nullptr;
    // Keeps the latest log lines (for scripts) and forwards every line to the
    // previous sink; when false, only warnings and errors are forwarded, each
    // distinct line once (headless and scripted runs).
    bool echoLog = true;
    // Records every game as a replay (saved beside its screenshot); off for
    // a session that plays a replay back.
    bool recordReplays = true;
    // Seconds since 1970-01-01 00:00 UTC, for the day of the daily challenge;
    // unset: the system clock.
    std::function<std::int64_t()> utcClock;
    // The day the daily challenge is of, in place of today's (--daily DATE).
    std::optional<std::int64_t> dailyDay;
};

// One run of the game: the engine with the game's content loaded (the main
// scene with its screens), the preference store, the sound device and the
// pointer input of the canvases.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& Engine() { return *engine_; }
    engine::CanvasInput& Pointers() { return *pointers_; }
    // Null when the session does not record replays.
    ReplayRecorder* Recorder() { return recorder_; }
    // Null when the session does not record replays (it plays one back).
    PlayerRecordKeeper* RecordKeeper() { return recordKeeper_; }
    engine::PreferenceStore& Preferences() { return *preferences_; }
    engine::Renderer& Renderer() { return *renderer_; }
    // Null unless the session records its sound.
    RecordingAudioDevice* RecordedAudio() { return recordedAudio_.get(); }
    ServiceRig& Services() { return *services_; }
    const engine::CapturingLogSink& LogLines() const { return log_; }
    // What a data directory was given for but could not be saved in it
    // ("the preferences", "2 screenshots", "1 replay"); empty when everything was saved or
    // there is no data directory. Waits for screenshots still being written.
    std::vector<std::string> UnsavedData();
    // The data directory; none when the session keeps everything in memory.
    const std::optional<std::string>& DataDirectory() const { return dataDir_; }

    // The game's viewport in the drawing surface; screen capture reads it.
    void SetViewport(const engine::Viewport& viewport) { viewport_ = viewport; }
    const engine::Viewport& Viewport() const { return viewport_; }

    void Select(Levels area, LevelDifficulty difficulty);
    // Starts a game in the selected area and difficulty the way the level
    // selection window does, from the menus or from a game over: waits (up
    // to a minute of frames) until the title or the game over window is
    // current, closes it and has the game manager start the game. False,
    // with the reason in `error`, when neither window came.
    bool StartGame(std::string* error = nullptr);
    void Advance(float dt);
    // Frame time StartGame advances by while it waits.
    void SetFrameTime(float dt) { frameTime_ = dt; }

private:
    // Removes what saves cut short by a kill or a crash left in the data directory.
    static void RemoveStaleTemporaries(const std::filesystem::path& dataDir);

    engine::ProblemLogSink problems_;
    engine::CapturingLogSink log_;
    engine::LogSink* previousSink_;
    std::unique_ptr<engine::PreferenceStore> preferences_;
    std::unique_ptr<RecordingAudioDevice> recordedAudio_;
    std::unique_ptr<engine::Renderer> ownRenderer_;
    engine::Renderer* renderer_;
    engine::Viewport viewport_{0, 0, 540, 960};
    std::optional<std::string> dataDir_;
    std::unique_ptr<ServiceRig> services_;
    float frameTime_ = 1.0f / 60.0f;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::CanvasInput> pointers_;
    ReplayRecorder* recorder_ = nullptr;
    PlayerRecordKeeper* recordKeeper_ = nullptr;
};
