#pragma once
#include <cstdint>
#include <set>

#include "engine/base/Log.h"
#include "services/ScreenSource.h"

namespace services_test {

// A screen in memory whose every pixel says where it is: red and green hold
// the pixel's row counted from the bottom (low and high byte), blue holds
// the stamp of the last frame painted, so a test can tell which rows and
// which frame a capture read. Keeps the textures made from it.
class FakeScreen final : public ScreenSource {
public:
    FakeScreen(int width, int height) : width_(width), height_(height) {}

    // Called by a test's drawer: everything read from now on shows `stamp`.
    void Paint(std::uint8_t stamp) { stamp_ = stamp; }

    static int RowOf(const engine::Image& image, int x, int y) {
        const glm::u8vec4 pixel = image.At(x, y);
        return pixel.r | (pixel.g << 8);
    }
    static int StampOf(const engine::Image& image, int x, int y) { return image.At(x, y).b; }

    glm::ivec2 Size() const override { return {width_, height_}; }

    engine::Image ReadPixels(int x, int bottom, int width, int height) override {
        if (x < 0 || bottom < 0 || width <= 0 || height <= 0 || x + width > width_ || bottom + height > height_) {
            engine::Log::Error("fake screen: the rectangle is not inside the screen");
            return {};
        }
        engine::Image image(width, height, engine::PixelFormat::Rgb8);
        for (int y = 0; y < height; ++y) {
            const int row = bottom + height - 1 - y;
            std::uint8_t* out = image.Row(y);
            for (int i = 0; i < width; ++i, out += 3) {
                out[0] = static_cast<std::uint8_t>(row & 0xff);
                out[1] = static_cast<std::uint8_t>(row >> 8);
                out[2] = stamp_;
            }
        }
        return image;
    }

    engine::TextureId RegisterTexture(const engine::Image&) override {
        live_.insert(next_);
        return next_++;
    }
    void ReleaseTexture(engine::TextureId texture) override {
        if (live_.erase(texture) == 0) ++badReleases_;
    }

    const std::set<engine::TextureId>& LiveTextures() const { return live_; }
    // Releases of textures that were not live: double releases.
    int BadReleases() const { return badReleases_; }

private:
    int width_;
    int height_;
    std::uint8_t stamp_ = 0;
    engine::TextureId next_ = 1;
    std::set<engine::TextureId> live_;
    int badReleases_ = 0;
};

}  // namespace services_test
