#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PlatformEvents.h"

namespace engine {

struct WindowOptions {
    int width = 540;  // window coordinates
    int height = 960;
    std::string title = "Zorbly";
    bool fullscreen = false;
    bool vsync = true;
    // Frames per second the window holds to when vsync is off or refused;
    // 0 lets frames run as fast as they can.
    int frameCap = 60;
};

// The game's window, or a stand-in for one. Pointer positions are in window
// coordinates; drawing happens in drawable pixels, which are more on a HiDPI
// screen (Viewport::FromWindow maps one to the other).
class Window {
public:
    virtual ~Window() = default;

    // Called at the start of every frame: appends what happened since the
    // last call, oldest first.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Called once a frame has been drawn: shows it, waiting for vsync or the
    // frame cap.
    virtual void Swap() = 0;
    // Called after a frame that drew nothing new while frames are still
    // needed: waits as long as a shown frame would have.
    virtual void WaitForFrame() = 0;
    // Called when the game rests: returns once an event is waiting (it is
    // left for PollEvents) or after `seconds` (infinity: only an event).
    virtual void WaitForEvent(double seconds) = 0;
    // Called to decide whether to draw: false while the window is hidden or
    // minimised.
    virtual bool IsVisible() const = 0;
    // Called when pointer positions are mapped to the viewport.
    virtual glm::ivec2 WindowSize() const = 0;
    // Called when the frame's viewport is laid out.
    virtual glm::ivec2 DrawableSize() const = 0;
    // Called when the player asks for fullscreen or a window (F11, Alt+Enter).
    virtual void SetFullscreen(bool fullscreen) = 0;
    // Called to decide which way a fullscreen toggle goes.
    virtual bool IsFullscreen() const = 0;
    // Called when the game pastes; empty when there is nothing to paste.
    virtual std::string ClipboardText() = 0;
    // Called when the game copies text for the player.
    virtual void SetClipboardText(std::string_view text) = 0;
    // Called for web, mail and store links; false (with the reason logged)
    // when nothing could open it.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Called for vibration: rumbles every connected game controller that can
    // (strength 0..1); does nothing without one.
    virtual void Rumble(float strength, int milliseconds) = 0;

    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
};

}  // namespace engine
