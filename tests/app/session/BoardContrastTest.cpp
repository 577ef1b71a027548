#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/GameTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Renderer.h"
#include "game/core/GameManager.h"
#include "game/core/Metrics.h"
#include "game/core/Tags.h"
#include "game/core/WorldBorders.h"
#include "game/snake/PlayerController.h"
#include "tests/support/OffscreenRun.h"
#include "tests/support/SightMeasure.h"

// An area parameter reads as its name in the test's listing.
static void PrintTo(Levels area, std::ostream* out) { *out << ToString(area); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Small frames keep the software drawing quick; a body node is still about
// 13 pixels across, which leaves room for a rim and a ring of board.
constexpr engine::Viewport kViewport{0, 0, 270, 480};
// How far in from an item's outline its rim reaches, and how far out the
// board around it is taken, in pixels.
constexpr int kRim = 2;
constexpr int kRing = 3;
constexpr int kChangeThreshold = 12;
constexpr float kLeast = 3.0f;

using engine::SceneObject;

// What a kind of item is on the board, found from the scene: its objects by
// tag (and name), drawn by the model of their first child. `shown` changes
// the model the way the case draws it (the bomb without its glowing fuse).
struct ItemKind {
    const char* name;
    const char* tag;
    const char* namePrefix;
    std::function<engine::Model(const engine::Model&)> shown;
};

engine::Model WithoutUnlitParts(const engine::Model& model) {
    engine::Model lit;
    for (const engine::ModelPart& part : model.parts)
        if (!part.material.unlit) lit.parts.push_back(part);
    return lit;
}

std::vector<ItemKind> KindsOf(Levels area) {
    std::vector<ItemKind> kinds = {
        {"SnakeHead", Tags::snakeHead, "", nullptr},
        {"SnakeBody", Tags::node, "", nullptr},
        {"Fruit", Tags::fruit, "", nullptr},
        {"BombLit", Tags::bomb, "", nullptr},
        {"BombUnlit", Tags::bomb, "", WithoutUnlitParts},
        {"Wall", Tags::wall, "", nullptr},
    };
    const std::vector<const char*> obstacles = area == Levels::Village
                                                   ? std::vector<const char*>{"Fence", "House", "Tree", "Well"}
                                                   : std::vector<const char*>{"Pyramid", "Obelisk", "Palm", "Column"};
    for (const char* obstacle : obstacles) kinds.push_back({obstacle, Tags::obstacle, obstacle, nullptr});
    return kinds;
}

struct BoardContrast : ::testing::TestWithParam<Levels>, test_support::OffscreenRun {
    void SetUp() override {
        ASSERT_TRUE(Open(Options(), kViewport.width, kViewport.height));
        view->SetAlwaysDraw(true);
    }
    void TearDown() override { Close(); }

    engine::Engine& Engine() { return session->Engine(); }

    std::vector<engine::ModelRenderer*> Visuals(const ItemKind& kind) {
        std::vector<SceneObject*> objects;
        Engine().FindAllWithTag(kind.tag, objects);
        std::vector<engine::ModelRenderer*> visuals;
        for (SceneObject* object : objects) {
            if (!object->ActiveInHierarchy() || object->Name().rfind(kind.namePrefix, 0) != 0) continue;
            engine::Transform* visual = object->GetTransform().GetChild(0);
            if (auto* model = visual ? visual->Owner().GetComponent<engine::ModelRenderer>() : nullptr)
                visuals.push_back(model);
        }
        return visuals;
    }

    engine::Image Draw() {
        view->Draw();
        return rig->Renderer().ReadPixels(kViewport.x, kViewport.y, kViewport.width, kViewport.height);
    }

    // Draws with the given models swapped in, then puts the models back.
    engine::Image DrawWith(const std::vector<engine::ModelRenderer*>& visuals,
                           const std::function<engine::Model(const engine::Model&)>& change) {
        std::vector<engine::Model> kept;
        for (engine::ModelRenderer* visual : visuals) {
            kept.push_back(visual->GetModel());
            visual->SetModel(change(visual->GetModel()));
        }
        engine::Image image = Draw();
        for (std::size_t i = 0; i < visuals.size(); ++i) visuals[i]->SetModel(std::move(kept[i]));
        return image;
    }

    bool Clear(glm::vec2 at, float room) {
        for (const char* tag : {Tags::obstacle, Tags::node, Tags::snakeHead, Tags::fruit, Tags::bomb}) {
            std::vector<SceneObject*> objects;
            Engine().FindAllWithTag(tag, objects);
            for (SceneObject* object : objects)
                if (glm::distance(glm::vec2(object->GetTransform().Position()), at) < room) return false;
        }
        return true;
    }

    // Puts one of each obstacle kind of the area the layout lacks on a clear
    // part of the board, so every kind is measured.
    void PlaceMissingObstacles(Levels area) {
        SceneObject* parent = Engine().FindWithTag(Tags::obstaclesParent);
        ASSERT_NE(parent, nullptr);
        for (const ItemKind& kind : KindsOf(area)) {
            if (std::string(kind.tag) != Tags::obstacle || !Visuals(kind).empty()) continue;
            const engine::Template* recipe = GameTemplates::Get().Obstacle(kind.namePrefix);
            ASSERT_NE(recipe, nullptr) << kind.name;
            bool placed = false;
            for (float y = WorldBorders::TOP_POINT - 0.6f; !placed && y > WorldBorders::BOTTOM_POINT + 0.6f; y -= 0.6f)
                for (float x = WorldBorders::LEFT_POINT + 0.6f; !placed && x < WorldBorders::RIGHT_POINT - 0.6f; x += 0.6f)
                    if (Clear({x, y}, 1.1f)) {
                        Engine().Clone(*recipe, {x, y, Metrics::DEFAULT_HEIGHT}, glm::quat(1, 0, 0, 0),
                                       &parent->GetTransform());
                        placed = true;
                    }
            ASSERT_TRUE(placed) << "no room for a " << kind.name;
        }
    }

    // A game of the area with every kind of item on the board, held still.
    void Stage(Levels area) {
        session->Select(area, LevelDifficulty::Easy);
        std::string error;
        ASSERT_TRUE(session->StartGame(&error)) << error;
        GameManager* game = GameManager::Instance();
        for (int i = 0; i < 60 * 20 && game->gameState != GameState::Playing; ++i) session->Advance(kFrame);
        ASSERT_EQ(game->gameState, GameState::Playing);
        // The snake stays where it starts: nothing it meets ends the game.
        Engine().FindActiveBehaviour<PlayerController>()->SetEnabled(false);
        PlaceMissingObstacles(area);
        game->CreateBombEvent.Raise(3);
        // Fruit and bombs are placed and have popped in.
        for (int i = 0; i < 90; ++i) session->Advance(kFrame);
        game->PauseGame();
        session->Advance(kFrame);
    }
};

}  // namespace

