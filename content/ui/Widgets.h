#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class CanvasImage;
class SceneObject;
class Toggle;
}  // namespace engine

// The building blocks of the screens' layouts, on the 1080 x 1920 reference
// canvas (+Y up, the origin at the lower left), each with its place on a
// landscape canvas where that differs: plain rectangles, rounded
// panels, labels, icon and text buttons, and on/off toggles, in the
// game's colours. Each is a new scene object under `parent`.
namespace Widgets {

namespace Colours {
inline constexpr glm::vec4 kBackdrop{0.06f, 0.18f, 0.21f, 1.0f};
inline constexpr glm::vec4 kPanel{0.12f, 0.31f, 0.35f, 1.0f};
inline constexpr glm::vec4 kPanelEdge{0.3f, 0.62f, 0.6f, 1.0f};
inline constexpr glm::vec4 kGreen{0.33f, 0.76f, 0.38f, 1.0f};
inline constexpr glm::vec4 kOrange{0.96f, 0.63f, 0.16f, 1.0f};
// Blue, red and grey are dark enough for white captions (4.5:1); green,
// orange and gold are light enough for captions in the dark ink.
inline constexpr glm::vec4 kBlue{0.18f, 0.46f, 0.72f, 1.0f};
inline constexpr glm::vec4 kRed{0.77f, 0.29f, 0.27f, 1.0f};
inline constexpr glm::vec4 kGrey{0.4f, 0.46f, 0.48f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.06f, 0.18f, 0.21f, 1.0f};
inline constexpr glm::vec4 kSoftText{0.78f, 0.9f, 0.88f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.62f};
}  // namespace Colours

// The caption colour for a face: white, or the dark ink where that stands
// out more from the face by lightness.
glm::vec4 CaptionOn(glm::vec4 face);

// A liveness-checked reference to an object's transform.
engine::Ref<engine::Transform> TransformOf(engine::SceneObject& object);
// A liveness-checked reference to a component.
template <class T>
engine::Ref<T> RefOf(T& component) {
    return component.template RefAs<T>();
}

// An empty element with a rect transform: placed at `centre` (from the
// parent's lower left) with `size`, or, with Stretch, filling the parent.
engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size);
engine::SceneObject& Stretched(engine::SceneObject& parent, const std::string& name);

// Where an element lies on a landscape (1920 x 1080) canvas: its centre
// from its parent's lower left and, when it changes, its size.
void Landscape(engine::SceneObject& element, glm::vec2 centre, std::optional<glm::vec2> size = std::nullopt);
template <class T>
T& Landscape(T& component, glm::vec2 centre, std::optional<glm::vec2> size = std::nullopt) {
    Landscape(component.Owner(), centre, size);
    return component;
}

// A rectangle, rounded when `radius` > 0. It catches taps unless told not to.
engine::CanvasImage& Box(engine::SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                         glm::vec4 colour, float radius = 0.0f);
// A full-screen rectangle.
engine::CanvasImage& Backdrop(engine::SceneObject& parent, const std::string& name, glm::vec4 colour);
// A picture from the screens' art, tinted by `colour`; it catches no taps.
engine::CanvasImage& Picture(engine::SceneObject& parent, const std::string& name, const std::string& art,
                             glm::vec2 centre, glm::vec2 size, glm::vec4 colour = glm::vec4(1.0f));
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 centre,
                    float fontSize, glm::vec4 colour = Colours::kText, engine::TextAlign align = engine::TextAlign::Centre,
                    float width = 900.0f);

// A round button with an icon; the button calls `call`, bound as
// `operation` with `argument`.
engine::Button& IconButton(engine::SceneObject& parent, const std::string& name, const std::string& icon,
                           glm::vec2 centre, float size, glm::vec4 colour, const std::string& operation,
                           const std::string& argument, std::function<void()> call);
// A rounded button with a caption and, optionally, an icon left of it.
engine::Button& TextButton(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                           glm::vec2 centre, glm::vec2 size, glm::vec4 colour, const std::string& operation,
                           const std::string& argument, std::function<void()> call, const std::string& icon = "");
// A round on/off switch with an icon: coloured when on, grey and struck
// through when off; a change calls `call`, bound as `operation`.
engine::Toggle& IconToggle(engine::SceneObject& parent, const std::string& name, const std::string& icon,
                           glm::vec2 centre, float size, const std::string& operation, std::function<void(bool)> call);

}  // namespace Widgets
