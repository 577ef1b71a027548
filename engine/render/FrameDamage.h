#pragma once
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/DamageGrid.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Viewport.h"

namespace engine {

// Finds what must be drawn again when one frame follows another in the same
// window: the places, in both frames, of every item that differs, and of the
// quads whose texture pixels changed. Items are compared in list order; a
// list that grew or shrank is compared from both ends, and what lies between
// counts as changed.
class FrameDamage {
public:
    // A mesh's extent in its own space, needed to place its instances.
    void SetMeshBox(MeshId mesh, glm::vec3 min, glm::vec3 max);

    // Marks on grid (reset to the window's size) what differs between the
    // frame the window shows and the next, both drawn at `viewport`. False
    // when the whole picture must be drawn: the camera, light or colours
    // changed, or a changed item reaches behind the eye or has no known extent.
    bool Mark(const RenderFrame& shown, const RenderFrame& next, std::span<const TextureId> changedTextures,
              const Viewport& viewport, DamageGrid& grid) const;

    // The items of `frame` that touch the grid's damage, into `kept`
    // (reusing its storage): what a redraw of the damaged tiles draws.
    void KeepTouching(const RenderFrame& frame, const Viewport& viewport, const DamageGrid& grid,
                      RenderFrame& kept) const;

    // Where an item is drawn, in window pixels with a margin for rounding;
    // nullopt when it reaches behind the eye or its mesh has no known extent.
    class Placer;

private:
    struct Box {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        bool known = false;
    };
    std::vector<Box> boxes_;
};

}  // namespace engine
