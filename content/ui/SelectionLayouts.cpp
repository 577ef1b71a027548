/*
 * Lays out the two selection windows, one offering areas and one offering difficulties, as a
 * title, a back button and a set of large picture cards. Each function stretches the root, adds
 * the window component and binds the buttons to it through a liveness-checked reference. Positions
 * are given first for the portrait canvas and then, through Landscape, for the landscape one. The
 * difficulty window also receives references to its card pictures and the two area sprites. Both
 * functions end by attaching the window's properties and its slide motions.
 */
#include <array>

#include "content/art/ScreenArt.h"
#include "content/ui/ScreenLayouts.h"
#include "content/ui/ScreenMotion.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/AreaSelectionWindow.h"
#include "ui/screens/LevelSelectionWindow.h"

namespace {

using namespace Widgets;

constexpr glm::vec2 kBackButtonAt{120.0f, 1800.0f};
// In landscape the title and the back button share the top row and the
// cards stand side by side under them.
constexpr glm::vec2 kLandscapeBackButtonAt{120.0f, 960.0f};
constexpr glm::vec2 kLandscapeTitleAt{960.0f, 960.0f};

// A card: a rounded face with a picture and a caption under it, the whole
// card one button.
engine::Button& Card(engine::SceneObject& parent, const std::string& name, const std::string& art,
                     const std::string& caption, glm::vec2 centre, glm::vec2 size, glm::vec4 colour,
                     const std::string& operation, const std::string& argument, std::function<void()> call,
                     engine::CanvasImage** picture = nullptr) {
    // The coordinates of the children below run from the card's own lower left corner, so half the
    // size is the card's middle.
    engine::SceneObject& object = Element(parent, name, centre, size);
    Box(object, "Shadow", {size.x * 0.5f, size.y * 0.5f - 12.0f}, size, glm::vec4(0.0f, 0.0f, 0.0f, 0.3f), 48.0f)
        .SetRaycastTarget(false);
    auto& face = Box(object, "Face", size * 0.5f, size, colour, 48.0f);
    // The picture is a square that leaves 150 of the height free: 30 above it and 120 below for
    // the caption. A card 560 high gets a side of 410 centred at 325, covering 120 to 530, with
    // the caption centred at 65.
    const float pictureSide = size.y - 150.0f;
    auto& image = Picture(face.Owner(), "Picture", art, {size.x * 0.5f, size.y - 30.0f - pictureSide * 0.5f},
                          glm::vec2(pictureSide));
    // Hands the picture back to a caller that will change it later; the pointer may be null.
    if (picture) *picture = &image;
    Label(face.Owner(), "Caption", caption, {size.x * 0.5f, 65.0f}, 64.0f, CaptionOn(colour), engine::TextAlign::Centre,
          size.x);
    // The button sits on the card's own object, while the face is its target graphic and the one
    // part still open to taps. The shadow, picture and caption are closed to them, so a tap on the
    // picture or caption reaches the face.
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    button.AddOnClick(operation, argument, std::move(call));
    return button;
}

}  // namespace

