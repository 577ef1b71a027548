#pragma once
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/Image.h"
#include "engine/render/RenderIds.h"

// Uploaded textures, filtered with mipmaps (the canvas shrinks its
// 1080 x 1920 layout to the window) and clamped at the edges. kNoTexture and
// released ids sample as plain white, so a quad without a texture shows its
// colour.
class GlTextureStore {
public:
    GlTextureStore() = default;
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // Called once the GL context is current.
    void Init();
    // kNoTexture, with the reason in `error`, for an empty or too large image.
    engine::TextureId Add(const engine::Image& image, std::string& error);
    bool Update(engine::TextureId id, const engine::Image& image, std::string& error);
    void Release(engine::TextureId id);
    // Binds to texture unit 0.
    void Bind(engine::TextureId id) const;

private:
    std::string Problem(const engine::Image& image) const;
    static void Upload(GLuint texture, const engine::Image& image);

    GLuint white_ = 0;
    GLint maxSize_ = 0;
    std::vector<GLuint> textures_;  // 0 once released
};
