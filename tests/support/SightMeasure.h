#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

// Measures what a player sees in drawn frames: the relative luminance of
// pixels (sRGB), as full colour vision and the three dichromacies see them,
// and the contrast ratio of two luminances, (lighter + 0.05) / (darker + 0.05).
namespace sight {

struct Vision {
    const char* name;
    // Applied to linear RGB; the identity for full colour vision.
    glm::mat3 simulation;
};

// The dichromacy simulations of Machado, Oliveira and Fernandes (2009) at
// severity 1.0. glm matrices are column-major: each row of the published
// matrix is written here as a column and the whole transposed.
inline const std::array<Vision, 4>& Visions() {
    static const std::array<Vision, 4> visions = {{
        {"FullColour", glm::mat3(1.0f)},
        {"Deuteranopia", glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f,  //
                                                  0.280085f, 0.672501f, 0.047413f,   //
                                                  -0.011820f, 0.042940f, 0.968881f))},
        {"Protanopia", glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f,  //
                                                0.114503f, 0.786281f, 0.099216f,   //
                                                -0.003882f, -0.048116f, 1.051998f))},
        {"Tritanopia", glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f,  //
                                                -0.078411f, 0.930809f, 0.147602f,   //
                                                0.004733f, 0.691367f, 0.303900f))},
    }};
    return visions;
}

inline float Linear(std::uint8_t channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline float Luminance(glm::u8vec4 pixel, const Vision& vision) {
    const glm::vec3 seen =
        glm::clamp(vision.simulation * glm::vec3(Linear(pixel.r), Linear(pixel.g), Linear(pixel.b)), 0.0f, 1.0f);
    return glm::dot(seen, glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

inline float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// Which pixels of a frame belong to something: one flag per pixel, rows top to bottom.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<char> on;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), on(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<std::size_t>(y * width + x)] != 0;
    }
    void Set(int x, int y, bool value) { on[static_cast<std::size_t>(y * width + x)] = value ? 1 : 0; }
    int Count() const { return static_cast<int>(std::count(on.begin(), on.end(), 1)); }
    // Whether any pixel within `reach` pixels (a square) is on.
    bool Near(int x, int y, int reach) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (At(x + dx, y + dy)) return true;
        return false;
    }
};

inline int Difference(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The pixels where two frames of the same size differ by more than `threshold`
// (summed over the channels).
inline Mask Changed(const engine::Image& a, const engine::Image& b, int threshold) {
    Mask mask(a.Width(), a.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) mask.Set(x, y, Difference(a.At(x, y), b.At(x, y)) > threshold);
    return mask;
}

inline float Median(std::vector<float> values) {
    if (values.empty()) return 0.0f;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace sight