// Every kind of item stands out from the board around it by its luminance,
// as a player with full colour vision and players with each dichromacy see
// it: the rim just inside the item's outline against the ring of board just
// outside it (shadows included, other items left out), each the median of
// its pixels.
TEST_P(BoardContrast, EveryItemStandsOutFromTheBoard) {
    const Levels area = GetParam();
    Stage(area);
    if (HasFatalFailure()) return;
    const std::vector<ItemKind> kinds = KindsOf(area);
    const auto none = [](const engine::Model&) { return engine::Model{}; };

    std::vector<engine::ModelRenderer*> everything;
    for (const ItemKind& kind : kinds)
        for (engine::ModelRenderer* visual : Visuals(kind))
            if (std::find(everything.begin(), everything.end(), visual) == everything.end()) everything.push_back(visual);
    const engine::Image full = Draw();
    const engine::Image bare = DrawWith(everything, none);
    SceneObject* groundObject = nullptr;
    for (const auto& scene : Engine().Scenes())
        for (const auto& object : scene->Objects())
            if (object->Name() == "Ground") groundObject = object.get();
    ASSERT_NE(groundObject, nullptr);
    everything.push_back(groundObject->GetComponent<engine::ModelRenderer>());
    const sight::Mask board = sight::Changed(bare, DrawWith(everything, none), kChangeThreshold);
    const sight::Mask items = sight::Changed(full, bare, kChangeThreshold);

    std::printf("%-8s %-10s", ToString(area).c_str(), "item");
    for (const sight::Vision& vision : sight::Visions()) std::printf(" %12s", vision.name);
    std::printf("\n");
    for (const ItemKind& kind : kinds) {
        const std::vector<engine::ModelRenderer*> visuals = Visuals(kind);
        ASSERT_FALSE(visuals.empty()) << "no " << kind.name << " on the board";
        const auto same = [](const engine::Model& model) { return model; };
        const engine::Image shown = DrawWith(visuals, kind.shown ? kind.shown : same);
        const sight::Mask item = sight::Changed(shown, DrawWith(visuals, none), kChangeThreshold);
        std::vector<glm::u8vec4> rim, ring;
        for (int y = 0; y < item.height; ++y)
            for (int x = 0; x < item.width; ++x) {
                if (item.At(x, y)) {
                    bool edge = false;
                    for (int dy = -kRim; dy <= kRim && !edge; ++dy)
                        for (int dx = -kRim; dx <= kRim && !edge; ++dx)
                            edge = x + dx >= 0 && y + dy >= 0 && x + dx < item.width && y + dy < item.height &&
                                   !item.At(x + dx, y + dy);
                    if (edge) rim.push_back(shown.At(x, y));
                } else if (board.At(x, y) && !items.At(x, y) && item.Near(x, y, kRing)) {
                    ring.push_back(shown.At(x, y));
                }
            }
        ASSERT_GT(rim.size(), 20u) << kind.name << " is hardly drawn";
        ASSERT_GT(ring.size(), 20u) << "no board around " << kind.name;
        std::vector<float> contrasts;
        for (const sight::Vision& vision : sight::Visions()) {
            std::vector<float> rimLight, ringLight;
            for (glm::u8vec4 p : rim) rimLight.push_back(sight::Luminance(p, vision));
            for (glm::u8vec4 p : ring) ringLight.push_back(sight::Luminance(p, vision));
            contrasts.push_back(sight::Contrast(sight::Median(rimLight), sight::Median(ringLight)));
        }
        std::printf("%-8s %-10s", ToString(area).c_str(), kind.name);
        for (float contrast : contrasts) std::printf(" %12.2f", contrast);
        std::printf("\n");
        for (std::size_t v = 0; v < contrasts.size(); ++v)
            EXPECT_GE(contrasts[v], kLeast) << ToString(area) << " " << kind.name << " seen with " << sight::Visions()[v].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, BoardContrast, ::testing::Values(Levels::Village, Levels::Egypt),
                         [](const ::testing::TestParamInfo<Levels>& info) { return ToString(info.param); });
