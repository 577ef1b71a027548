#pragma once
#include <cstddef>

#include "engine/platform/FontRasterizer.h"

// Text with no fonts: sizes come from a fixed estimate (each character
// 0.6 of the pixel size wide, each line 1.2 high; wrapping at the wrap
// width by whole characters), and Rasterize gives an image of that size in
// the text's colour with no coverage, so layout and texture handling run as
// they would with real text. It counts its work for tests.
class HeadlessFontRasterizer final : public engine::FontRasterizer {
public:
    HeadlessFontRasterizer() = default;
    HeadlessFontRasterizer(const HeadlessFontRasterizer&) = delete;
    HeadlessFontRasterizer& operator=(const HeadlessFontRasterizer&) = delete;

    engine::Image Rasterize(std::string_view utf8, const engine::TextStyle& style) override;
    glm::ivec2 Measure(std::string_view utf8, const engine::TextStyle& style) override;

    std::size_t RasterizeCalls() const { return rasterizeCalls_; }

private:
    std::size_t rasterizeCalls_ = 0;
};
