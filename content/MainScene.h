#pragma once
#include <string>

namespace engine {
class Scene;
}

// Where the main scene finds its data files.
struct ContentPaths {
    std::string levelData;  // the level layouts (JSON)
    std::string soundsDir;  // the music and effect WAV files
};

// The main scene (number 0), loaded at start-up and kept for the whole run:
// the game manager, the score keeper, the sound manager with its two audio
// sources and every clip, the level builder with the level data, and the
// managers of the phone's services.
void BuildMainScene(engine::Scene& scene, const ContentPaths& paths);
