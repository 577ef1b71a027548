#pragma once
#include <cstdint>

namespace engine {

// Handles a renderer hands out. It never hands out 0: a mesh id of 0 draws
// nothing, and a texture id of 0 means "no texture" (a plain colour).
using MeshId = std::uint32_t;
using TextureId = std::uint32_t;

inline constexpr MeshId kNoMesh = 0;
inline constexpr TextureId kNoTexture = 0;

}  // namespace engine
