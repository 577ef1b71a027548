#pragma once
#include <future>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderIds.h"

class ScreenSource;

// One capture of the screen: the RGB image written to the file, and the
// texture the screens show it by. The pixels come as the screen read them,
// RGBA with the bottom row first; turning them into the RGB image, and into
// the texture's image at half the size, would cost more than the rest of the
// frame, so each is made on a
// thread of its own and the frame of the capture only starts them. The
// screens show a capture at under half its size (the game over window at
// 0.47 of the screen's width, the share sheet at 0.39), so the half-size
// image has a pixel for every one shown and is drawn without mipmaps.
//
// Shared (std::shared_ptr) between the capturing behaviour, the game over
// window and the share sheet; the file writer holds only the RGB image's
// future. The texture is made by the first call of Texture() once its image
// is ready, and released by Release() or when the last owner lets go,
// whichever comes first; the images stay until then. Main thread only.
class CapturedTexture {
public:
    using SharedImage = std::shared_ptr<const engine::Image>;

    // Starts making the images from `read` (RGBA, rows bottom to top; its
    // alpha is ignored); the texture is made through `screen`. An empty
    // image or a missing screen gives no texture.
    static std::shared_ptr<CapturedTexture> Make(engine::Image read, const std::shared_ptr<ScreenSource>& screen);

    CapturedTexture(engine::Image read, std::weak_ptr<ScreenSource> screen);
    ~CapturedTexture();
    CapturedTexture(const CapturedTexture&) = delete;
    CapturedTexture& operator=(const CapturedTexture&) = delete;

    // Nothing was captured.
    bool Empty() const { return width_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The RGB image, waited for if it is still being made.
    const engine::Image& Pixels() const { return *rgb_.get(); }
    // The RGB image to come, for readers on other threads; it is never changed.
    const std::shared_future<SharedImage>& FuturePixels() const { return rgb_; }
    // kNoTexture while its image is being made, once released, or when none
    // could be made.
    engine::TextureId Texture() const;
    // Texture() has no texture yet but will have one once its image is made.
    bool TexturePending() const;

    // The texture is shown no more. Releasing twice is harmless; a screen
    // uninstalled meanwhile has taken its textures with it.
    void Release();

private:
    int width_;
    int height_;
    std::shared_future<SharedImage> rgb_;
    std::shared_future<engine::Image> shown_;  // the texture's; none without a screen or pixels
    mutable engine::TextureId texture_ = engine::kNoTexture;
    mutable bool made_ = false;  // Texture() has made the texture, or tried to
    bool released_ = false;
    std::weak_ptr<ScreenSource> screen_;
};
