/*
 * Allocates tightly packed pixel buffers and copies, reads and writes them; Fill goes through Set,
 * and At and Set both locate a pixel through Row without checking that x and y lie inside the
 * image.
 */
#include "engine/render/Image.h"

namespace engine {

// A negative side counts as 0. The format's value doubles as its bytes per pixel, so 4 x 2 pixels
// in Rgb8 take 24 bytes. width_ and height_ must stay declared before pixels_, which is sized from
// them.
Image::Image(int width, int height, PixelFormat format)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
              static_cast<std::size_t>(format)) {}

Image Image::Clone() const {
    Image copy(width_, height_, format_);
    copy.pixels_ = pixels_;
    return copy;
}

glm::u8vec4 Image::At(int x, int y) const {
    const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * static_cast<std::size_t>(Channels());
    return {p[0], p[1], p[2], format_ == PixelFormat::Rgba8 ? p[3] : 255};
}

void Image::Set(int x, int y, glm::u8vec4 colour) {
    std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * static_cast<std::size_t>(Channels());
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    if (format_ == PixelFormat::Rgba8) {
        p[3] = colour.a;
    }
}

void Image::Fill(glm::u8vec4 colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Set(x, y, colour);
        }
    }
}

}  // namespace engine
