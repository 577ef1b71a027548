/*
 * Creates the scene objects and components from which the screens are laid out. Placed widgets
 * start in Element, which fixes the coordinate convention, and full-size ones in Stretched; both
 * get their object from Child. Box, Picture and Label add one graphic each, and the buttons and
 * the toggle combine these into a face with decoration on top. Within such a widget the face alone
 * stays open to taps, and it is also the target graphic of the control. Caption colours are chosen
 * by contrast with the face.
 */
#include "content/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "content/art/ScreenArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Widgets {

namespace {

// The object is created in the parent's own scene before it is attached, so a widget ends up in
// the same scene as its parent.
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = parent.GetEngine().CreateObject(name, &parent.GetScene());
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    return object;
}

const glm::vec4 kShadow(0.0f, 0.0f, 0.0f, 0.3f);

// Shared by the buttons and toggles made here. A press multiplies the colour channels by 0.8; the
// disabled look also lowers the alpha to 0.55.
engine::PressLooks Looks(glm::vec4 pressedTint = glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)) {
    engine::PressLooks looks;
    looks.pressedColor = pressedTint;
    looks.disabledColor = glm::vec4(0.55f, 0.55f, 0.55f, 0.55f);
    return looks;
}

// A round face: the disc of the screens' art, which shares the icons'
// texture (a run of buttons draws at once); the generated circle without it.
void MakeRound(engine::CanvasImage& image) {
    // The callers pass square images, which is what keeps both the disc and the generated circle
    // round.
    const engine::Sprite disc = ScreenArt::Get("disc");
    if (disc.texture != engine::kNoTexture)
        image.SetSprite(disc);
    else
        image.SetShape(engine::CanvasImage::Shape::Circle);
}

// Relative luminance of an sRGB colour, as contrast ratios measure it.
float Luminance(glm::vec4 colour) {
    // Undoes the sRGB curve, which is linear near black and a power above that: a channel of 0.5
    // becomes about 0.214. Alpha is ignored, so a translucent face is judged as if it were opaque.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

// The order of the arguments does not matter. The 0.05 keeps the divisor above zero for black;
// white against black gives 1.05 / 0.05 = 21.
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

}  // namespace

glm::vec4 CaptionOn(glm::vec4 face) {
    // A tie goes to white. For kGreen the luminance is about 0.41, giving a contrast of about 2.3
    // with white and 6.3 with the ink, so the ink is chosen.
    const float light = Luminance(face);
    return Contrast(light, Luminance(Colours::kText)) >= Contrast(light, Luminance(Colours::kInk)) ? Colours::kText
                                                                                                  : Colours::kInk;
}

// Pairs the transform's address with the owning object's token, which is what the reference checks
// to tell whether the object is still alive.
engine::Ref<engine::Transform> TransformOf(engine::SceneObject& object) {
    return engine::Ref<engine::Transform>(&object.GetTransform(), object.Token());
}

engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With both anchors on the parent's lower left corner, the size delta is the element's full
    // size and the position is measured from that corner. A child centred in a parent of size s is
    // therefore placed at s * 0.5, not at zero.
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    return object;
}

void Landscape(engine::SceneObject& element, glm::vec2 centre, std::optional<glm::vec2> size) {
    // An element without a rect transform is left as it is.
    if (auto* rect = element.GetComponent<engine::RectTransform>()) rect->SetLandscape(centre, size);
}

engine::SceneObject& Stretched(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = Child(parent, name);
    object.AddComponent<engine::RectTransform>().Stretch();
    return object;
}

engine::CanvasImage& Box(engine::SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                         glm::vec4 colour, float radius) {
    auto& image = Element(parent, name, centre, size).AddComponent<engine::CanvasImage>();
    image.SetColor(colour);
    // A radius of zero or less leaves a plain rectangle.
    if (radius > 0.0f) image.SetRoundedRectangle(radius);
    return image;
}

engine::CanvasImage& Backdrop(engine::SceneObject& parent, const std::string& name, glm::vec4 colour) {
    auto& image = Stretched(parent, name).AddComponent<engine::CanvasImage>();
    image.SetColor(colour);
    return image;
}

