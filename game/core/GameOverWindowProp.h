#pragma once
#include <cstdint>
#include <memory>

#include "ui/framework/WindowProperties.h"

class CapturedTexture;

// What the game over window shows of the game just finished: the capture of
// the board, the score, the best score after this game and the length.
class GameOverWindowProp : public UIFramework::WindowProperties {
public:
    GameOverWindowProp(std::shared_ptr<CapturedTexture> texture, std::int32_t _score, std::int32_t _bestScore,
                       std::int32_t _length)
        : screenShotTexture(std::move(texture)), score(_score), bestScore(_bestScore), length(_length) {}

    std::shared_ptr<CapturedTexture> screenShotTexture;
    std::int32_t score;
    std::int32_t bestScore;
    std::int32_t length;
};
