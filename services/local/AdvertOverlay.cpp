/*
 * Picks a board other than the selected one and draws a full-screen picture inviting the player to
 * it. Open lays the widgets out for a portrait canvas of 1080 by 1920, then goes over root's
 * children again to place them for landscape, so a widget added to root has to be made before that
 * pass. The close button and Cancel both end in CloseAdvert, which hands control back through the
 * callback given to Open.
 */
#include "services/local/AdvertOverlay.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "services/GPGSIds.h"
#include "services/local/OverlayWidgets.h"

namespace {

struct Look {
    glm::vec4 sky;
    glm::vec4 ground;
    const char* line;
};

Look AreaLook(Levels area) {
    if (area == Levels::Egypt)
        return {{0.98f, 0.78f, 0.42f, 1.0f}, {0.86f, 0.62f, 0.3f, 1.0f},
                "Sand, pyramids and palms: steer between the obelisks of Egypt."};
    return {{0.55f, 0.8f, 0.98f, 1.0f}, {0.35f, 0.7f, 0.32f, 1.0f},
            "Fences, houses and wells: wind your way through the Village."};
}

const char* DifficultyCall(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Easy: return "A gentle start for every snake.";
        case LevelDifficulty::Medium: return "Faster steps, more to eat.";
        case LevelDifficulty::Hard: return "Bombs come sooner. Keep your nerve!";
        case LevelDifficulty::VeryHard: return "Only the quickest heroes make the board.";
    }
    // Reached for a value that no case names; the advert's line then carries the area's text
    // alone.
    return "";
}

}  // namespace

AdvertOverlay& AdvertOverlay::Open(engine::Engine& engine, int number, bool testMode, std::function<void()> onClosed) {
    // The boards other than the one being played, in turn.
    const GameManager* manager = GameManager::Instance();
    std::vector<GPGSIds::Board> others;
    for (const GPGSIds::Board& board : GPGSIds::All())
        if (!manager || board.area != manager->selectedArea || board.difficulty != manager->selectedDifficulty)
            others.push_back(board);
    // Numbers count from 1, and anything lower is taken as 1. With seven boards left, number 1
    // gives index 0, 7 gives index 6 and 8 starts again at 0. The list is rebuilt by each call, so
    // the same number can mean another board once the selection has changed.
    const GPGSIds::Board& offer = others[static_cast<std::size_t>(number > 0 ? number - 1 : 0) % others.size()];
    const Look look = AreaLook(offer.area);

    engine::SceneObject& root = MakeRoot(engine, "Advert", 1.0f);
    auto& overlay = root.AddComponent<AdvertOverlay>();
    overlay.onClosed_ = std::move(onClosed);
    overlay.offer_ = ToString(offer.area) + " on " + DifficultyLabel(offer.difficulty);

    auto& sky = OverlayWidgets::Panel(root, "Sky", {1080.0f, 1920.0f}, {0.0f, 0.0f}, look.sky);
    sky.SetShape(engine::CanvasImage::Shape::Rectangle);
    auto& ground = OverlayWidgets::Panel(root, "Ground", {1080.0f, 760.0f}, {0.0f, -580.0f}, look.ground);
    ground.SetShape(engine::CanvasImage::Shape::Rectangle);
    auto& sun = OverlayWidgets::Panel(root, "Sun", {260.0f, 260.0f}, {300.0f, 620.0f}, {1.0f, 0.95f, 0.6f, 1.0f});
    sun.SetShape(engine::CanvasImage::Shape::Circle);
    // A snake of five discs crossing the ground.
    for (int i = 0; i < 5; ++i) {
        // The centres run from x = -260 to 220 in steps of 120; at 130 wide, neighbouring discs
        // overlap by 10 and read as one body. The last disc is the darker one.
        auto& node = OverlayWidgets::Panel(root, "Snake", {130.0f, 130.0f},
                                           {-260.0f + 120.0f * static_cast<float>(i), -520.0f},
                                           i == 4 ? glm::vec4(0.2f, 0.55f, 0.15f, 1.0f) : glm::vec4(0.32f, 0.72f, 0.22f, 1.0f));
        node.SetShape(engine::CanvasImage::Shape::Circle);
    }
    OverlayWidgets::Label(root, "Name", "ZORBLY", {1000.0f, 160.0f}, {0.0f, 380.0f}, 140.0f,
                          {0.12f, 0.14f, 0.22f, 1.0f});
    OverlayWidgets::Label(root, "Offer", "Play " + overlay.offer_ + "!", {1000.0f, 110.0f}, {0.0f, 200.0f}, 64.0f,
                          {0.12f, 0.14f, 0.22f, 1.0f});
    OverlayWidgets::Label(root, "Line", std::string(look.line) + " " + DifficultyCall(offer.difficulty),
                          {900.0f, 260.0f}, {0.0f, 10.0f}, 50.0f, {0.15f, 0.17f, 0.25f, 1.0f});
    if (testMode) {
        // The banner spans x = -490 to 30 and the close button 210 to 510 at the same height, so
        // neither covers the other.
        auto& banner = OverlayWidgets::Panel(root, "TestBanner", {520.0f, 90.0f}, {-230.0f, 860.0f},
                                             {0.85f, 0.15f, 0.2f, 1.0f});
        OverlayWidgets::Label(banner.Owner(), "TestLabel", "TEST ADVERT", {500.0f, 80.0f}, {0.0f, 0.0f}, 48.0f);
    }
    // The button's callback holds a Ref and tests it, so a press that arrives after the overlay is
    // gone does nothing.
    engine::Ref<AdvertOverlay> self = overlay.RefAs<AdvertOverlay>();
    overlay.SetDefaultButton(OverlayWidgets::Button(root, "Advert.Close", "", "Close  X", {300.0f, 110.0f},
                                                    {360.0f, 860.0f}, [self] { if (self) self->CloseAdvert(); },
                                                    {0.1f, 0.12f, 0.18f, 0.9f}));
    // On a landscape canvas the picture shrinks to its height, its sky and
    // ground still as wide as the screen.
    constexpr float kLandscapeScale = 1080.0f / 1920.0f;
    for (engine::Transform* child : root.GetTransform().Children())
        OverlayWidgets::FitLandscape(child->Owner(), kLandscapeScale);
    // Has to follow the loop, which also fitted the sky and the ground; these calls replace their
    // landscape placement.
    sky.Owner().GetComponent<engine::RectTransform>()->SetLandscape({0.0f, 0.0f}, glm::vec2(1920.0f, 1080.0f));
    // The width is divided by the scale so that scaling brings it back to 1920. The height becomes
    // 760 * 0.5625 = 427.5 around y = -326.25, which puts the lower edge at -540, the bottom of a
    // canvas 1080 high.
    ground.Owner().GetComponent<engine::RectTransform>()->SetLandscape({0.0f, -580.0f * kLandscapeScale},
                                                                       glm::vec2(1920.0f / kLandscapeScale, 760.0f),
                                                                       kLandscapeScale);
    return overlay;
}

void AdvertOverlay::CloseAdvert() {
    if (Closing()) return;
    Close();
    // The callback is moved out of the member before it runs, so it cannot be called a second
    // time, and the local copy keeps it alive even if the overlay goes away meanwhile. An empty
    // callback is skipped.
    if (auto onClosed = std::exchange(onClosed_, {})) onClosed();
}
