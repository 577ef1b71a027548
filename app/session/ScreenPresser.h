#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "ui/framework/ScreenId.h"

namespace engine {
class CanvasInput;
class Pressable;
}  // namespace engine

// Finds the game's screens and their buttons by name, and taps them through
// the canvas's pointer path as a player's finger would, so that input
// blocking and covering count as they do for the player.
class ScreenPresser {
public:
    explicit ScreenPresser(engine::CanvasInput& input) : input_(input) {}

    // The button or toggle of a screen, shown now, that is bound to the
    // screen's operation `name` with `argument` (any argument when it is
    // empty), or held in the screen's field `name`; null with the reason in
    // `error`.
    engine::Pressable* Find(UIFramework::ScreenId screen, const std::string& name, const std::string& argument,
                            std::string& error) const;
    // Taps the middle of `target`: down, then up. False, with the reason,
    // when the tap would not reach it (input blocked, covered, switched off).
    bool Tap(engine::Pressable& target, std::string& error);
    // Taps a point of the reference canvas (1080 x 1920, 1920 x 1080 in
    // landscape), from its top-left.
    void TapAt(glm::vec2 reference);
    // What a tap at the target's middle would reach; null when it reaches it.
    std::optional<std::string> WhyNotReached(engine::Pressable& target) const;

private:
    engine::CanvasInput& input_;
};
