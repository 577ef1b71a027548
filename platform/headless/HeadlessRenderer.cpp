/*
 * Keeps records of meshes and textures where a drawing renderer would hold the resources, and runs
 * each frame through the batcher for its statistics. An id is its record's index plus one. Records
 * are never erased, so ids are not reused; a released texture keeps its slot with size (0, 0).
 * Draw also copies the frame, and read-backs are checked against that copy's viewport.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

engine::MeshId HeadlessRenderer::RegisterMesh(const engine::MeshData& mesh) {
    const std::string problem = mesh.Problem();
    if (!problem.empty()) {
        engine::Log::Error("Cannot register a mesh: " + problem);
        return engine::kNoMesh;
    }
    meshes_.push_back({mesh.VertexCount(), mesh.TriangleCount()});
    // The size after the push is the new record's index plus one: the first mesh gets id 1 and
    // sits at meshes_[0].
    return static_cast<engine::MeshId>(meshes_.size());
}

engine::TextureId HeadlessRenderer::RegisterTexture(const engine::Image& image) { return AddTexture(image, false); }

engine::TextureId HeadlessRenderer::RegisterUnscaledTexture(const engine::Image& image) {
    return AddTexture(image, true);
}

engine::TextureId HeadlessRenderer::AddTexture(const engine::Image& image, bool unscaled) {
    if (image.Empty()) {
        engine::Log::Error("Cannot register a texture from an empty image");
        return engine::kNoTexture;
    }
    textures_.push_back({{image.Width(), image.Height()}, unscaled});
    return static_cast<engine::TextureId>(textures_.size());
}

void HeadlessRenderer::UpdateTexture(engine::TextureId texture, const engine::Image& image) {
    // When both the id and the image are bad, the message names the empty image.
    if (!IsLiveTexture(texture) || image.Empty()) {
        engine::Log::Error("Cannot update texture " + std::to_string(texture) +
                           (image.Empty() ? " from an empty image" : ": no such texture"));
        return;
    }
    // The new size may differ from the old one; the id and the unscaled flag stay as registered.
    textures_[texture - 1].size = {image.Width(), image.Height()};
    ++textureUpdates_;
}

void HeadlessRenderer::ReleaseTexture(engine::TextureId texture) {
    // An unknown or already released id is ignored without a log entry.
    if (IsLiveTexture(texture)) {
        textures_[texture - 1].size = {0, 0};
    }
}

void HeadlessRenderer::Draw(const engine::RenderFrame& frame) {
    // Build runs before Stats is read, so the statistics kept belong to this frame.
    batcher_.Build(frame);
    lastFrame_.CopyFrom(frame);
    stats_ = batcher_.Stats();
    ++framesDrawn_;
    mostDrawCalls_ = std::max(mostDrawCalls_, stats_.drawCalls);
}

engine::Image HeadlessRenderer::ReadPixels(int x, int bottom, int width, int height) {
    return Blank(x, bottom, width, height, engine::PixelFormat::Rgb8);
}

engine::Image HeadlessRenderer::ReadPixelsRgba(int x, int bottom, int width, int height) {
    return Blank(x, bottom, width, height, engine::PixelFormat::Rgba8);
}

engine::Image HeadlessRenderer::Blank(int x, int bottom, int width, int height, engine::PixelFormat format) const {
    // Before the first Draw this is the viewport of a default-constructed frame, which then
    // decides what can be read.
    const std::string problem = lastFrame_.camera.viewport.ReadRectProblem(x, bottom, width, height);
    if (!problem.empty()) {
        engine::Log::Error("Cannot read back pixels: " + problem);
        return {};
    }
    return engine::Image(width, height, format);
}

glm::ivec2 HeadlessRenderer::TextureSize(engine::TextureId texture) const {
    return IsLiveTexture(texture) ? textures_[texture - 1].size : glm::ivec2(0);
}

std::size_t HeadlessRenderer::LiveTextures() const {
    return static_cast<std::size_t>(
        std::count_if(textures_.begin(), textures_.end(), [](const TextureRecord& t) { return t.size.x > 0; }));
}

bool HeadlessRenderer::IsUnscaled(engine::TextureId texture) const {
    return IsLiveTexture(texture) && textures_[texture - 1].unscaled;
}

bool HeadlessRenderer::IsLiveTexture(engine::TextureId texture) const {
    // The range test must come before the index, as an id past the end would read outside the
    // vector. A width above 0 marks a live texture, because empty images are refused at
    // registration and update.
    return texture != engine::kNoTexture && texture <= textures_.size() && textures_[texture - 1].size.x > 0;
}
