#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <SDL2/SDL_video.h>

#include "engine/platform/Window.h"
#include "platform/gles/GlSurface.h"
#include "platform/sdl/FrameCap.h"
#include "platform/sdl/SdlControllers.h"
#include "platform/sdl/SdlEventTranslator.h"

// An SDL window with an OpenGL ES 3.0 context, made current on creation.
// Backends by name:
//  - "sdl": a real, resizable window (HiDPI-aware) on the desktop's video
//    driver (SDL_VIDEODRIVER chooses another);
//  - "offscreen": SDL's offscreen video driver, which draws through EGL
//    with no window at all, so machines without a display get real pixels.
//    Where that driver cannot run, a hidden window on the default driver
//    (a virtual X server, for one) takes its place, with a warning.
// One SDL window exists at a time.
class SdlWindow final : public engine::Window, public GlSurface {
public:
    // nullptr, with the reason in `error`, when no window could be made.
    static std::unique_ptr<SdlWindow> Create(std::string_view backend, const engine::WindowOptions& options,
                                             std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PollEvents(std::vector<engine::PlatformEvent>& out) override;
    // With vsync refused or off, holds to the frame cap; offscreen never waits,
    // as there is no display to keep pace with.
    void Swap() override;
    // Held to the frame cap, or without one to the display's rate.
    void WaitForFrame() override;
    void WaitForEvent(double seconds) override;
    // Offscreen, always: there is no window to hide.
    bool IsVisible() const override;
    glm::ivec2 WindowSize() const override;
    glm::ivec2 DrawableSize() const override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    engine::WindowGeometry WindowedGeometry() const override;
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;
    // Offscreen, links are logged and not opened: there is no desktop to
    // show them on, and a test run must not start a browser.
    bool OpenUrl(std::string_view url) override;
    void Rumble(float strength, int milliseconds) override;

    // True for the "offscreen" backend, whichever way it ended up drawing.
    bool IsOffscreen() const { return offscreen_; }
    // SDL's name of the video driver in use ("x11", "wayland", "offscreen").
    std::string VideoDriver() const;
    // Whether the display paces Swap (vsync on and accepted).
    bool HasVsync() const { return vsync_; }
    // Swaps so far; after one, the back buffer's pixels are undefined.
    std::uint64_t SwapCount() const override { return swaps_; }

private:
    SdlWindow(const engine::WindowOptions& options, bool offscreen);
    bool Open(std::string& error);
    bool StartVideo(bool offscreenDriver, std::string& error);
    void StopVideo();
    bool MakeWindowAndContext(bool hidden, std::string& error);
    // The display's refresh rate, 60 when it does not say.
    int DisplayRate() const;
    // Where a new window goes: the asked place when a display shows enough
    // of the window there to grab it, else centred.
    glm::ivec2 StartPosition() const;
    engine::WindowGeometry CurrentGeometry() const;

    engine::WindowOptions options_;
    bool offscreen_;
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    bool vsync_ = false;
    std::uint64_t swaps_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // The geometry as a window, kept while fullscreen.
    engine::WindowGeometry windowed_;
    SdlEventTranslator translator_;
    SdlControllers controllers_;
    FrameCap frameCap_;
    // Paces frames that show nothing new when vsync paces the shown ones.
    FrameCap idleFrameCap_;
};
