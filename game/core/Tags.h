#pragma once

// Tag strings of the game's scene objects, and the preference key of the
// plays counter.
class Tags {
public:
    static constexpr const char* player = "Player";
    static constexpr const char* node = "Node";
    static constexpr const char* snakeHead = "SnakeHead";
    static constexpr const char* food = "Food";
    static constexpr const char* wall = "Wall";
    static constexpr const char* obstacle = "Obstacle";
    static constexpr const char* fruit = "Fruit";
    static constexpr const char* bomb = "Bomb";
    static constexpr const char* pickupsParent = "PickupsParent";
    static constexpr const char* obstaclesParent = "ObstaclesParent";
    static constexpr const char* PoolManager = "PoolManager";
    static constexpr const char* PLAYS_COUNT_PREF = "PLAYS_COUNT";
};
