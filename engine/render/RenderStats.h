#pragma once
#include <cstdint>

namespace engine {

// Figures of one drawn frame.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int shadows = 0;
    int sprites = 0;
    int canvasQuads = 0;
    // Window pixels drawn again: the whole viewport, or the damaged tiles of
    // a partial redraw (0 where nothing is drawn for real).
    std::int64_t redrawnPixels = 0;
};

}  // namespace engine
