#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

// One canvas laid out in a 540 x 960 viewport: half a pixel per canvas unit,
// so canvas point (x, y) is viewport pixel (x / 2, 960 - y / 2).
struct CanvasFixture : ::testing::Test {
    engine::Engine engine;
    engine::SceneObject& canvasObject = engine.CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::GraphicRaycaster& raycaster = canvasObject.AddComponent<engine::GraphicRaycaster>();

    CanvasFixture() { canvas.SetViewportSize({540, 960}); }

    // An element whose lower-left corner is `min` canvas units from its
    // parent's lower-left corner.
    engine::SceneObject& Element(const std::string& name, engine::SceneObject& parent, glm::vec2 min,
                                 glm::vec2 size) {
        engine::SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        object.AddComponent<engine::RectTransform>().Place({0.0f, 0.0f}, size, min);
        return object;
    }

    template <class T>
    T& Widget(const std::string& name, engine::SceneObject& parent, glm::vec2 min, glm::vec2 size) {
        return Element(name, parent, min, size).AddComponent<T>();
    }
};
