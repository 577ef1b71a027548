#pragma once
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Renderer.h"
#include "engine/render/RenderBatcher.h"

// A renderer with no drawing target: it keeps what it was asked to draw, so
// tests can look at it, and counts the draw calls the real renderer would
// make for the same frames (both batch the same way).
class HeadlessRenderer final : public engine::Renderer {
public:
    struct MeshRecord {
        std::size_t vertices = 0;
        std::size_t triangles = 0;
    };

    HeadlessRenderer() = default;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    engine::MeshId RegisterMesh(const engine::MeshData& mesh) override;
    engine::TextureId RegisterTexture(const engine::Image& image) override;
    engine::TextureId RegisterUnscaledTexture(const engine::Image& image) override;
    void UpdateTexture(engine::TextureId texture, const engine::Image& image) override;
    void ReleaseTexture(engine::TextureId texture) override;
    void Draw(const engine::RenderFrame& frame) override;
    void ForgetPicture() override {}
    // Black images of the requested size: there are no pixels to read.
    engine::Image ReadPixels(int x, int bottom, int width, int height) override;
    engine::Image ReadPixelsRgba(int x, int bottom, int width, int height) override;
    engine::RenderStats LastFrameStats() const override { return stats_; }
    std::uint64_t TextureUpdates() const override { return textureUpdates_; }

    // Mesh ids are 1-based indices into this.
    const std::vector<MeshRecord>& Meshes() const { return meshes_; }
    // The size of a live texture; (0, 0) for a released or unknown id.
    glm::ivec2 TextureSize(engine::TextureId texture) const;
    std::size_t LiveTextures() const;
    // Whether a live texture is sampled without mipmaps.
    bool IsUnscaled(engine::TextureId texture) const;
    int FramesDrawn() const { return framesDrawn_; }
    int MostDrawCalls() const { return mostDrawCalls_; }
    const engine::RenderFrame& LastFrame() const { return lastFrame_; }

private:
    struct TextureRecord {
        glm::ivec2 size;  // (0, 0) once released
        bool unscaled;
    };

    bool IsLiveTexture(engine::TextureId texture) const;
    // A black image of the rectangle; empty (logged) when it is not inside the viewport.
    engine::Image Blank(int x, int bottom, int width, int height, engine::PixelFormat format) const;
    engine::TextureId AddTexture(const engine::Image& image, bool unscaled);

    std::vector<MeshRecord> meshes_;
    std::vector<TextureRecord> textures_;
    engine::RenderBatcher batcher_;
    engine::RenderFrame lastFrame_;
    engine::RenderStats stats_;
    std::uint64_t textureUpdates_ = 0;
    int framesDrawn_ = 0;
    int mostDrawCalls_ = 0;
};
