#pragma once
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderIds.h"

// The pieces of a representative frame that GlesRenderer draws ahead of
// time, one before each of the next frames, so that software GL compiles
// the shader variants of every pass now rather than on the frame that first
// needs them. Such a driver keeps a variant per pass and per kind of texture
// (power-of-two sides or not, with alpha or not, mipmapped or not), so each
// piece draws one pass with one texture: lit and unlit meshes, opaque and
// blended, the blob shadows, and a world sprite and a canvas quad for each
// texture given.
class GlWarmUp {
public:
    // The pieces in the order they are drawn; `mesh` is any mesh.
    static std::vector<engine::RenderFrame> Pieces(engine::MeshId mesh, const std::vector<engine::TextureId>& textures);
    // Tiny images of every kind of texture, to be registered for Pieces.
    static std::vector<engine::Image> ProbeImages();
};
