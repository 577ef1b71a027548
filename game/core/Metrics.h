#pragma once

// Sizes on the board, in world units.
class Metrics {
public:
    // Z of the plane on which the snake, fruit and bombs sit.
    static constexpr float DEFAULT_HEIGHT = 5.78f;
    // One snake node; also the grid step of the board and one step of the snake.
    static constexpr float NODE_LEN = 0.3f;
    static constexpr float FOOD_LEN = 0.3f;
    static constexpr float BOMB_LEN = 0.3f;
    static constexpr float BIG_BOMB_LEN = 0.6f;
};
