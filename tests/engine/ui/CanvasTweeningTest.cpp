/*
 * Runs a move, a scale and a fade on one element and kills the tweens of its transform halfway.
 * The kill must catch the move started through the RectTransform as well as the scale, while the
 * fade, started on the CanvasGroup, runs on.
 */
#include <gtest/gtest.h>

#include "engine/core/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasTweening.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace {

using CanvasTweening = CanvasFixture;

TEST_F(CanvasTweening, KillingTheTransformsTweensStopsEveryMotionButNotTheFade) {
    engine::SceneObject& element = Element("Element", canvasObject, {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& rect = *element.GetComponent<engine::RectTransform>();
    auto& group = element.AddComponent<engine::CanvasGroup>();
    bool moved = false;
    engine::tweening::AnchorPos(rect, {100.0f, 0.0f}, 1.0f).SetEase(engine::Ease::Linear).OnComplete([&] {
        moved = true;
    });
    engine::tweening::ScaleY(element.GetTransform(), 3.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine::tweening::Fade(group, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine.Advance(0.5f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(element.GetTransform().LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(element.GetTransform().LocalScale().x, 1.0f);

    // Both motions are halfway here, x at 50 and y scale at 2. The next 0.6 seconds pass the end
    // at 1 second, so a surviving move would have completed.
    EXPECT_EQ(engine::tweening::KillTweensOf(&element.GetTransform()), 2);
    engine.Advance(0.6f);
    EXPECT_FALSE(moved);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
