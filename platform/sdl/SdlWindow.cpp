#include "platform/sdl/SdlWindow.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "platform/sdl/ChildProcess.h"

namespace {

constexpr std::string_view kOffscreenDriver = "offscreen";
// How much of a window a display must show for the player to grab it.
constexpr int kGrabbableSide = 64;

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(std::string_view backend, const engine::WindowOptions& options,
                                             std::string& error) {
    if (backend != "sdl" && backend != kOffscreenDriver) {
        error = "unknown drawing backend '" + std::string(backend) + "' (expected sdl or offscreen)";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow(options, backend == kOffscreenDriver));
    if (!window->Open(error)) {
        return nullptr;
    }
    return window;
}

SdlWindow::SdlWindow(const engine::WindowOptions& options, bool offscreen)
    : options_(options), offscreen_(offscreen) {}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    controllers_.CloseAll();
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    StopVideo();
}

bool SdlWindow::Open(std::string& error) {
    if (!offscreen_) {
        // Software GL starts a rasteriser thread per core, and every frame
        // wakes and waits for each; a window's frames need no more than
        // four, and the others cost processor time for nothing. Other
        // drivers ignore the setting, and one set by the player wins.
        setenv("LP_NUM_THREADS", "4", 0);
        if (!StartVideo(false, error)) {
            return false;
        }
        // With no display to reach, SDL falls back to a driver that shows
        // nothing: the game would run on with no window to see.
        const std::string driver = VideoDriver();
        if (driver == kOffscreenDriver || driver == "dummy") {
            error = "there is no display to open a window on (SDL's video driver is '" + driver +
                    "'; DISPLAY or WAYLAND_DISPLAY names the display)";
            StopVideo();
            return false;
        }
        if (!MakeWindowAndContext(false, error)) {
            return false;
        }
        // Without controller support (no device access, say) the keyboard
        // and pointer still work.
        controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllersStarted_) {
            engine::Log::Info(std::string("Game controllers are unavailable: ") + SDL_GetError());
        }
    } else {
        std::string offscreenError;
        if (StartVideo(true, offscreenError) && VideoDriver() == kOffscreenDriver &&
            MakeWindowAndContext(false, offscreenError)) {
            // Drawing offscreen as asked.
        } else {
            if (offscreenError.empty()) {
                offscreenError = "the '" + VideoDriver() + "' video driver was already running";
            }
            StopVideo();
            if (!StartVideo(false, error) || !MakeWindowAndContext(true, error)) {
                error = "cannot draw offscreen: " + offscreenError + "; nor in a hidden window: " + error;
                return false;
            }
            engine::Log::Warning("SDL's offscreen video driver cannot draw here (" + offscreenError +
                                 "); drawing into a hidden window on the '" + VideoDriver() + "' driver instead");
        }
    }
    vsync_ = false;
    if (options_.vsync && !offscreen_) {
        vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    frameCap_.SetRate(vsync_ || offscreen_ ? 0 : options_.frameCap);
    idleFrameCap_.SetRate(vsync_ ? DisplayRate() : 0);
    return true;
}

bool SdlWindow::StartVideo(bool offscreenDriver, std::string& error) {
    // An override, so that the offscreen backend wins over SDL_VIDEODRIVER;
    // the hint is dropped again once the driver has started.
    if (offscreenDriver) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, std::string(kOffscreenDriver).c_str(), SDL_HINT_OVERRIDE);
    }
    // OpenGL ES through EGL on X11 as everywhere else: SDL's GLX path would
    // load libGL first, which nothing else here needs. SDL_VIDEO_X11_FORCE_EGL=0
    // in the environment still picks GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (offscreenDriver) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!started) {
        error = std::string("SDL video cannot start: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    return true;
}

