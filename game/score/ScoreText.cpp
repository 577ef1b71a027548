/*
 * Animates a floating text that rises, scales to full size and fades out. The three tweens start
 * together, and the fade reads and writes textColor, which OnCreated() first takes from the
 * sprite.
 */
#include "game/score/ScoreText.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweening.h"

namespace {

constexpr float kRise = 0.4f;
// Red, green and blue go to zero along with alpha, so the text darkens as it fades.
constexpr glm::vec4 kFadedOut{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void ScoreText::OnCreated() {
    if (auto* sprite = Owner().GetComponent<engine::SpriteRenderer>()) {
        textSpriteRenderer = sprite->RefAs<engine::SpriteRenderer>();
        textColor = sprite->Color();
    }
}

void ScoreText::OnColorUpdated(const glm::vec4& color) {
    // Kept even without a sprite, because the fade reads its current value from here.
    textColor = color;
    if (textSpriteRenderer) textSpriteRenderer->SetColor(color);
}

void ScoreText::ScoreTextAnimation() {
    engine::Transform& transform = GetTransform();
    // Relative to where the text stands: a Y of 2.0 ends at 2.4.
    engine::tweening::Move(transform, {0.0f, kRise, 0.0f}, aliveDuration)
        .SetRelative()
        .SetEase(engine::Ease::OutQuad);

    // Every write of the fade is an update of the text's colour.
    ScoreText* self = this;
    Owner()
        .GetEngine()
        .Tweens()
        .To<glm::vec4>([self] { return self->textColor; },
                       [self](const glm::vec4& color) { self->OnColorUpdated(color); }, kFadedOut,
                       aliveDuration * 0.5f)
        .SetDelay(aliveDuration * 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .SetLink(Owner().Token());

    engine::tweening::Scale(transform, {1.0f, 1.0f, 1.0f}, aliveDuration).SetEase(engine::Ease::OutQuad);
}
