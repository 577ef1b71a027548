#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class PixelFormat : std::uint8_t { Rgb8 = 3, Rgba8 = 4 };

// Pixels in memory: 8 bits per channel, rows from top to bottom, no padding
// between rows. Copying is explicit (Clone) because images can be megabytes.
class Image {
public:
    Image() = default;
    // A zero-filled image (black, and transparent when it has alpha).
    Image(int width, int height, PixelFormat format);
    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Image Clone() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    int Channels() const { return static_cast<int>(format_); }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(Channels()); }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * RowBytes(); }
    const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * RowBytes(); }
    std::vector<std::uint8_t>& Pixels() { return pixels_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // The pixel at column x of row y (from the top); alpha reads 255 for RGB.
    glm::u8vec4 At(int x, int y) const;
    // Sets a pixel; an RGB image ignores the alpha.
    void Set(int x, int y, glm::u8vec4 colour);
    // Fills every pixel with one colour.
    void Fill(glm::u8vec4 colour);

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Rgba8;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
