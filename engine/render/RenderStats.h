#pragma once

namespace engine {

// Figures of one drawn frame.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int shadows = 0;
    int sprites = 0;
    int canvasQuads = 0;
};

}  // namespace engine
