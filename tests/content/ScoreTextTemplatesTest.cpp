// The floating score texts as the content authors them: each pops up from
// a smaller scale and reaches full size by the end of its life.
#include <gtest/gtest.h>

#include "content/GameTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/score/ScoreText.h"

namespace {

void Play(engine::Engine& engine, float seconds) {
    constexpr float kFrame = 0.02f;
    for (float t = kFrame; t <= seconds + 1e-4f; t += kFrame) engine.Advance(kFrame);
}

}  // namespace

TEST(ScoreTextTemplates, EveryTextGrowsToFullSize) {
    for (std::size_t i = 0; i < 5; ++i) {
        engine::Engine engine;
        const engine::Template& text = GameTemplates::Get().ScoreText(i);
        SCOPED_TRACE(text.Name());
        engine::SceneObject& clone = engine.Clone(text, glm::vec3(0.0f, 0.0f, 5.0f), glm::quat(1, 0, 0, 0));
        const float life = clone.GetComponent<ScoreText>()->aliveDuration;
        engine::Transform& transform = clone.GetTransform();
        const float start = transform.LocalScale().x;
        EXPECT_LT(start, 0.8f);
        Play(engine, life * 0.5f);
        const float halfway = transform.LocalScale().x;
        EXPECT_GT(halfway, start);
        EXPECT_LT(halfway, 1.0f);
        // Just before the delayed destroyer removes it.
        Play(engine, life * 0.5f - 0.02f);
        EXPECT_GT(transform.LocalScale().x, 0.99f);
    }
}
