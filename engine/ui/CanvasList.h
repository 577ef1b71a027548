#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class Scene;

// Finds the canvases that draw (active, enabled, not below another canvas),
// in drawing order: ascending sort order, equal orders as the scenes hold
// them. Each scene's canvases are listed once per change of its contents
// (Scene::ContentsStamp), so that a frame asks only them, not every object.
class CanvasList {
public:
    // Fills `out`, reusing its storage.
    void Active(const Engine& engine, std::vector<Canvas*>& out);

private:
    struct Listed {
        const Scene* scene;
        std::uint64_t stamp;
        std::vector<Canvas*> canvases;  // each object's first canvas, active or not
    };
    const std::vector<Canvas*>& CanvasesOf(const Scene& scene);

    std::vector<Listed> scenes_;
};

}  // namespace engine
