#pragma once
#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SpriteRenderer.h"

// A floating score text: from its first frame it rises 0.4 units and grows to
// full size over aliveDuration seconds, and fades to transparent black over
// the second half of that time. The delayed destroyer on its template removes
// it when the time is over.
class ScoreText : public engine::Behaviour {
public:
    float aliveDuration = 0.6f;
    // The text image's colour: set by the template as the colour to start
    // from, faded here, read by whatever draws the text.
    glm::vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Finds the sprite renderer that shows the text.
    void OnCreated() override;
    void OnFirstFrame() override { ScoreTextAnimation(); }
    // Called on every update of the fade.
    void OnColorUpdated(const glm::vec4& color);

private:
    void ScoreTextAnimation();
    engine::Ref<engine::SpriteRenderer> textSpriteRenderer;
};
