#include "services/ScreenShotter.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "engine/base/Log.h"
#include "game/core/GameManager.h"
#include "services/CaptureArchive.h"
#include "services/CaptureFileName.h"
#include "services/ScreenSource.h"

namespace {

std::shared_ptr<ScreenSource>& InstalledScreen() {
    static std::shared_ptr<ScreenSource> screen;
    return screen;
}

std::filesystem::path& InstalledDirectory() {
    static std::filesystem::path directory;
    return directory;
}

int& UnsavedCount() {
    static int count = 0;
    return count;
}

void HandToGameManager(const std::string& dest, const std::shared_ptr<CapturedTexture>& text2d) {
    if (GameManager* manager = GameManager::Instance()) manager->AfterTakingScreenShot(dest, text2d);
}

// The board's part of a screen of w x h pixels, the top three quarters,
// measured from the lower-left corner: bottom edge h - 0.75 h and height
// h - 0.25 h, computed in single precision and truncated towards zero like
// the image's height. When h is not a multiple of 4 the bottom edge rounds
// down, so the screen's topmost row is the one left out (h = 1081: rows 270
// to 1079). A landscape screen (wider than tall) shows the board in its
// middle, the whole height tall and three quarters of that wide.
struct ScreenRect {
    int x;
    int bottom;
    int width;
    int height;
};

ScreenRect GameAreaOf(int w, int h) {
    const float height = static_cast<float>(h);
    if (w > h) {
        const int width = static_cast<int>(height * 0.75f);
        return {(w - width) / 2, 0, width, h};
    }
    return {0, static_cast<int>(height + height * -0.75f), w, static_cast<int>(height + height * -0.25f)};
}

// The capture of `area`, or an empty one (logged) without a screen. Only
// the read-back happens here; the images are made on other threads.
std::shared_ptr<CapturedTexture> CaptureOf(const std::shared_ptr<ScreenSource>& screen, const char* what,
                                           ScreenRect (*areaOf)(int, int)) {
    engine::Image read;
    if (screen) {
        const glm::ivec2 size = screen->Size();
        const ScreenRect area = areaOf(size.x, size.y);
        read = screen->ReadPixels(area.x, area.bottom, area.width, area.height);
    } else {
        engine::Log::Error(std::string("[ScreenShotter] There is no screen to capture") + what);
    }
    return CapturedTexture::Make(std::move(read), screen);
}

ScreenRect WholeScreenOf(int w, int h) { return {0, 0, w, h}; }

// Why nothing can be written into `directory`, or empty when it looks
// writable. Checked on the main thread so the caller learns it at once.
std::string DirectoryProblem(const std::filesystem::path& directory) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(directory, error);
    if (!std::filesystem::exists(status)) return "the directory '" + directory.string() + "' does not exist";
    if (!std::filesystem::is_directory(status)) return "'" + directory.string() + "' is not a directory";
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        return "the directory '" + directory.string() + "' is not writable: " + std::strerror(errno);
    }
    return {};
}

}  // namespace

void ScreenShotter::InstallScreen(std::shared_ptr<ScreenSource> screen) { InstalledScreen() = std::move(screen); }

void ScreenShotter::InstallDataDirectory(std::filesystem::path directory) {
    InstalledDirectory() = std::move(directory);
    UnsavedCount() = 0;
}

int ScreenShotter::UnsavedCaptures() { return UnsavedCount(); }

ScreenShotter::ScreenShotter()
    : afterCapture_(HandToGameManager), clock_(CaptureFileName::LocalNow) {}

ScreenShotter::~ScreenShotter() { WaitForWrites(); }

void ScreenShotter::SetAfterCapture(AfterCapture afterCapture) { afterCapture_ = std::move(afterCapture); }

void ScreenShotter::SetClock(LocalClock clock) { clock_ = std::move(clock); }

void ScreenShotter::CaptureGameArea() { StartRoutine(CaptureGameAreaDelayed()); }

void ScreenShotter::CaptureScreenShot() { capture = true; }

void ScreenShotter::WaitForWrites() {
    writer_.WaitUntilIdle();
    ReportWriteFailures();
}

void ScreenShotter::OnAfterFrame() {
    ReportWriteFailures();
    if (capture) {
        capture = false;
        StartRoutine(RecordFrame());
    }
}

engine::Routine ScreenShotter::CaptureGameAreaDelayed() {
    co_await frameEnd;
    capturedTexture = CaptureOf(InstalledScreen(), " the board from", GameAreaOf);
    const std::string path = HandOff(*capturedTexture);
    if (afterCapture_) afterCapture_(path, capturedTexture);
}

engine::Routine ScreenShotter::RecordFrame() {
    co_await frameEnd;
    capturedTexture = CaptureOf(InstalledScreen(), "", WholeScreenOf);
}

std::string ScreenShotter::HandOff(const CapturedTexture& shot) {
    const std::filesystem::path& directory = InstalledDirectory();
    // A run without a data directory keeps nothing on purpose.
    if (directory.empty()) return {};
    const std::string path = CaptureArchive::FreePath(directory, clock_(), [this](const std::filesystem::path& file) {
                                 std::string ignored;
                                 return writer_.StateOf(file.string(), ignored) != CaptureWriter::FileState::NotQueued;
                             }).string();
    if (shot.Empty()) {
        engine::Log::Error("[ScreenShotter] Cannot write the screenshot '" + path + "': nothing was captured");
        ++UnsavedCount();
        return {};
    }
    const std::string problem = DirectoryProblem(directory);
    if (!problem.empty()) {
        engine::Log::Error("[ScreenShotter] Cannot write the screenshot '" + path + "': " + problem);
        ++UnsavedCount();
        return {};
    }
    writer_.Write(path, shot.FuturePixels());
    CaptureArchive::KeepNewest(directory, CaptureArchive::kKeptGames, path);
    return path;
}

void ScreenShotter::ReportWriteFailures() {
    for (const std::string& failure : writer_.TakeFailures()) {
        engine::Log::Error("[ScreenShotter] The screenshot was not saved: " + failure);
        ++UnsavedCount();
    }
}
