#include "app/session/PlatformRig.h"

#include <malloc.h>

#include "app/session/GameSession.h"

void PlatformRig::Equip(SessionOptions& options) {
    options.renderer = &Renderer();
    options.fonts = &Fonts();
    options.audio = &Audio();
    if (engine::DesktopShell* shell = Shell()) {
        options.window = &Window();
        options.shell = shell;
    }
}

#ifdef ZORBLY_HAS_SDL
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/XdgDesktopShell.h"
#include "platform/sdl/audio/SdlAudioDevice.h"

namespace {

class SdlRig final : public PlatformRig {
public:
    explicit SdlRig(std::unique_ptr<SdlPlatform> platform) : platform_(std::move(platform)) {}
    engine::Window& Window() override { return platform_->Window(); }
    engine::Renderer& Renderer() override { return platform_->Renderer(); }
    engine::FontRasterizer& Fonts() override { return platform_->Fonts(); }
    engine::AudioDevice& Audio() override { return audio_; }
    engine::DesktopShell* Shell() override { return platform_->Window().IsOffscreen() ? nullptr : &shell_; }
    void StartWarmUp() override { platform_->Renderer().StartWarmUp(); }

private:
    std::unique_ptr<SdlPlatform> platform_;
    SdlAudioDevice audio_;
    XdgDesktopShell shell_;
};

}  // namespace

std::unique_ptr<PlatformRig> PlatformRig::Create(const CommandLine& line, std::string& error,
                                                 const engine::WindowOptions* asked) {
    // Software drawing pays heavily when the heap is trimmed back after every
    // frame's buffers are freed; keep freed memory for reuse instead. Blocks
    // of megabytes (a captured board is 4.5 MB) come from the heap too, so a
    // capture reuses freed pages instead of faulting in fresh ones.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    engine::WindowOptions window;
    window.width = line.windowWidth;
    window.height = line.windowHeight;
    window.fullscreen = line.fullscreen;
    if (asked) window = *asked;
    const bool offscreen = line.backend == CommandLine::Backend::Offscreen;
    auto platform = SdlPlatform::Create(offscreen ? "offscreen" : "sdl", window, error);
    if (!platform) return nullptr;
    return std::make_unique<SdlRig>(std::move(platform));
}

#else

std::unique_ptr<PlatformRig> PlatformRig::Create(const CommandLine&, std::string& error, const engine::WindowOptions*) {
    error = "this build has no window support";
    return nullptr;
}

#endif
