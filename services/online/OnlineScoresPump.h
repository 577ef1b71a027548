#pragma once
#include "engine/core/Behaviour.h"

// Brings the online leaderboards' answers to the main thread once a frame,
// when the installed game services are the online ones. Lives on an object
// of the main scene.
class OnlineScoresPump final : public engine::Behaviour {
public:
    void OnFrame() override;
};
