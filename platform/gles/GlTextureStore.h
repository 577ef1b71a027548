#pragma once
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/Image.h"
#include "engine/render/RenderIds.h"

// Uploaded textures, clamped at the edges. Most are filtered with mipmaps
// (the canvas shrinks its 1080 x 1920 layout to the window); those drawn at
// about their own size (text, a capture made at about the size it is shown)
// are filtered linearly without them, since software GL builds mipmaps
// slowly. kNoTexture and released ids sample as plain white, so a quad
// without a texture shows its colour.
class GlTextureStore {
public:
    enum class Sampling { Mipmapped, Unscaled };

    GlTextureStore() = default;
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // Called once the GL context is current.
    void Init();
    // kNoTexture, with the reason in `error`, for an empty or too large image.
    engine::TextureId Add(const engine::Image& image, Sampling sampling, std::string& error);
    // Keeps the texture's sampling.
    bool Update(engine::TextureId id, const engine::Image& image, std::string& error);
    void Release(engine::TextureId id);
    // Binds to texture unit 0.
    void Bind(engine::TextureId id) const;

private:
    struct Entry {
        GLuint name = 0;  // 0 once released
        Sampling sampling = Sampling::Mipmapped;
    };

    // The GL name of a live texture; 0 for none.
    GLuint Name(engine::TextureId id) const;
    std::string Problem(const engine::Image& image) const;
    static void Upload(GLuint texture, const engine::Image& image, Sampling sampling);

    GLuint white_ = 0;
    GLint maxSize_ = 0;
    std::vector<Entry> textures_;
};
