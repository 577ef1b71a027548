/*
 * Turns the loaded scenes into draw entries for one frame. Collect walks each scene's cached
 * drawings, skips the inactive and disabled ones, and appends models with their shadows, and
 * sprites, to the frame. Text sprites go through TextTexture, which keeps its result per distinct
 * text for the drawer's lifetime.
 */
#include "engine/core/SceneDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"
#include "engine/core/SpriteRenderer.h"
#include <cmath>
#include "engine/platform/FontRasterizer.h"
#include "engine/platform/Renderer.h"

namespace engine {

namespace {
constexpr const char* kSpriteFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSpriteTextPixels = 96;
}  // namespace

TextureId SceneDrawer::TextTexture(const std::string& text, glm::vec2& aspect) {
    if (auto found = textTextures_.find(text); found != textTextures_.end()) {
        aspect = found->second.aspect;
        return found->second.id;
    }
    CachedText made{kNoTexture, glm::vec2(1.0f)};
    if (fonts_) {
        TextStyle style;
        style.fontPath = kSpriteFont;
        style.pixelSize = kSpriteTextPixels;
        Image image = fonts_->Rasterize(text, style);
        if (!image.Empty()) {
            made.id = renderer_.RegisterTexture(image);
            // A 192 by 96 image gives (2, 1), so the sprite keeps its height and widens to the
            // text's proportions.
            made.aspect = glm::vec2(static_cast<float>(image.Width()) / static_cast<float>(image.Height()), 1.0f);
        }
    }
    // Failures are stored as well: without a rasterizer or with an empty image the text keeps
    // kNoTexture and is not tried again.
    textTextures_.emplace(text, made);
    aspect = made.aspect;
    return made.id;
}

void SceneDrawer::Collect(const Engine& engine, RenderFrame& frame) {
    for (const auto& scene : engine.Scenes()) {
        for (const SceneDrawing& drawing : scene->Drawings()) {
            const SceneObject& object = *drawing.object;
            // Drawings lists inactive objects too, and switching an object does not move the
            // contents stamp, so activity is tested at each collection.
            if (!object.ActiveInHierarchy()) continue;
            if (const ModelRenderer* model = drawing.model) {
                if (!model->Enabled()) continue;
                const glm::mat4 world = object.GetTransform().LocalToWorld();
                frame.AddModel(model->GetModel(), world, model->Tint());
                const glm::vec2 shadow = model->ShadowSize();
                if (shadow.x > 0.0f && shadow.y > 0.0f) {
                    BlobShadow blob;
                    const glm::vec3 at = object.GetTransform().Position();
                    const glm::vec3 scale = object.GetTransform().LossyScale();
                    // The board lies at the object's height; the disc sits a hair in front of it.
                    blob.centre = glm::vec3(at.x + 0.04f, at.y - 0.05f, at.z - 0.001f);
                    // Mirrored objects have a negative scale; a shadow of (1, 0.5) at scale (-2,
                    // 1) becomes (2, 0.5).
                    blob.size = shadow * glm::vec2(std::abs(scale.x), std::abs(scale.y));
                    blob.opacity = 0.35f * model->Tint().a;
                    frame.shadows.push_back(blob);
                }
            } else if (const SpriteRenderer* sprite = drawing.sprite) {
                if (!sprite->Enabled()) continue;
                WorldSprite drawn;
                glm::vec2 aspect(1.0f);
                // Text takes precedence over a texture, and aspect stays (1, 1) for a textured
                // sprite.
                drawn.texture = sprite->Text().empty() ? sprite->Texture() : TextTexture(sprite->Text(), aspect);
                const glm::vec3 scale = object.GetTransform().LossyScale();
                drawn.centre = object.GetTransform().Position();
                drawn.size = sprite->Size() * aspect * glm::vec2(scale.x, scale.y);
                drawn.colour = sprite->Color();
                frame.sprites.push_back(drawn);
            }
        }
    }
}

}  // namespace engine
