#pragma once
#include <bitset>

#include "engine/platform/PlatformEvents.h"

namespace engine {

// The keys that went down since the last frame ended, for behaviours that
// watch a key every frame. The platform's event pump (or a tool) reports
// presses; the engine forgets them at the end of each frame.
class KeyPresses {
public:
    void Press(Key key) { down_.set(static_cast<std::size_t>(key)); }
    bool WentDown(Key key) const { return down_.test(static_cast<std::size_t>(key)); }
    void Clear() { down_.reset(); }

private:
    std::bitset<kKeyNames.size()> down_;
};

}  // namespace engine
