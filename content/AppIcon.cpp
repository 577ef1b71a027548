/*
 * Paints the icon pixel by pixel from distance functions, which are negative inside a shape, zero
 * on its outline and positive outside. For each pixel centre the shapes are laid down from back to
 * front: tile, body and head, eyes, fruit, leaf. The tile comes first because it alone sets the
 * alpha; the later shapes change just the colour. Sizes are fractions of the icon's side, so one
 * layout serves every resolution.
 */
#include "content/AppIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace {

// Shapes are laid out on a unit square, y running down.
using glm::vec2;
using glm::vec3;

vec3 Rgb(int r, int g, int b) { return vec3(r, g, b) / 255.0f; }

// The snake's and the fruit's own colours, as the board shows them.
const vec3 kHead = Rgb(64, 168, 72);
// The body is lighter than the head, so the two stay distinct where they overlap.
const vec3 kBody = Rgb(86, 190, 80);
const vec3 kEdge = Rgb(28, 92, 40);
const vec3 kFruit = Rgb(226, 52, 48);
const vec3 kFruitShine = Rgb(255, 160, 150);
const vec3 kLeaf = Rgb(96, 200, 72);
const vec3 kTileTop = Rgb(44, 84, 104);
const vec3 kTileBottom = Rgb(24, 48, 64);
const vec3 kWhite = Rgb(250, 250, 246);
const vec3 kPupil = Rgb(20, 24, 28);

// The body's path from the tail to the head.
constexpr std::array<vec2, 5> kPath = {vec2(0.22f, 0.80f), vec2(0.22f, 0.60f), vec2(0.50f, 0.60f),
                                      vec2(0.50f, 0.38f), vec2(0.60f, 0.38f)};
// Taken from the path, so moving its last point moves the head and the eyes along with the body.
constexpr vec2 kHeadCentre = kPath.back();
constexpr float kHeadRadius = 0.115f;
constexpr vec2 kFruitCentre(0.835f, 0.38f);
constexpr float kFruitRadius = 0.085f;
// The rim is drawn inwards from the outline, so it does not make the snake any larger.
constexpr float kEdgeWidth = 0.018f;

float Circle(vec2 p, vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundedSquare(vec2 p, float margin, float corner) {
    const vec2 q = glm::abs(p - vec2(0.5f)) - vec2(0.5f - margin - corner);
    // The first term measures outside the inner box, the second inside it. At the centre, with
    // margin 0.04 and corner 0.16, q is -0.3, so the result is -0.46: the distance to the tile's
    // edge.
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// Distance to the body, which thickens from the tail towards the head.
float Body(vec2 p) {
    float total = 0.0f;
    for (std::size_t i = 1; i < kPath.size(); ++i) total += glm::length(kPath[i] - kPath[i - 1]);
    float best = 1e9f;
    float along = 0.0f;
    for (std::size_t i = 1; i < kPath.size(); ++i) {
        const vec2 a = kPath[i - 1];
        const vec2 ab = kPath[i] - a;
        const float length = glm::length(ab);
        // Clamping keeps the nearest point on the segment, which gives round ends and joints.
        // Neighbouring path points must differ, or the division is by zero.
        const float t = std::clamp(glm::dot(p - a, ab) / (length * length), 0.0f, 1.0f);
        // The path is 0.8 long, so the radius runs from 0.045 at the tail through 0.065 at 0.4 to
        // 0.085 at the head.
        const float radius = 0.045f + 0.04f * ((along + t * length) / total);
        best = std::min(best, glm::length(p - (a + t * ab)) - radius);
        along += length;
    }
    return best;
}

float Leaf(vec2 p) {
    // An ellipse leaning right above the fruit.
    const vec2 centre = kFruitCentre + vec2(0.035f, -0.095f);
    const float angle = -0.6f;
    const vec2 d = p - centre;
    // The point is turned instead of the ellipse, so the axes can stay aligned with x and y.
    const vec2 r(d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle));
    const vec2 axes(0.045f, 0.022f);
    // Zero on the outline but only an approximation elsewhere; scaling by the shorter axis keeps
    // it from overstating the distance.
    return (glm::length(r / axes) - 1.0f) * std::min(axes.x, axes.y);
}

// Paints one pixel: each layer covers what lies under it by how much of the
// pixel its shape covers.
class Pixel {
public:
    explicit Pixel(float pixelSize) : pixelSize_(pixelSize) {}
    void Layer(float distance, vec3 colour) {
        // Half a pixel inside the outline gives full cover, on the outline half, and half a pixel
        // outside none.
        const float cover = std::clamp(0.5f - distance / pixelSize_, 0.0f, 1.0f);
        colour_ = glm::mix(colour_, colour, cover);
        alpha_ = std::max(alpha_, cover);
    }
    // Layers only where the tile already is, so nothing spills past its edge.
    void Inside(float distance, vec3 colour) {
        const float keep = alpha_;
        Layer(distance, colour);
        alpha_ = keep;
    }
    glm::u8vec4 Bytes() const {
        // The added half makes the casts below round to the nearest value instead of down.
        const vec3 c = glm::clamp(colour_, 0.0f, 1.0f) * 255.0f + 0.5f;
        return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b),
                static_cast<std::uint8_t>(alpha_ * 255.0f + 0.5f)};
    }

private:
    float pixelSize_;
    vec3 colour_{0.0f};
    float alpha_ = 0.0f;
};

}  // namespace

engine::Image AppIcon::Paint(int size) {
    engine::Image image(size, size, engine::PixelFormat::Rgba8);
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const vec2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
            Pixel out(pixel);
            out.Layer(RoundedSquare(p, 0.04f, 0.16f), glm::mix(kTileTop, kTileBottom, p.y));
            // The nearer of the two distances joins body and head into one shape, so the dark edge
            // runs round both without a line between them.
            const float body = std::min(Body(p), Circle(p, kHeadCentre, kHeadRadius));
            out.Inside(body, kEdge);
            // Adding to a distance shrinks the shape, here by 0.018, which leaves the edge colour
            // showing as a rim.
            out.Inside(Body(p) + kEdgeWidth, kBody);
            out.Inside(Circle(p, kHeadCentre, kHeadRadius - kEdgeWidth), kHead);
            for (float side : {-1.0f, 1.0f}) {
                const vec2 eye = kHeadCentre + vec2(0.035f, side * 0.05f);
                out.Inside(Circle(p, eye, 0.036f), kWhite);
                // The pupil is shifted towards the fruit yet stays within the white: 0.014 + 0.018
                // is less than 0.036.
                out.Inside(Circle(p, eye + vec2(0.014f, 0.0f), 0.018f), kPupil);
            }
            out.Inside(Circle(p, kFruitCentre, kFruitRadius), kFruit);
            out.Inside(Circle(p, kFruitCentre + vec2(-0.03f, -0.03f), 0.022f), kFruitShine);
            out.Inside(Leaf(p), kLeaf);
            image.Set(x, y, out.Bytes());
        }
    }
    return image;
}
