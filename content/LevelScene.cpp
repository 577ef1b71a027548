/*
 * Puts together one playable level from scene objects: the ground, four walls, the snake, and the
 * objects that supply items and raise the difficulty. The area becomes a theme word, which is
 * joined with a piece name to find its model, so the looks must be built first or the pieces get
 * empty models. Templates reach the components as plain pointers into GameTemplates, which owns
 * them. An engine must be current before anything here runs, since every object is created through
 * it.
 */
#include "content/LevelScene.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/BoardPieces.h"
#include "content/Looks.h"
#include "content/GameTemplates.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"
#include "engine/core/RigidBody.h"
#include "game/core/Metrics.h"
#include "game/core/Tags.h"
#include "game/core/WorldBorders.h"
#include "game/items/DifficultyProgression.h"
#include "game/items/ItemSpawner.h"
#include "game/items/ObjectsPoolManager.h"
#include "game/snake/HitSelfCollision.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"
#include "game/snake/PlayerVFX.h"
#include "game/snake/SnakeHead.h"
#include "game/snake/SnakeNode.h"
#include "game/snake/Wall.h"

namespace {

using engine::SceneObject;

constexpr float kWallInset = 0.2f;      // from the outermost cell centres to the walls' inner faces
constexpr float kWallThickness = 0.3f;

// A scene numbered zero or more is passed on to the engine; with a negative number the engine
// decides where the object goes. The position is set after the parent, so it counts from the
// parent.
SceneObject& Make(engine::Scene& scene, const std::string& name, glm::vec3 at, SceneObject* parent = nullptr) {
    SceneObject& object = scene.Number() >= 0 ? engine::Engine::Current()->CreateObject(name, &scene)
                                              : engine::Engine::Current()->CreateObject(name);
    if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

void BuildGround(engine::Scene& scene, const std::string& theme) {
    // One object draws the whole ground, so it costs no walk over hundreds of objects.
    SceneObject& ground = Make(scene, "Ground", {0.0f, 0.0f, BoardPieces::kGroundZ});
    ground.AddComponent<engine::ModelRenderer>(Looks::Get(theme + "Ground"));
}

void BuildWalls(engine::Scene& scene, const std::string& theme) {
    // Wall centres sit 0.2 + 0.15 = 0.35 beyond the outermost cell centres, which leaves the inner
    // faces at the inset of 0.2.
    const float left = WorldBorders::LEFT_POINT - kWallInset - kWallThickness * 0.5f;
    const float right = WorldBorders::RIGHT_POINT + kWallInset + kWallThickness * 0.5f;
    const float bottom = WorldBorders::BOTTOM_POINT - kWallInset - kWallThickness * 0.5f;
    const float top = WorldBorders::TOP_POINT + kWallInset + kWallThickness * 0.5f;
    // Centre to centre plus one thickness, so each wall reaches the outer faces of its neighbours
    // and the corners close without a gap.
    const float width = right - left + kWallThickness;
    const float height = top - bottom + kWallThickness;
    const float midX = (left + right) * 0.5f;
    const float midY = (top + bottom) * 0.5f;
    struct Side {
        const char* name;
        glm::vec3 at;
        glm::vec3 size;
    };
    const Side sides[] = {
        {"WallLeft", {left, midY, Metrics::DEFAULT_HEIGHT}, {kWallThickness, height, 1.0f}},
        {"WallRight", {right, midY, Metrics::DEFAULT_HEIGHT}, {kWallThickness, height, 1.0f}},
        {"WallBottom", {midX, bottom, Metrics::DEFAULT_HEIGHT}, {width, kWallThickness, 1.0f}},
        {"WallTop", {midX, top, Metrics::DEFAULT_HEIGHT}, {width, kWallThickness, 1.0f}},
    };
    for (const Side& side : sides) {
        SceneObject& wall = Make(scene, side.name, side.at);
        wall.SetTag(Tags::wall);
        wall.SetLayer(PhysicsLayers::Board);
        SceneObject& visual = BoardPieces::AddVisual(wall, theme + "Wall", {0.0f, 0.0f, 0.15f});
        visual.GetTransform().SetLocalScale(side.size);
        // The collider takes its length in board units, because the scale above went to the visual
        // and not to the wall object. The z of 1 in the side's size only keeps the model's height;
        // the trigger has its own depth of 0.6.
        wall.AddComponent<engine::BoxCollider>(glm::vec3(side.size.x, side.size.y, 0.6f)).SetTrigger(true);
        wall.AddComponent<Wall>();
    }
}

void BuildSnake(engine::Scene& scene) {
    const GameTemplates& templates = GameTemplates::Get();
    SceneObject& snake = Make(scene, "Snake", {0.0f, 0.0f, 0.0f});
    snake.SetTag(Tags::player);

    SceneObject& head = Make(scene, "Head", {0.0f, 0.0f, Metrics::DEFAULT_HEIGHT}, &snake);
    head.SetTag(Tags::snakeHead);
    head.SetLayer(PhysicsLayers::Head);
    BoardPieces::AddVisual(head, "SnakeHead", glm::vec3(0.0f), glm::vec2(0.34f));
    head.AddComponent<engine::RigidBody>();
    head.AddComponent<engine::SphereCollider>(BoardPieces::kPieceRadius);
    head.AddComponent<SnakeHead>();
    head.AddComponent<HitSelfCollision>();

    for (int i = 1; i <= 2; ++i) {
        // Node1 and Node2 lie one and two steps from the head along +X. The parent stands at the
        // origin, so these are board positions too.
        SceneObject& node = Make(scene, "Node" + std::to_string(i),
                                 {Metrics::NODE_LEN * static_cast<float>(i), 0.0f, Metrics::DEFAULT_HEIGHT}, &snake);
        node.SetTag(Tags::node);
        node.SetLayer(PhysicsLayers::Body);
        BoardPieces::AddVisual(node, "SnakeNode", glm::vec3(0.0f), glm::vec2(0.3f));
        node.AddComponent<engine::RigidBody>();
        node.AddComponent<engine::SphereCollider>(BoardPieces::kPieceRadius).SetTrigger(true);
        node.AddComponent<SnakeNode>().isSecondNode = i == 1;
    }

    auto& controller = snake.AddComponent<PlayerController>();
    // A smaller interval makes a faster snake: it starts at 0.15, and the difficulty object gets
    // 0.06 as its lower limit.
    controller.movementFrequency = LevelTuning::kStepInterval;
    controller.SetNodeTemplate(&templates.Node());
    snake.AddComponent<PlayerInput>();
    snake.AddComponent<PlayerVFX>().SetHitEffect(&templates.HitEffect());
}

void BuildItems(engine::Scene& scene) {
    const GameTemplates& templates = GameTemplates::Get();
    SceneObject& obstacles = Make(scene, "ObstaclesParent", {0.0f, 0.0f, 0.0f});
    obstacles.SetTag(Tags::obstaclesParent);
    SceneObject& pickups = Make(scene, "PickupsParent", {0.0f, 0.0f, 0.0f});
    pickups.SetTag(Tags::pickupsParent);

    SceneObject& pool = Make(scene, "PoolManager", {0.0f, 0.0f, 0.0f});
    pool.SetTag(Tags::PoolManager);
    // The pool gets the same template pointers as the snake controller and the spawner, so a
    // template swapped there has to be swapped here too.
    pool.AddComponent<ObjectsPoolManager>(std::vector<ObjectsPoolManager::ObjectsPoolProperties>{
        {&templates.Node(), 60}, {&templates.FruitItem(), 2}, {&templates.BombItem(), 8}});

    SceneObject& spawner = Make(scene, "ItemSpawner", {0.0f, 0.0f, 0.0f});
    auto& itemSpawner = spawner.AddComponent<ItemSpawner>();
    // Both bomb types share one template, so whatever sets a big bomb apart cannot come from the
    // template.
    itemSpawner.pickups = {{ItemType::Fruit, &templates.FruitItem()},
                           {ItemType::Bomb, &templates.BombItem()},
                           {ItemType::BigBomb, &templates.BombItem()}};

    SceneObject& difficulty = Make(scene, "DifficultyProgression", {0.0f, 0.0f, 0.0f});
    auto& progression = difficulty.AddComponent<DifficultyProgression>();
    progression.minMovementFreq = LevelTuning::kStepIntervalFloor;
    progression.difficultyFactor.assign(std::begin(LevelTuning::kDifficultyFactor), std::end(LevelTuning::kDifficultyFactor));
}

}  // namespace

// Any area other than Egypt is drawn as the village, so a new area needs its own word here and
// looks named with that word plus "Ground" and "Wall".
void BuildLevelScene(engine::Scene& scene, Levels area) {
    const std::string theme = area == Levels::Egypt ? "Egypt" : "Village";
    BuildGround(scene, theme);
    BuildWalls(scene, theme);
    BuildSnake(scene);
    BuildItems(scene);
}
