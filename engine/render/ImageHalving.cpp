/*
 * Shrinks an image by averaging blocks of four source pixels in whole-number arithmetic, channel
 * by channel, into a new image.
 */
#include "engine/render/ImageHalving.h"

#include <algorithm>

namespace engine {

Image HalveImage(const Image& image) {
    if (image.Empty()) return {};
    const int width = std::max(1, image.Width() / 2);
    const int height = std::max(1, image.Height() / 2);
    const int channels = static_cast<int>(image.Format());
    Image half(width, height, image.Format());
    for (int y = 0; y < height; ++y) {
        // The clamp acts only on a side of 1, where 2 * y + 1 would be past the end. A height of 5
        // gives 2 rows, which read source rows 0 to 3.
        const std::uint8_t* upper = image.Row(std::min(2 * y, image.Height() - 1));
        const std::uint8_t* lower = image.Row(std::min(2 * y + 1, image.Height() - 1));
        std::uint8_t* target = half.Row(y);
        for (int x = 0; x < width; ++x) {
            const int left = channels * std::min(2 * x, image.Width() - 1);
            const int right = channels * std::min(2 * x + 1, image.Width() - 1);
            for (int c = 0; c < channels; ++c) {
                // Adding 2 before dividing by 4 rounds to nearest: a sum of 10 gives 3.
                const int sum = upper[left + c] + upper[right + c] + lower[left + c] + lower[right + c];
                *target++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace engine
