#pragma once
#include <vector>

#include <glm/vec3.hpp>

// Where a recorded game's snake was, frame by frame: the scaled game time
// since the game commenced and every node's place, head first. The ghost of
// a race follows it.
struct GhostTrack {
    struct Sample {
        double time = 0.0;
        std::vector<glm::vec3> nodes;
    };
    // In order of time.
    std::vector<Sample> samples;

    // The sample in force at `time`: the last at or before it; null before
    // the first and after the game's end (the last sample's time).
    const Sample* At(double time) const;
};
