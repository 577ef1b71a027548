#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "platform/gles/GlSurface.h"

// The page's canvas as the game's window: a WebGL 2 context drawn at the
// canvas's CSS size times the device pixel ratio (re-read on every resize),
// and the page's keys, mouse, touches, focus and visibility as platform
// events. Window coordinates are CSS pixels. Handled input never reaches
// the page (no scrolling, zooming, selecting or context menu over the
// game). The page's own loop drives frames, so nothing here ever waits: a
// frame is shown when the browser's animation frame callback returns.
class WebCanvas final : public engine::Window, public GlSurface {
public:
    // Null, with the reason in `error`, when the browser gives no WebGL 2.
    static std::unique_ptr<WebCanvas> Create(const std::string& selector, std::string& error);
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Called on every event as it comes (the loop wakes from rest), and on
    // the player's first touch, click or key, while the browser still counts
    // it as the player's gesture (sound may start then).
    void SetOnEvent(std::function<void()> onEvent) { onEvent_ = std::move(onEvent); }
    void SetOnFirstGesture(std::function<void()> onGesture) { onGesture_ = std::move(onGesture); }
    // The browser's back (a history step), as the back key.
    void PushBack();

    void PollEvents(std::vector<engine::PlatformEvent>& out) override;
    void Swap() override { ++swaps_; }
    void WaitForFrame() override {}
    void WaitForEvent(double) override {}
    bool IsVisible() const override;
    glm::ivec2 WindowSize() const override { return cssSize_; }
    glm::ivec2 DrawableSize() const override { return drawableSize_; }
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    engine::WindowGeometry WindowedGeometry() const override { return {cssSize_, std::nullopt}; }
    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(std::string_view text) override;
    bool OpenUrl(std::string_view url) override;
    void Rumble(float strength, int milliseconds) override;
    std::uint64_t SwapCount() const override { return swaps_; }
    bool KeepsContents() const override { return true; }

private:
    explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}
    bool Init(std::string& error);
    void Resize();
    void Push(const engine::PlatformEvent& event);
    void Gesture();
    // The pointer id of a touch, given out from 1 on first sight; -1 when
    // every id is taken.
    int PointerOf(long identifier, bool take);

    static int OnKey(int type, const struct EmscriptenKeyboardEvent* event, void* self);
    static int OnMouse(int type, const struct EmscriptenMouseEvent* event, void* self);
    static int OnTouch(int type, const struct EmscriptenTouchEvent* event, void* self);
    static int OnFocus(int type, const struct EmscriptenFocusEvent* event, void* self);
    static int OnVisibility(int type, const struct EmscriptenVisibilityChangeEvent* event, void* self);
    static int OnResize(int type, const struct EmscriptenUiEvent* event, void* self);
    static int OnContextLost(int type, const void* reserved, void* self);

    std::string selector_;
    int context_ = 0;
    glm::ivec2 cssSize_{0};
    glm::ivec2 drawableSize_{0};
    std::vector<engine::PlatformEvent> pending_;
    std::function<void()> onEvent_;
    std::function<void()> onGesture_;
    bool gestured_ = false;
    bool mouseDown_ = false;
    std::array<long, 10> touches_{};  // the touch identifier of each pointer id from 1; -1 free
    std::string clipboard_;
    std::uint64_t swaps_ = 0;
};
