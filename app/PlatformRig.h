#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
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
    static std::unique_ptr<PlatformRig> Create(const CommandLine& line, std::string& error);
    virtual ~PlatformRig() = default;
    virtual engine::Window& Window() = 0;
    virtual engine::Renderer& Renderer() = 0;
    virtual engine::FontRasterizer& Fonts() = 0;
    virtual engine::AudioDevice& Audio() = 0;
    // The desktop around a real window; null offscreen, where the services
    // record what they would open instead.
    virtual engine::DesktopShell* Shell() = 0;
    // Points a session's drawing, fonts, sound and services at this platform.
    void Equip(SessionOptions& options);
};
