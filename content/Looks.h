#pragma once
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Model.h"

namespace engine {
class Renderer;
}

// The models of every template and scene piece, composed from procedural
// primitives. Built once per renderer; without one (tests that draw nothing)
// every look is an empty model.
//
// Pieces that stand on the board are built standing towards the camera (-Z,
// the board lies in the X-Y plane at Z = 5.78 and is seen along +Z), except
// the fruit, which is built upright along +Y because the spawner turns every
// fruit -90 degrees about X as it places it.
class Looks {
public:
    // The colour around the board of an area ("Village", "Egypt"): the
    // frame is cleared with it rather than drawing a backdrop, which would
    // cost a whole extra layer of pixels.
    static glm::vec4 Surroundings(const std::string& area);
    static void Build(engine::Renderer& renderer);
    static void Clear();
    // The model of a look by name, or an empty model for an unknown name.
    static const engine::Model& Get(const std::string& name);

private:
    static std::unordered_map<std::string, engine::Model>& Library();
};
