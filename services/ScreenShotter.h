#pragma once
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "services/CaptureWriter.h"
#include "services/CapturedTexture.h"

class ScreenSource;

// Captures the board at game over: once the frame has been drawn, the top
// three quarters of the game's viewport are read back; the RGB image made of
// them (see CapturedTexture) is written as a PNG file named by the local
// date and time into the data directory (a name of its own, and only the
// newest games' files are kept: see CaptureArchive), and a half-size texture made of
// them is shown by the game over window. The file is written on a worker
// thread; its path is handed on at once, in the same frame, and the file
// appears a moment later.
//
// Failures never stall the game: when the file cannot be written for a
// reason known before writing (a directory that is missing or not
// writable, nothing captured), the error is logged and the capture is
// handed on with an empty path. Without a data directory (a run that keeps
// nothing) the capture is handed on with an empty path and nothing is said.
// A write that fails on the worker is logged at the end of a later frame.
class ScreenShotter : public engine::Behaviour {
public:
    // Receives every game-over capture, in the frame it was taken.
    using AfterCapture = std::function<void(const std::string& dest, std::shared_ptr<CapturedTexture> text2d)>;
    // The local date and time, as std::localtime gives it.
    using LocalClock = std::function<std::tm()>;

    // Installed by the app at start-up, for every ScreenShotter; null
    // uninstalls. The screen (and the renderer behind it) must stay alive
    // until it is uninstalled.
    static void InstallScreen(std::shared_ptr<ScreenSource> screen);
    // Where screenshot files go; empty means there is nowhere to save.
    // Installing starts a new count of unsaved captures.
    static void InstallDataDirectory(std::filesystem::path directory);
    // Game-over captures meant for the installed directory whose files could
    // not be written (those without a directory do not count).
    static int UnsavedCaptures();

    ScreenShotter();
    // Finishes the queued writes and reports their failures.
    ~ScreenShotter() override;

    // Replaces the receiver of game-over captures; by default the game
    // manager gets them.
    void SetAfterCapture(AfterCapture afterCapture);
    void SetClock(LocalClock clock);

    // Captures the board at the end of this frame, writes it and hands it on.
    void CaptureGameArea();
    // Captures the whole screen into capturedTexture at the end of the next
    // frame; no file is written and nothing is handed on.
    void CaptureScreenShot();
    // Blocks until every queued file is on disk, and reports failed writes.
    void WaitForWrites();
    // Where the file of a capture stands, without waiting: NotQueued for a
    // path this behaviour never wrote. For Failed, `reason` says why.
    CaptureWriter::FileState FileStateOf(const std::string& path, std::string& reason) {
        return writer_.StateOf(path, reason);
    }

    void OnAfterFrame() override;
    // An asked-for capture starts after the next frame's updates.
    bool NeedsFrames() const override { return capture; }

    engine::EndOfFrame frameEnd;
    // The last capture; replaced by each capture, released by whoever shows it.
    std::shared_ptr<CapturedTexture> capturedTexture;

private:
    engine::Routine CaptureGameAreaDelayed();
    engine::Routine RecordFrame();
    // Queues the file of a game-over capture; the path, or empty when it
    // cannot be written (logged).
    std::string HandOff(const CapturedTexture& shot);
    void ReportWriteFailures();

    bool capture = false;
    AfterCapture afterCapture_;
    LocalClock clock_;
    CaptureWriter writer_;
};
