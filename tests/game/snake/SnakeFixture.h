#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/RigidBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/core/GameManager.h"
#include "game/core/Metrics.h"
#include "game/core/Tags.h"
#include "game/items/ObjectsPoolManager.h"
#include "game/items/PooledObject.h"
#include "game/snake/HitSelfCollision.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"
#include "game/snake/PlayerVFX.h"
#include "game/snake/SnakeHead.h"
#include "game/snake/SnakeNode.h"

// Counts raises of the game-over event.
class GameOverCounter : public engine::Behaviour {
public:
    int count = 0;
    void OnGameOver() { ++count; }
};

// A game manager, an object pool with a node pool, and a snake cloned from a
// template the way the level scenes author it: a root tagged "Player" with
// the controller, the input and the effects, and three children (head, then
// two body nodes), each with a rigid body, a collider and a visual as its
// first child. Node triggers overlap their neighbours at the 0.3 spacing, so
// the head and the second node touch at every step; body nodes sit on a
// layer that does not meet itself.
struct SnakeFixture : ::testing::Test {
    static constexpr int kNodeLayer = 8;
    // Larger than half a step: neighbouring nodes overlap.
    static constexpr float kRadius = 0.16f;
    static constexpr float kStep = 0.3f;

    // Declared first so that it outlives the engine: the teardown's shutdown
    // warnings stay out of the test output.
    engine::ScopedLogCapture teardownLog;
    engine::Engine engine;
    GameManager* gm = nullptr;
    ObjectsPoolManager* pool = nullptr;
    engine::SceneObject* snake = nullptr;
    PlayerController* controller = nullptr;
    PlayerInput* input = nullptr;
    GameOverCounter* gameOvers = nullptr;

    engine::Template nodeTemplate{"Node", [this](engine::SceneObject& node) { BuildNode(node, false, true); }};
    engine::Template hitEffect{"HitEffect", [](engine::SceneObject&) {}};
    float movementFrequency = 0.1f;
    bool secondNodeIgnoresHead = true;
    engine::Template snakeTemplate{"Snake", [this](engine::SceneObject& root) { BuildSnake(root); }};

    static void AddVisual(engine::SceneObject& node) {
        engine::SceneObject& visual = node.GetEngine().CreateObject("Visual", &node.GetScene());
        visual.GetTransform().SetParent(&node.GetTransform(), false);
    }

    void BuildNode(engine::SceneObject& node, bool second, bool pooled) {
        node.SetTag(Tags::node);
        node.SetLayer(kNodeLayer);
        node.AddComponent<engine::RigidBody>();
        node.AddComponent<engine::SphereCollider>(kRadius).SetTrigger(true);
        node.AddComponent<SnakeNode>().isSecondNode = second;
        if (pooled) node.AddComponent<PooledObject>();
        AddVisual(node);
    }

    engine::SceneObject& Child(engine::SceneObject& root, const std::string& name) {
        engine::SceneObject& child = engine.CreateObject(name, &root.GetScene());
        child.GetTransform().SetParent(&root.GetTransform(), false);
        return child;
    }

    void BuildSnake(engine::SceneObject& root) {
        root.SetTag(Tags::player);
        root.AddComponent<PlayerController>().movementFrequency = movementFrequency;
        root.GetComponent<PlayerController>()->SetNodeTemplate(&nodeTemplate);
        root.AddComponent<PlayerInput>();
        root.AddComponent<PlayerVFX>().SetHitEffect(&hitEffect);

        engine::SceneObject& head = Child(root, "Head");
        head.SetTag(Tags::snakeHead);
        head.AddComponent<engine::RigidBody>();
        head.AddComponent<engine::SphereCollider>(kRadius);
        head.AddComponent<SnakeHead>();
        head.AddComponent<HitSelfCollision>();
        AddVisual(head);
        BuildNode(Child(root, "Node1"), secondNodeIgnoresHead, false);
        BuildNode(Child(root, "Node2"), false, false);
    }

    // Makes the world; the snake starts at `start` heading `dir`.
    void Make(glm::vec3 start = {0.0f, 0.0f, 0.0f}, PlayerDirection dir = PlayerDirection::Left) {
        engine.Physics().SetLayerCollision(kNodeLayer, kNodeLayer, false);
        gm = GameManager::Instance();
        engine::SceneObject& poolObject = engine.CreateObject("Pool");
        poolObject.SetTag(Tags::PoolManager);
        pool = &poolObject.AddComponent<ObjectsPoolManager>(
            std::vector<ObjectsPoolManager::ObjectsPoolProperties>{{&nodeTemplate, 2}});
        gm->ObjectsPoolManager = pool->RefAs<ObjectsPoolManager>();

        snake = &engine.Clone(snakeTemplate);
        gm->player = snake->GetRef();
        controller = snake->GetComponent<PlayerController>();
        input = snake->GetComponent<PlayerInput>();
        controller->SetSnakeInitialPosAndDir(start, dir);

        engine::SceneObject& counterObject = engine.CreateObject("GameOverCounter");
        gameOvers = &counterObject.AddComponent<GameOverCounter>();
        gm->GameOverEvent.AddListener(gameOvers, &GameOverCounter::OnGameOver);
    }

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.Advance(dt);
    }

    glm::vec3 NodePosition(std::size_t i) const { return controller->Nodes().at(i)->Position(); }
    glm::vec3 HeadPosition() const { return NodePosition(0); }
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what = "") {
    constexpr float kTolerance = 1e-4f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}
