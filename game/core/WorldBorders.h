#pragma once

// The playground's bounds in world units. It is not centred on the origin in
// Y: it reaches 4.8 upwards and 3.0 downwards.
class WorldBorders {
public:
    static constexpr float LEFT_POINT = -2.4f;
    static constexpr float RIGHT_POINT = 2.4f;
    static constexpr float TOP_POINT = 4.8f;
    static constexpr float BOTTOM_POINT = -3.0f;
    static constexpr float PLAYGROUND_WIDTH = RIGHT_POINT - LEFT_POINT;
    static constexpr float PLAYGROUND_HEIGHT = TOP_POINT - BOTTOM_POINT;
};
