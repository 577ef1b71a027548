#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace UIFramework {

// A multicast callback. Invoking it calls every handler in the order they
// were added; handlers added or removed during an invocation take effect
// from the next one (so a handler may remove itself, or destroy the owner
// of the callback). Clear sets it back to none.
template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    // Names one added handler; 0 names none.
    using HandlerId = std::uint64_t;

    Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    HandlerId Add(Handler handler) {
        const HandlerId id = nextId_++;
        entries_.push_back({id, std::move(handler)});
        return id;
    }
    // Removes the handler; an unknown id changes nothing.
    void Remove(HandlerId id) {
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { entries_.clear(); }
    bool HasHandlers() const { return !entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) entry.handler(args...);
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };

    std::vector<Entry> entries_;
    HandlerId nextId_ = 1;
};

}  // namespace UIFramework
