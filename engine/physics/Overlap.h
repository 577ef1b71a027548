#pragma once
#include "engine/physics/Shape.h"

namespace engine::physics {

// How deep two shapes must reach into each other, in world units, before they
// count as overlapping. Shapes that only touch (zero distance) or meet within
// this tolerance do not overlap, so pieces laid side by side on the 0.3 grid,
// whose positions carry float rounding of about 1e-6, never touch each other,
// while any real penetration of the game's 0.3-sized pieces is far deeper.
inline constexpr float kContactTolerance = 1e-4f;

// Exact overlap tests with the tolerance above. Box rotations must be unit
// quaternions. Each test is symmetric; deep containment counts as overlap.
bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Sphere& sphere, const Box& box);
bool Overlaps(const Box& a, const Box& b);
inline bool Overlaps(const Box& box, const Sphere& sphere) { return Overlaps(sphere, box); }
bool Overlaps(const Shape& a, const Shape& b);

}  // namespace engine::physics
