#pragma once
#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"

namespace engine::Primitives {

// Procedural meshes centred on the origin (but the hemisphere), to compose
// looks from. Shapes
// with an axis (cylinder, cone, pyramid, capsule) stand along +Y, and the
// plane lies in X-Z facing +Y; a model's matrix turns them as it needs.
// Every shape but the plane is closed, with outward normals and texture
// coordinates. Segment counts below the minimum are raised to it.

// A box of the given full size along X, Y and Z, with flat faces.
MeshData Box(glm::vec3 size);

// A sphere; segments around the axis (at least 3), rings from pole to pole
// (at least 2).
MeshData Sphere(float radius, int segments = 24, int rings = 16);

// Half a sphere on a flat base: unlike the other shapes its origin is the
// centre of the base, and the dome rises along +Y. Turned to face the
// camera, it looks like a whole sphere for half the triangles, which
// software GL pays for one by one. rings counts from the top to the rim.
// Without its base (a dome that only ever stands on something, seen from
// above) it is the curved surface alone: the base would always face away
// and be culled, after its corners had been transformed for nothing.
MeshData Hemisphere(float radius, int segments = 24, int rings = 8, bool base = true);

// A cylinder of the given full height, with flat caps.
MeshData Cylinder(float radius, float height, int segments = 24);

// A cone with its base at -height/2 and its tip at +height/2.
MeshData Cone(float radius, float height, int segments = 24);

// A pyramid on a width (X) by depth (Z) base, its tip at +height/2.
MeshData Pyramid(float width, float depth, float height);

// A flat rectangle width (X) by depth (Z), split into a grid of quads.
MeshData Plane(float width, float depth, int segmentsX = 1, int segmentsZ = 1);

// A cylinder with half-sphere ends; height is the full length from tip to
// tip (never less than the diameter). rings counts the rings of each end
// (at least 1).
MeshData Capsule(float radius, float height, int segments = 24, int rings = 6);

}  // namespace engine::Primitives