void SdlWindow::StopVideo() {
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

bool SdlWindow::MakeWindowAndContext(bool hidden, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws the board straight into the window's framebuffer,
    // which needs depth; multisampling, where used, has a target of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    } else if (!offscreen_) {
        flags |= SDL_WINDOW_RESIZABLE;
        if (options_.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }
    const glm::ivec2 start = StartPosition();
    window_ = SDL_CreateWindow(options_.title.c_str(), start.x, start.y, options_.width, options_.height, flags);
    if (window_ == nullptr) {
        error = std::string("cannot create a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    windowed_ = options_.fullscreen ? engine::WindowGeometry{{options_.width, options_.height}, options_.position}
                                    : CurrentGeometry();
    return true;
}

glm::ivec2 SdlWindow::StartPosition() const {
    const glm::ivec2 centred(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (!options_.position || offscreen_) return centred;
    const SDL_Rect window{options_.position->x, options_.position->y, options_.width, options_.height};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        SDL_Rect shown;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &shown) &&
            shown.w >= std::min(kGrabbableSide, window.w) && shown.h >= std::min(kGrabbableSide, window.h))
            return *options_.position;
    }
    return centred;
}

engine::WindowGeometry SdlWindow::CurrentGeometry() const {
    engine::WindowGeometry geometry{WindowSize(), std::nullopt};
    glm::ivec2 position(0);
    SDL_GetWindowPosition(window_, &position.x, &position.y);
    // Some desktops (Wayland) do not tell a window where it is: it reads as
    // the origin, and the desktop places it again next time.
    if (position == glm::ivec2(0) && options_.position != glm::ivec2(0)) return geometry;
    // That is where the drawing area is; a window is opened by the place of
    // its frame, a title bar higher and a border further left, so that is the
    // place kept, or the window would creep on every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) position -= glm::ivec2(left, top);
    geometry.position = position;
    return geometry;
}

engine::WindowGeometry SdlWindow::WindowedGeometry() const {
    return IsFullscreen() ? windowed_ : CurrentGeometry();
}

void SdlWindow::PollEvents(std::vector<engine::PlatformEvent>& out) {
    SDL_Event event;
    engine::PlatformEvent translated;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            const int id = controllers_.Open(event.cdevice.which);
            if (id >= 0) {
                out.push_back(engine::PlatformEvent::Button(engine::PlatformEventType::ControllerAdded, id,
                                                            engine::ControllerButton::Unknown));
            }
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            controllers_.Close(event.cdevice.which);
            out.push_back(engine::PlatformEvent::Button(engine::PlatformEventType::ControllerRemoved,
                                                        event.cdevice.which, engine::ControllerButton::Unknown));
        } else if (translator_.Translate(event, WindowSize(), translated)) {
            out.push_back(translated);
        }
    }
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
    // Offscreen, the swap shows nothing and so sends nothing to be drawn:
    // software GL would pile up every frame's work until the context goes.
    if (offscreen_) glFlush();
    ++swaps_;
    frameCap_.Wait();
}

void SdlWindow::WaitForFrame() {
    // Without vsync, shown and unshown frames keep one schedule, so a mix of
    // them holds the rate.
    (vsync_ ? idleFrameCap_ : frameCap_).Wait();
}

void SdlWindow::WaitForEvent(double seconds) {
    // A null event leaves the one that ends the wait for PollEvents.
    if (!(seconds < static_cast<double>(std::numeric_limits<int>::max()) / 1000.0)) {
        SDL_WaitEvent(nullptr);
    } else if (seconds > 0.0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
    }
}

bool SdlWindow::IsVisible() const {
    return offscreen_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

int SdlWindow::DisplayRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen && !IsFullscreen()) windowed_ = CurrentGeometry();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
    }
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::string SdlWindow::ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}

void SdlWindow::SetClipboardText(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        engine::Log::Warning(std::string("Cannot set the clipboard: ") + SDL_GetError());
    }
}

bool SdlWindow::OpenUrl(std::string_view url) {
    if (offscreen_) {
        engine::Log::Info("Not opening '" + std::string(url) + "': drawing offscreen, with no desktop to show it");
        return false;
    }
    // SDL hands the link to xdg-open in a process of its own and reports
    // success whether or not that could start.
    if (!ChildProcess::Installed("xdg-open")) {
        engine::Log::Warning("Cannot open '" + std::string(url) + "': xdg-open (of xdg-utils) is not installed");
        return false;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        engine::Log::Warning("Cannot open '" + std::string(url) + "': " + SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindow::Rumble(float strength, int milliseconds) {
    controllers_.Rumble(strength, milliseconds);
}

std::string SdlWindow::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}
