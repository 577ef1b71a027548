/*
 * Computes one mipmap level from the one above with fixed-point bilinear filtering. Taps works
 * out, separately for columns and rows, which two source pixels to blend and in what proportion;
 * NextMipLevel then combines two columns in each of two rows for every channel.
 */
#include "engine/render/MipLevel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// For each pixel of a side `to` long, the two source pixels a linear
// sample at its centre blends and the weight of the second (in 1/256).
struct Tap {
    int first;
    int second;
    int weight;
};

std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        // Maps the centre of target pixel i to source coordinates in which whole numbers are pixel
        // centres. From 5 to 2 the scale is 2.5, so pixel 0 lands on 0.75: source pixels 0 and 1,
        // weight 192. From 4 to 2 it lands on 0.5, an even blend.
        const double centre = (static_cast<double>(i) + 0.5) * scale - 0.5;
        const double floor = std::floor(centre);
        const int first = static_cast<int>(floor);
        const int weight = static_cast<int>(std::lround((centre - floor) * 256.0));
        taps[static_cast<std::size_t>(i)] = {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1),
                                             weight};
    }
    return taps;
}

}  // namespace

Image NextMipLevel(const Image& level) {
    const int width = std::max(level.Width() / 2, 1);
    const int height = std::max(level.Height() / 2, 1);
    Image next(width, height, level.Format());
    // Must come before Taps, whose clamp needs at least one source pixel. The result is then
    // zero-filled and at least 1 x 1.
    if (level.Empty()) return next;
    const int channels = level.Channels();
    const std::vector<Tap> columns = Taps(level.Width(), width);
    const std::vector<Tap> rows = Taps(level.Height(), height);
    for (int y = 0; y < height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const std::uint8_t* upper = level.Row(row.first);
        const std::uint8_t* lower = level.Row(row.second);
        std::uint8_t* out = next.Row(y);
        for (int x = 0; x < width; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const int left = column.first * channels;
            const int right = column.second * channels;
            for (int c = 0; c < channels; ++c) {
                const int top = upper[left + c] * (256 - column.weight) + upper[right + c] * column.weight;
                const int bottom = lower[left + c] * (256 - column.weight) + lower[right + c] * column.weight;
                // Each of the two blends scales by 256, so the value carries a factor of 65536.
                // Adding 32768, half of that, rounds to nearest before the shift, and the largest
                // sum still fits a 32-bit int.
                const int blend = top * (256 - row.weight) + bottom * row.weight;
                out[x * channels + c] = static_cast<std::uint8_t>((blend + 32768) >> 16);
            }
        }
    }
    return next;
}

}  // namespace engine
