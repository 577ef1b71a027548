#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/platform/Window.h"

// A window that is not there: tests and the scenario runner push the events
// it reports, and it keeps every request the game makes of the platform.
class HeadlessWindow final : public engine::Window {
public:
    struct RumbleRequest {
        float strength;
        int milliseconds;
    };

    explicit HeadlessWindow(glm::ivec2 size = {540, 960}) : size_(size) {}
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    void PollEvents(std::vector<engine::PlatformEvent>& out) override;
    void Swap() override { ++swaps_; }
    void WaitForFrame() override { ++frameWaits_; }
    // Records the wait and returns at once; a test pushes the event that
    // would have ended it.
    void WaitForEvent(double seconds) override { eventWaits_.push_back(seconds); }
    bool IsVisible() const override { return visible_; }
    glm::ivec2 WindowSize() const override { return size_; }
    // The same as the window size: a headless window has no HiDPI scale.
    glm::ivec2 DrawableSize() const override { return size_; }
    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool IsFullscreen() const override { return fullscreen_; }
    engine::WindowGeometry WindowedGeometry() const override { return {size_, std::nullopt}; }
    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(std::string_view text) override { clipboard_ = text; }
    // Records the link and reports success.
    bool OpenUrl(std::string_view url) override;
    void Rumble(float strength, int milliseconds) override { rumbles_.push_back({strength, milliseconds}); }

    // Queues an event for the next PollEvents.
    void Push(const engine::PlatformEvent& event) { queued_.push_back(event); }
    // Changes the size and queues the Resize event a real window would send.
    void Resize(glm::ivec2 size);

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // Stands in for a desktop with nothing to open links: OpenUrl still
    // records each link and then fails.
    void SetOpensUrls(bool opens) { opensUrls_ = opens; }
    const std::vector<RumbleRequest>& Rumbles() const { return rumbles_; }
    int Swaps() const { return swaps_; }
    int FrameWaits() const { return frameWaits_; }
    // The longest wait of each WaitForEvent, in order.
    const std::vector<double>& EventWaits() const { return eventWaits_; }
    // Hides (minimises) or shows the window; showing queues the Exposed
    // event a real window would send.
    void SetVisible(bool visible);

private:
    glm::ivec2 size_;
    bool fullscreen_ = false;
    std::string clipboard_;
    std::deque<engine::PlatformEvent> queued_;
    std::vector<std::string> openedUrls_;
    bool opensUrls_ = true;
    std::vector<RumbleRequest> rumbles_;
    int swaps_ = 0;
    int frameWaits_ = 0;
    std::vector<double> eventWaits_;
    bool visible_ = true;
};
