#pragma once
// A running game drawn offscreen at the phone's 1080 x 1920, shared by the
// window benchmarks and the memory probe.
#include <memory>

#include "app/GameSession.h"
#include "app/GameView.h"
#include "app/InputMapper.h"
#include "app/PlatformRig.h"

// The offscreen platform at 1080 x 1920, silent.
std::unique_ptr<PlatformRig> MakeBenchRig();

// A game at VeryHard in the Village with a coiled snake of `length` nodes
// that touches nothing, connected to the platform and drawn a few times.
struct DrawnGame {
    std::unique_ptr<PlatformRig> rig = MakeBenchRig();
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;
    std::unique_ptr<InputMapper> input;

    explicit DrawnGame(std::size_t length);
    // One frame: simulate, draw, swap.
    void Frame();
};
