#pragma once
#include <initializer_list>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

// Paints anti-aliased flat shapes into an RGBA picture, one over another, for
// the screens' icons and artwork. Coordinates are fractions of the picture
// (0,0 its top-left, 1,1 its bottom-right) so a drawing does not depend on
// the picture's size; lengths are fractions of its width.
class IconPainter {
public:
    explicit IconPainter(int size) : IconPainter(size, size) {}
    IconPainter(int width, int height);

    void Circle(glm::vec2 centre, float radius, glm::vec4 colour);
    void Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour);
    // A ring with a gap: the arc from `from` to `to` radians (0 to the right,
    // counter-clockwise as seen, so pi/2 is up).
    void Arc(glm::vec2 centre, float radius, float thickness, float from, float to, glm::vec4 colour);
    void Box(glm::vec2 min, glm::vec2 max, float cornerRadius, glm::vec4 colour);
    // A line with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour);
    // A convex polygon, its corners in either winding.
    void Polygon(std::initializer_list<glm::vec2> corners, glm::vec4 colour);
    // An upright ellipse.
    void Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 colour);

    engine::Image Take() { return std::move(image_); }

private:
    template <class Distance>
    void Fill(glm::vec2 min, glm::vec2 max, glm::vec4 colour, Distance distance);

    engine::Image image_;
    float scale_;  // pixels per unit of width
};
