#pragma once
#include <cstdint>
#include <map>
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
        engine::Image image(width, height, engine::PixelFormat::Rgba8);
        for (int y = 0; y < height; ++y) {
            const int row = bottom + y;  // bottom row first
            std::uint8_t* out = image.Row(y);
            for (int i = 0; i < width; ++i, out += 4) {
                out[0] = static_cast<std::uint8_t>(row & 0xff);
                out[1] = static_cast<std::uint8_t>(row >> 8);
                out[2] = stamp_;
                out[3] = 0;  // a framebuffer's alpha means nothing
            }
        }
        return image;
    }

    // Keeps the image's size and the stamp its top-left pixel shows.
    engine::TextureId RegisterTexture(const engine::Image& image) override {
        live_.insert(next_);
        shown_[next_] = {{image.Width(), image.Height()}, StampOf(image, 0, 0)};
        return next_++;
    }
    void ReleaseTexture(engine::TextureId texture) override {
        if (live_.erase(texture) == 0) ++badReleases_;
    }

    const std::set<engine::TextureId>& LiveTextures() const { return live_; }
    struct Shown {
        glm::ivec2 size;
        int stamp;
    };
    // What a texture was made from; (0, 0) and stamp 0 for an unknown one.
    Shown ShownBy(engine::TextureId texture) const {
        const auto found = shown_.find(texture);
        return found != shown_.end() ? found->second : Shown{{0, 0}, 0};
    }
    // Releases of textures that were not live: double releases.
    int BadReleases() const { return badReleases_; }

private:
    int width_;
    int height_;
    std::uint8_t stamp_ = 0;
    engine::TextureId next_ = 1;
    std::set<engine::TextureId> live_;
    std::map<engine::TextureId, Shown> shown_;
    int badReleases_ = 0;
};

}  // namespace services_test