void ScreenLayouts::AreaSelectionWindow(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& window = root.AddComponent<::AreaSelectionWindow>();
    // The callbacks hold this reference instead of a pointer, so a click that comes after the
    // window is gone does nothing.
    const engine::Ref<::AreaSelectionWindow> self = RefOf(window);
    Landscape(Label(root, "Title", "Choose an area", {540.0f, 1660.0f}, 96.0f, Colours::kGold), kLandscapeTitleAt);
    Landscape(IconButton(root, "BackButton", "back", kBackButtonAt, 130.0f, Colours::kBlue, "AreaSelectionWindow.OnBack",
                         "",
                         [self] {
                             if (auto* w = self.Get()) w->OnBack();
                         }),
              kLandscapeBackButtonAt);
    // The value goes to OnArea. In portrait the 560 high cards are stacked, covering 870 to 1430
    // and 260 to 820. In landscape they stand side by side, 640 wide, covering 240 to 880 and 1040
    // to 1680.
    const struct {
        const char* name;
        int value;
        float y;
        float landscapeX;
        glm::vec4 colour;
    } areas[] = {{"Village", 1, 1150.0f, 560.0f, glm::vec4(0.24f, 0.5f, 0.3f, 1.0f)},
                 {"Egypt", 2, 540.0f, 1360.0f, glm::vec4(0.58f, 0.42f, 0.21f, 1.0f)}};
    for (const auto& area : areas) {
        // Copied so that the callback owns its number; the table is a local and is gone when a
        // click arrives.
        const int value = area.value;
        // The name is used three times: "Village" gives the object VillageCard, the art
        // area_Village and the caption. Changing it therefore also changes which picture is looked
        // up.
        engine::Button& card = Card(root, std::string(area.name) + "Card", std::string("area_") + area.name, area.name, {540.0f, area.y},
             {640.0f, 560.0f}, area.colour, "AreaSelectionWindow.OnArea", std::to_string(value), [self, value] {
                 if (auto* w = self.Get()) w->OnArea(value);
             });
        Landscape(card, {area.landscapeX, 460.0f});
    }
    ScreenMotion::Window(window, std::make_shared<UIFramework::WindowProperties>(),
                         ScreenMotion::Slide(root, ScreenMotion::Edge::Right, false),
                         ScreenMotion::Slide(root, ScreenMotion::Edge::Left, true));
}

void ScreenLayouts::LevelSelectionWindow(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& window = root.AddComponent<::LevelSelectionWindow>();
    const engine::Ref<::LevelSelectionWindow> self = RefOf(window);
    Landscape(Label(root, "Title", "Choose a difficulty", {540.0f, 1660.0f}, 90.0f, Colours::kGold), kLandscapeTitleAt);
    Landscape(IconButton(root, "BackButton", "back", kBackButtonAt, 130.0f, Colours::kBlue, "LevelSelectionWindow.OnBack",
                         "",
                         [self] {
                             if (auto* w = self.Get()) w->OnBack();
                         }),
              kLandscapeBackButtonAt);
    // A row's position in this table is the difficulty passed to OnLevel, so reordering the rows
    // changes what the cards select.
    const struct {
        const char* caption;
        glm::vec2 at;
        glm::vec4 colour;
    } levels[] = {{"Easy", {290.0f, 1130.0f}, Colours::kGreen},
                  {"Medium", {790.0f, 1130.0f}, Colours::kBlue},
                  {"Hard", {290.0f, 580.0f}, Colours::kOrange},
                  {"Very hard", {790.0f, 580.0f}, Colours::kRed}};
    for (int diff = 0; diff < 4; ++diff) {
        engine::CanvasImage* picture = nullptr;
        engine::Button& card = Card(root, std::string("Level") + std::to_string(diff), "area_Village", levels[diff].caption, levels[diff].at,
             {440.0f, 500.0f}, levels[diff].colour, "LevelSelectionWindow.OnLevel", std::to_string(diff),
             [self, diff] {
                 if (auto* w = self.Get()) w->OnLevel(diff);
             },
             &picture);
        // Subtracting 1.5 centres the four cards on 960: their centres are 277.5, 732.5, 1187.5
        // and 1642.5. With a width of 440 and a step of 455, neighbours stand 15 apart.
        Landscape(card, {960.0f + 455.0f * (static_cast<float>(diff) - 1.5f), 460.0f});
        // Pushed in loop order, so the index in levelImages equals the difficulty.
        window.levelImages.push_back(RefOf(*picture));
    }
    window.levelSprites = {ScreenArt::Get("area_Village"), ScreenArt::Get("area_Egypt")};
    ScreenMotion::Window(window, std::make_shared<LevelSelectionProp>(0),
                         ScreenMotion::Slide(root, ScreenMotion::Edge::Right, false),
                         ScreenMotion::Slide(root, ScreenMotion::Edge::Left, true));
}
