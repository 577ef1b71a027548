#pragma once
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderIds.h"

class ScreenSource;

// One capture of the screen: the RGB image and the texture made from it for
// the screens that show it. Shared (std::shared_ptr) between the capturing
// behaviour, the game over window and, for the image only, the file writer.
// The texture is released by Release() or when the last owner lets go,
// whichever comes first; the image stays until then. Main thread only.
class CapturedTexture {
public:
    // Keeps `image`; its texture is made through `screen` the first time it
    // is asked for. An empty image or a missing screen gives no texture.
    static std::shared_ptr<CapturedTexture> Make(engine::Image image, const std::shared_ptr<ScreenSource>& screen);

    CapturedTexture(std::shared_ptr<const engine::Image> image, engine::TextureId texture,
                    std::weak_ptr<ScreenSource> screen);
    ~CapturedTexture();
    CapturedTexture(const CapturedTexture&) = delete;
    CapturedTexture& operator=(const CapturedTexture&) = delete;

    const engine::Image& Pixels() const { return *image_; }
    // The image for readers on other threads; it is never changed.
    const std::shared_ptr<const engine::Image>& SharedPixels() const { return image_; }
    int Width() const { return image_->Width(); }
    int Height() const { return image_->Height(); }
    // The texture, made on the first call; kNoTexture once released, or
    // when nothing could be registered.
    engine::TextureId Texture() const;

    // The texture is shown no more. Releasing twice is harmless; a screen
    // uninstalled meanwhile has taken its textures with it.
    void Release();

private:
    std::shared_ptr<const engine::Image> image_;
    mutable engine::TextureId texture_;
    mutable bool asked_ = false;
    bool released_ = false;
    std::weak_ptr<ScreenSource> screen_;
};
