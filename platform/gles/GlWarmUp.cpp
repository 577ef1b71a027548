/*
 * Builds small frames that each exercise one pass, and the white images whose textures they
 * sample. ProbeImages comes first: its images are registered by the caller, and the ids go to
 * Pieces, which makes no GL call itself. Each piece holds a single item, so there are five pieces
 * plus two per texture: 11 ids give 27.
 */
#include "platform/gles/GlWarmUp.h"


std::vector<engine::RenderFrame> GlWarmUp::Pieces(engine::MeshId mesh, const std::vector<engine::TextureId>& textures) {
    std::vector<engine::RenderFrame> pieces;
    for (const bool unlit : {false, true})
        for (const float alpha : {1.0f, 0.5f}) {
            // The alpha decides between the opaque and the blended pass, so two shadings times two
            // alphas make four mesh pieces.
            engine::Material material = unlit ? engine::Material::Unlit({1.0f, 1.0f, 1.0f, alpha})
                                              : engine::Material::Lit({1.0f, 1.0f, 1.0f, alpha});
            pieces.emplace_back().AddMesh(mesh, material, glm::mat4(1.0f));
        }
    pieces.emplace_back().shadows.push_back({});
    for (const engine::TextureId texture : textures) {
        engine::WorldSprite sprite;
        sprite.texture = texture;
        pieces.emplace_back().sprites.push_back(sprite);
        engine::CanvasQuad quad;
        quad.texture = texture;
        quad.rect = {0.0f, 0.0f, 1.0f, 1.0f};
        pieces.emplace_back().canvas.push_back(quad);
    }
    return pieces;
}

std::vector<engine::Image> GlWarmUp::ProbeImages() {
    // Sides of two and three: a power of two or not, each way, and
    // mipmapped; the white stand-in for "no texture" is the one-level kind.
    std::vector<engine::Image> images;
    // Two formats in four sizes make eight images.
    for (const engine::PixelFormat format : {engine::PixelFormat::Rgba8, engine::PixelFormat::Rgb8})
        for (const glm::ivec2 size : {glm::ivec2(2, 2), glm::ivec2(2, 3), glm::ivec2(3, 2), glm::ivec2(3, 3)})
            images.emplace_back(size.x, size.y, format).Fill({255, 255, 255, 255});
    return images;
}
