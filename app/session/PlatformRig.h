#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
struct WindowOptions;
class AudioDevice;
class DesktopShell;
class FontRasterizer;
class Renderer;
class Window;
}  // namespace engine

struct SessionOptions;

// The real platform for a windowed or offscreen run: the window with its
// renderer and fonts, and the sound device. Null when this build or this
// machine has no window support, with the reason in `error`.
class PlatformRig {
public:
    // The window takes its size and fullscreen from `window` when given,
    // else from the command line.
    static std::unique_ptr<PlatformRig> Create(const CommandLine& line, std::string& error,
                                               const engine::WindowOptions* window = nullptr);
    virtual ~PlatformRig() = default;
    virtual engine::Window& Window() = 0;
    virtual engine::Renderer& Renderer() = 0;
    virtual engine::FontRasterizer& Fonts() = 0;
    virtual engine::AudioDevice& Audio() = 0;
    // The desktop around a real window; null offscreen, where the services
    // record what they would open instead.
    virtual engine::DesktopShell* Shell() = 0;
    // Has the renderer draw ahead, unseen, what its passes need, one piece
    // before each of the next frames (see GlesRenderer::StartWarmUp); a
    // renderer that compiles nothing as it draws has nothing to do.
    virtual void StartWarmUp() {}
    // Points a session's drawing, fonts, sound and services at this platform.
    void Equip(SessionOptions& options);
};
