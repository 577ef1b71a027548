/*
 * Hands the events a test queues to the caller of the next poll, and keeps opened links.
 */
#include "platform/headless/HeadlessWindow.h"

void HeadlessWindow::PollEvents(std::vector<engine::PlatformEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

bool HeadlessWindow::OpenUrl(std::string_view url) {
    openedUrls_.emplace_back(url);
    return opensUrls_;
}

void HeadlessWindow::Resize(glm::ivec2 size) {
    size_ = size;
    Push(engine::PlatformEvent::Resized(size));
}

void HeadlessWindow::SetVisible(bool visible) {
    // Only going from hidden to shown queues Exposed; hiding, or showing twice, queues nothing.
    if (visible && !visible_) Push(engine::PlatformEvent::Simple(engine::PlatformEventType::Exposed));
    visible_ = visible;
}