engine::CanvasImage& Picture(engine::SceneObject& parent, const std::string& name, const std::string& art,
                             glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
    auto& image = Element(parent, name, centre, size).AddComponent<engine::CanvasImage>();
    image.SetSprite(ScreenArt::Get(art));
    image.SetColor(colour);
    // Art that does not match the shape of the box keeps its proportions instead of being
    // stretched.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 centre,
                    float fontSize, glm::vec4 colour, engine::TextAlign align, float width) {
    // The box is 1.3 times the font size high, so a font of 96 gets 124.8. The width is the
    // caller's and does not follow the text.
    auto& label = Element(parent, name, centre, {width, fontSize * 1.3f}).AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    label.SetAlignment(align);
    // Closed to taps so that a caption does not take them from the button face under it.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& IconButton(engine::SceneObject& parent, const std::string& name, const std::string& icon,
                           glm::vec2 centre, float size, glm::vec4 colour, const std::string& operation,
                           const std::string& argument, std::function<void()> call) {
    engine::SceneObject& object = Element(parent, name, centre, glm::vec2(size));
    // A darker disc under the face gives the button some depth.
    auto& shadow = Box(object, "Shadow", {size * 0.5f, size * 0.5f - 8.0f}, glm::vec2(size), kShadow);
    MakeRound(shadow);
    // The shadow reaches 8 below the face; closed to taps, it does not enlarge the area that
    // responds.
    shadow.SetRaycastTarget(false);
    auto& face = Box(object, "Face", glm::vec2(size * 0.5f), glm::vec2(size), colour);
    MakeRound(face);
    // The icon takes 58 percent of the disc, 87 on a button of 150, which keeps its corners inside
    // the circle.
    Picture(face.Owner(), "Icon", icon, glm::vec2(size * 0.5f), glm::vec2(size * 0.58f));
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    button.SetLooks(Looks());
    button.AddOnClick(operation, argument, std::move(call));
    return button;
}

engine::Button& TextButton(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                           glm::vec2 centre, glm::vec2 size, glm::vec4 colour, const std::string& operation,
                           const std::string& argument, std::function<void()> call, const std::string& icon) {
    engine::SceneObject& object = Element(parent, name, centre, size);
    Box(object, "Shadow", {size.x * 0.5f, size.y * 0.5f - 10.0f}, size, kShadow, size.y * 0.3f).SetRaycastTarget(false);
    // Corners, font and icon are all scaled from the height: a button 180 high gets a radius of
    // 54, a font of 75.6 and an icon of 100.8.
    auto& face = Box(object, "Face", size * 0.5f, size, colour, size.y * 0.3f);
    const float fontSize = size.y * 0.42f;
    // Used for the icon as well as the caption, so both stand out equally from the face.
    const glm::vec4 ink = CaptionOn(colour);
    if (icon.empty()) {
        Label(face.Owner(), "Caption", caption, size * 0.5f, fontSize, ink, engine::TextAlign::Centre, size.x);
    } else {
        Picture(face.Owner(), "Icon", icon, {size.y * 0.6f, size.y * 0.5f}, glm::vec2(size.y * 0.56f), ink);
        // The caption moves right by a quarter of the height to make room for the icon, and its
        // box narrows by the full height. On a 560 by 180 button it is centred at 325 with a width
        // of 380.
        Label(face.Owner(), "Caption", caption, {size.x * 0.5f + size.y * 0.25f, size.y * 0.5f}, fontSize, ink,
              engine::TextAlign::Centre, size.x - size.y);
    }
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    button.SetLooks(Looks());
    button.AddOnClick(operation, argument, std::move(call));
    return button;
}

engine::Toggle& IconToggle(engine::SceneObject& parent, const std::string& name, const std::string& icon,
                           glm::vec2 centre, float size, const std::string& operation, std::function<void(bool)> call) {
    engine::SceneObject& object = Element(parent, name, centre, glm::vec2(size));
    // A faint disc that lies under both looks and receives the taps for them, since their own
    // graphics are closed to taps.
    auto& face = Box(object, "Face", glm::vec2(size * 0.5f), glm::vec2(size), glm::vec4(0.0f, 0.0f, 0.0f, 0.25f));
    MakeRound(face);
    const glm::vec2 middle(size * 0.5f);
    // The two looks are complete pictures stacked in the same place, each with its own icon, so a
    // change of state swaps whole objects and recolours nothing.
    engine::SceneObject& on = Element(object, "On", middle, glm::vec2(size));
    auto& onFace = on.AddComponent<engine::CanvasImage>();
    MakeRound(onFace);
    onFace.SetColor(Colours::kGreen);
    onFace.SetRaycastTarget(false);
    Picture(on, "Icon", icon, middle, glm::vec2(size * 0.56f));
    engine::SceneObject& off = Element(object, "Off", middle, glm::vec2(size));
    auto& offFace = off.AddComponent<engine::CanvasImage>();
    MakeRound(offFace);
    offFace.SetColor(Colours::kGrey);
    offFace.SetRaycastTarget(false);
    // The icon is drawn at 60 percent alpha, so the off state also differs by its faded icon.
    Picture(off, "Icon", icon, middle, glm::vec2(size * 0.56f), glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
    // The strike across the icon of a switched-off sound.
    Box(off, "Strike", middle, {size * 0.8f, size * 0.09f}, Colours::kRed, size * 0.045f).SetRaycastTarget(false);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetLooks(Looks());
    // The toggle receives plain pointers to the two looks; both are children of its own object.
    toggle.SetOnLook(&on);
    toggle.SetOffLook(&off);
    // Starts on, set without a notification and before the callback is added. Callbacks that flip
    // a setting are therefore not run while the layout is being built.
    toggle.SetIsOnWithoutNotify(true);
    toggle.AddOnValueChanged(operation, "", std::move(call));
    return toggle;
}

}  // namespace Widgets
