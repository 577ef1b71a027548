#pragma once
// A running game drawn offscreen (at the phone's 1080 x 1920 unless told
// otherwise), shared by the window benchmarks and the memory probe.
#include <memory>

#include <glm/vec2.hpp>

#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/session/PlatformRig.h"

inline constexpr glm::ivec2 kPhoneSize{1080, 1920};

// The offscreen platform at a size, silent.
std::unique_ptr<PlatformRig> MakeBenchRig(glm::ivec2 size = kPhoneSize);

// A game at VeryHard in the Village with a coiled snake of `length` nodes
// that touches nothing, connected to the platform and drawn a few times.
struct DrawnGame {
    std::unique_ptr<PlatformRig> rig;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;
    std::unique_ptr<InputMapper> input;

    explicit DrawnGame(std::size_t length, glm::ivec2 size = kPhoneSize);
    // One frame: simulate, draw, swap.
    void Frame();
};
