/*
 * Uploads images as GL textures and binds them by id, with a white texel in place of ids that have
 * no texture. Init must run first, as it reads the size limit that Add and Update check against
 * and makes the white texel. Add and Update both go through Problem and then Upload, so a refused
 * image changes no texture.
 */
#include "platform/gles/GlTextureStore.h"

#include "engine/render/MipLevel.h"

GlTextureStore::~GlTextureStore() {
    for (const Entry& texture : textures_) {
        if (texture.name != 0) {
            glDeleteTextures(1, &texture.name);
        }
    }
    if (white_ != 0) {
        glDeleteTextures(1, &white_);
    }
}

void GlTextureStore::Init() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    engine::Image white(1, 1, engine::PixelFormat::Rgba8);
    // White leaves the colour it is multiplied by unchanged, so a quad without a texture shows its
    // plain colour.
    white.Fill({255, 255, 255, 255});
    glGenTextures(1, &white_);
    Upload(white_, white, Sampling::Unscaled);
}

engine::TextureId GlTextureStore::Add(const engine::Image& image, Sampling sampling, std::string& error) {
    error = Problem(image);
    if (!error.empty()) {
        return engine::kNoTexture;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    Upload(texture, image, sampling);
    textures_.push_back({texture, sampling});
    return static_cast<engine::TextureId>(textures_.size());
}

bool GlTextureStore::Update(engine::TextureId id, const engine::Image& image, std::string& error) {
    if (Name(id) == 0) {
        error = "no such texture";
        return false;
    }
    error = Problem(image);
    if (!error.empty()) {
        return false;
    }
    // The texture keeps its name and the sampling chosen in Add, so ids held elsewhere show the
    // new image.
    const Entry& texture = textures_[id - 1];
    Upload(texture.name, image, texture.sampling);
    return true;
}

void GlTextureStore::Release(engine::TextureId id) {
    if (Name(id) != 0) {
        glDeleteTextures(1, &textures_[id - 1].name);
        // The slot stays, with name 0, because removing it would shift the later ids. From then on
        // Update refuses this id and Bind gives white.
        textures_[id - 1].name = 0;
    }
}

void GlTextureStore::Bind(engine::TextureId id) const {
    const GLuint texture = Name(id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : white_);
}

GLuint GlTextureStore::Name(engine::TextureId id) const {
    return id != engine::kNoTexture && id <= textures_.size() ? textures_[id - 1].name : 0;
}

std::string GlTextureStore::Problem(const engine::Image& image) const {
    if (image.Empty()) {
        return "the image is empty";
    }
    if (image.Width() > maxSize_ || image.Height() > maxSize_) {
        return "the image is " + std::to_string(image.Width()) + " x " + std::to_string(image.Height()) +
               " pixels; this GPU takes at most " + std::to_string(maxSize_) + " on a side";
    }
    return {};
}

void GlTextureStore::Upload(GLuint texture, const engine::Image& image, Sampling sampling) {
    const bool alpha = image.Format() == engine::PixelFormat::Rgba8;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed: a 3-pixel RGB row is 9 bytes, where GL's default alignment of 4
    // would step 12 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so v = 0 samples the image's top. The
    // smaller levels are made here rather than by glGenerateMipmap, which
    // software GL runs as draws whose shaders it first compiles (tens of
    // milliseconds a texture shape at start-up).
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, image.Width(), image.Height(), 0,
                 alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.Pixels().data());
    if (sampling == Sampling::Mipmapped) {
        engine::Image level;
        const engine::Image* above = &image;
        // Runs until both sides are 1, since a mipmapped texture with levels missing is incomplete
        // and samples as black. From the second round on `above` points at `level` itself, which
        // is read in full before the result replaces it.
        for (GLint index = 1; above->Width() > 1 || above->Height() > 1; ++index) {
            level = engine::NextMipLevel(*above);
            glTexImage2D(GL_TEXTURE_2D, index, alpha ? GL_RGBA8 : GL_RGB8, level.Width(), level.Height(), 0,
                         alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, level.Pixels().data());
            above = &level;
        }
    }
    // GL's default minifying filter expects mipmaps, so a texture with just level 0 must be given
    // GL_LINEAR to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    sampling == Sampling::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
