#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Sprite.h"
#include "game/core/LevelDifficulty.h"

namespace engine {
class Button;
class CanvasImage;
class Engine;
class SceneObject;
class Text;
}  // namespace engine

// The canvas pieces the service overlays are built of, in one look: dark
// rounded panels, white DejaVu labels, blue buttons. Positions and sizes are
// canvas units of the 1080 x 1920 reference canvas; a position places the
// element's centre relative to its parent's centre. On a landscape canvas
// (1920 x 1080) an overlay's panel shrinks to fit its height, or its pieces
// are placed anew for the wide canvas.
class OverlayWidgets {
public:
    static constexpr float kLandscapeHeight = 1020.0f;

    static constexpr glm::vec4 kPanel{0.11f, 0.14f, 0.21f, 0.97f};
    // Dark enough for white labels at 4.5:1, also under the highlight's veil.
    static constexpr glm::vec4 kAccent{0.15f, 0.36f, 0.61f, 1.0f};
    static constexpr glm::vec4 kQuiet{0.32f, 0.36f, 0.45f, 1.0f};
    static constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kSoftText{0.78f, 0.83f, 0.92f, 1.0f};
    // The share of white in the light veil over the keyboard's highlighted button.
    static constexpr float kHighlightVeil = 0.16f;

    // A canvas over the whole viewport, drawn above every other canvas (sort
    // order `order`), with a backdrop of `shade` that catches every tap so
    // nothing under it reacts.
    static engine::SceneObject& Root(engine::Engine& engine, const std::string& name, int order, glm::vec4 shade);
    static engine::CanvasImage& Panel(engine::SceneObject& parent, const std::string& name, glm::vec2 size,
                                      glm::vec2 position, glm::vec4 colour = kPanel);
    static engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                               glm::vec2 size, glm::vec2 position, float fontSize, glm::vec4 colour = kText);
    // A button bound to `operation` with `argument` (kept for tools that
    // press it), calling `call` when tapped.
    static engine::Button& Button(engine::SceneObject& parent, const std::string& operation,
                                  const std::string& argument, const std::string& text, glm::vec2 size,
                                  glm::vec2 position, std::function<void()> call, glm::vec4 colour = kAccent);
    static engine::CanvasImage& Picture(engine::SceneObject& parent, const std::string& name,
                                        const engine::Sprite& sprite, glm::vec2 size, glm::vec2 position);
    // Makes an element taller than kLandscapeHeight shrink to that height
    // on a landscape canvas; `scale` instead gives its shrink (and moves it
    // towards its parent's centre alike).
    static void FitLandscape(engine::SceneObject& element, float scale = 0.0f);
    // Where an element lies on a landscape canvas: its centre relative to
    // its parent's centre and, when it changes, its size.
    static void PlaceLandscape(engine::SceneObject& element, glm::vec2 position,
                               std::optional<glm::vec2> size = std::nullopt);
    template <class T>
    static T& PlaceLandscape(T& component, glm::vec2 position, std::optional<glm::vec2> size = std::nullopt) {
        PlaceLandscape(component.Owner(), position, size);
        return component;
    }
};

// A difficulty as the overlays write it for players ("Very hard").
const char* DifficultyLabel(LevelDifficulty difficulty);
