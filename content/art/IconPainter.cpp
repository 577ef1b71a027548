/*
 * Paints smooth-edged flat shapes into an RGBA image. Each shape method works out bounds and a
 * signed distance and hands both to Fill, which blends the colour over what is already there, so
 * later shapes cover earlier ones. Coordinates are in units of the picture's width: on a 200 x 100
 * image, x runs from 0 to 1 and y from 0 to 0.5.
 */
#include "content/art/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace {

constexpr float kPi = 3.14159265f;

// Clamping t to 0..1 makes points beyond an end measure to that end. The 1e-12 avoids 0/0 when a
// equals b, which then acts as a single point.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

IconPainter::IconPainter(int width, int height)
    : image_(width, height, engine::PixelFormat::Rgba8), scale_(static_cast<float>(width)) {}

// Blends `colour` over every pixel by the coverage a signed distance (in
// units, negative inside) gives it, testing only pixels in the bounds.
template <class Distance>
void IconPainter::Fill(glm::vec2 min, glm::vec2 max, glm::vec4 colour, Distance distance) {
    // Two pixels of margin, so that edge pixels just outside the shape still get their partial
    // coverage.
    const float margin = 2.0f / scale_;
    const int x0 = std::max(0, static_cast<int>(std::floor((min.x - margin) * scale_)));
    const int x1 = std::min(image_.Width() - 1, static_cast<int>(std::ceil((max.x + margin) * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::floor((min.y - margin) * scale_)));
    const int y1 = std::min(image_.Height() - 1, static_cast<int>(std::ceil((max.y + margin) * scale_)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_);
            // The distance in pixels becomes coverage: an edge through the pixel centre gives 0.5,
            // half a pixel inside gives 1, half a pixel outside gives 0.
            const float coverage = std::clamp(0.5f - distance(p) * scale_, 0.0f, 1.0f) * colour.a;
            if (coverage <= 0.0f) continue;
            const glm::u8vec4 old = image_.At(x, y);
            const float oldA = old.a / 255.0f;
            // The stored colour is not multiplied by alpha, hence the division by outA. Half
            // coverage over a clear pixel gives alpha 0.5 with the full colour, so edges do not
            // darken.
            const float outA = coverage + oldA * (1.0f - coverage);
            glm::vec4 out(0.0f);
            for (int c = 0; c < 3; ++c)
                out[c] = (colour[c] * coverage + (old[c] / 255.0f) * oldA * (1.0f - coverage)) / std::max(outA, 1e-6f);
            out.a = outA;
            image_.Set(x, y, glm::u8vec4(glm::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f));
        }
    }
}

void IconPainter::Circle(glm::vec2 centre, float radius, glm::vec4 colour) {
    Fill(centre - radius, centre + radius, colour, [=](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

// The radius runs to the middle of the band: radius 0.3 with thickness 0.1 paints from 0.25 to
// 0.35.
void IconPainter::Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour) {
    const float outer = radius + thickness * 0.5f;
    Fill(centre - outer, centre + outer, colour,
         [=](glm::vec2 p) { return std::fabs(glm::length(p - centre) - radius) - thickness * 0.5f; });
}

// Angles are in radians, counter-clockwise from `from` to `to`, which must not be the smaller.
// Wrapping lets an arc cross pi: from 3 to 4, a point at -2.78 becomes about 0.5, within the span
// of 1. Outside the span, the nearer end gives a round cap.
void IconPainter::Arc(glm::vec2 centre, float radius, float thickness, float from, float to, glm::vec4 colour) {
    const float outer = radius + thickness * 0.5f;
    const float span = to - from;
    Fill(centre - outer, centre + outer, colour, [=](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        // Picture Y grows downwards; angles are as seen.
        float angle = std::atan2(-d.y, d.x) - from;
        angle -= std::floor(angle / (2.0f * kPi)) * 2.0f * kPi;
        if (angle <= span) return std::fabs(glm::length(d) - radius) - thickness * 0.5f;
        const glm::vec2 a = centre + radius * glm::vec2(std::cos(from), -std::sin(from));
        const glm::vec2 b = centre + radius * glm::vec2(std::cos(to), -std::sin(to));
        return std::min(glm::length(p - a), glm::length(p - b)) - thickness * 0.5f;
    });
}

void IconPainter::Box(glm::vec2 min, glm::vec2 max, float cornerRadius, glm::vec4 colour) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    Fill(min, max, colour, [=](glm::vec2 p) {
        // Measures to a box shrunk by the corner radius, then grows it back. For a 1 x 1 box with
        // radius 0.1, the centre gives -0.4 - 0.1 = -0.5 and the middle of a side gives 0.
        const glm::vec2 q = glm::abs(p - centre) - half + cornerRadius;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    });
}

void IconPainter::Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour) {
    const float r = thickness * 0.5f;
    Fill(glm::min(a, b) - r, glm::max(a, b) + r, colour, [=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; });
}

void IconPainter::Polygon(std::initializer_list<glm::vec2> corners, glm::vec4 colour) {
    const std::vector<glm::vec2> v(corners);
    glm::vec2 min(1e9f), max(-1e9f);
    for (glm::vec2 c : v) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    Fill(min, max, colour, [&v](glm::vec2 p) {
        float edge = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            edge = std::min(edge, SegmentDistance(p, v[j], v[i]));
            // Each edge crossed to the right of the point flips `inside`. Level edges fail the
            // first test, so the division never meets a zero height.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -edge : edge;
    });
}

void IconPainter::Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 colour) {
    Fill(centre - radii, centre + radii, colour, [=](glm::vec2 p) {
        // Both radii must be above zero. With radii 0.4 and 0.2 the soft edge is twice as wide at
        // the long ends.
        const glm::vec2 q = (p - centre) / radii;
        // Scaled distance: close enough at the edge for anti-aliasing.
        return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
    });
}
