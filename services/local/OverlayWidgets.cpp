/*
 * Builds overlay pieces as scene objects carrying canvas components. Root makes the parentless
 * canvas object, and the other builders hang a centred child under the object they are given and
 * return the component they added, so an overlay is assembled by passing one result's owner as the
 * next call's parent. The landscape functions come after creation: they look up the element's
 * RectTransform and give it a second placement beside the portrait one.
 */
#include "services/local/OverlayWidgets.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The object joins its parent's scene and is anchored at {0.5, 0.5}, the parent's middle, so a
// position of {0, 0} centres it there whatever the parent's size.
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position) {
    engine::SceneObject& object = parent.GetEngine().CreateObject(name, &parent.GetScene());
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    object.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, size, position);
    return object;
}

}  // namespace

engine::SceneObject& OverlayWidgets::Root(engine::Engine& engine, const std::string& name, int order, glm::vec4 shade) {
    engine::SceneObject& root = engine.CreateObject(name);
    // An overlay is not tied to the scene it was opened over: it stays through a scene change
    // until something destroys its root.
    engine.MarkSurviveSceneChanges(root);
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>().SetSortOrder(order);
    root.AddComponent<engine::GraphicRaycaster>();
    root.AddComponent<engine::CanvasImage>().SetColor(shade);
    return root;
}

engine::CanvasImage& OverlayWidgets::Panel(engine::SceneObject& parent, const std::string& name, glm::vec2 size,
                                           glm::vec2 position, glm::vec4 colour) {
    auto& image = Child(parent, name, size, position).AddComponent<engine::CanvasImage>();
    image.SetRoundedRectangle(36.0f);
    image.SetColor(colour);
    return image;
}

engine::Text& OverlayWidgets::Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                                    glm::vec2 size, glm::vec2 position, float fontSize, glm::vec4 colour) {
    auto& label = Child(parent, name, size, position).AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    label.SetWraps(true);
    // A label lies over its button, so it must not take the tap meant for the button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& OverlayWidgets::Button(engine::SceneObject& parent, const std::string& operation,
                                       const std::string& argument, const std::string& text, glm::vec2 size,
                                       glm::vec2 position, std::function<void()> call, glm::vec4 colour) {
    // The object is named after its operation, for example "ShareSheet.Copy". ServiceOverlay finds
    // a button by the operation and argument bound below, not by this name.
    engine::SceneObject& object = Child(parent, operation, size, position);
    auto& image = object.AddComponent<engine::CanvasImage>();
    image.SetRoundedRectangle(28.0f);
    image.SetColor(colour);
    auto& button = object.AddComponent<engine::Button>();
    button.AddOnClick(operation, argument, std::move(call));
    Label(object, "Label", text, size, {0.0f, 0.0f}, 46.0f);
    return button;
}

engine::CanvasImage& OverlayWidgets::Picture(engine::SceneObject& parent, const std::string& name,
                                             const engine::Sprite& sprite, glm::vec2 size, glm::vec2 position) {
    auto& image = Child(parent, name, size, position).AddComponent<engine::CanvasImage>();
    image.SetSprite(sprite);
    // A picture with other proportions than `size` is fitted inside it rather than stretched.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

void OverlayWidgets::FitLandscape(engine::SceneObject& element, float scale) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Without a given scale, a panel 1560 units high gets 1020 / 1560, about 0.65, while one 900
    // high would get 1.13 and is held at 1, so nothing is enlarged.
    if (scale <= 0.0f) scale = std::min(1.0f, kLandscapeHeight / rect->SizeDelta().y);
    // The position shrinks by the same factor as the element, so an offset of 300 at scale 0.5
    // becomes 150 and the layout keeps its proportions.
    rect->SetLandscape(rect->AnchoredPosition() * scale, std::nullopt, scale);
}

void OverlayWidgets::PlaceLandscape(engine::SceneObject& element, glm::vec2 position, std::optional<glm::vec2> size) {
    if (auto* rect = element.GetComponent<engine::RectTransform>()) rect->SetLandscape(position, size);
}

const char* DifficultyLabel(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Easy: return "Easy";
        case LevelDifficulty::Medium: return "Medium";
        case LevelDifficulty::Hard: return "Hard";
        case LevelDifficulty::VeryHard: return "Very hard";
    }
    // Reached only by a value that none of the four cases names. With no default in the switch,
    // compilers can warn when an enumerator is added without a label.
    return "";
}
