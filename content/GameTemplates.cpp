/*
 * Builds the prefabricated objects the game spawns and keeps them behind one shared instance. The
 * constructor only stores recipes: each template holds a function that tags, layers and equips a
 * root object handed to it. Small helpers hold the steps shared by the body node and by the two
 * ghost pieces, while the score texts and obstacles are generated from tables. Callers receive
 * references or pointers into the shared instance, which keeps ownership of every template.
 */
#include "content/GameTemplates.h"

#include "content/BoardPieces.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"
#include "engine/core/ParticleBurst.h"
#include "engine/core/RigidBody.h"
#include "engine/core/SpriteRenderer.h"
#include "game/core/Tags.h"
#include "game/items/Bomb.h"
#include "game/items/DestroyDelayed.h"
#include "game/items/DestroyDelayedGeneric.h"
#include "game/items/Fruit.h"
#include "game/items/PooledObject.h"
#include "game/score/ScoreText.h"
#include "game/snake/SnakeNode.h"
#include "game/snake/Wall.h"

namespace {

using engine::SceneObject;
using engine::Template;

struct ObstacleKind {
    // Serves three times: as the lookup key, the template's name and the name of the look to draw.
    const char* key;
    int width;   // cells along X before rotation
    int height;  // cells along Y
};

// Footprints of the obstacle kinds on the 0.3 grid; a level places an
// obstacle at the centre of its footprint.
constexpr ObstacleKind kObstacles[] = {
    {"Fence", 3, 1}, {"House", 2, 2}, {"Tree", 1, 1},   {"Well", 1, 1},
    {"Pyramid", 2, 2}, {"Obelisk", 1, 1}, {"Palm", 1, 1}, {"Column", 1, 1},
};

void BodyNode(SceneObject& node, bool second) {
    node.SetTag(Tags::node);
    node.SetLayer(PhysicsLayers::Body);
    BoardPieces::AddVisual(node, "SnakeNode", glm::vec3(0.0f), glm::vec2(0.3f));
    node.AddComponent<engine::RigidBody>();
    node.AddComponent<engine::SphereCollider>(BoardPieces::kPieceRadius).SetTrigger(true);
    node.AddComponent<SnakeNode>().isSecondNode = second;
}

// Pale and see-through, so the ghost reads as a shadow of another game.
constexpr glm::vec4 kGhostTint{0.75f, 0.85f, 1.0f, 0.38f};

// Adds no tag, layer or collider, so a ghost piece takes no part in collisions. The look must come
// with a ModelRenderer, since the pointer is used unchecked.
void GhostPiece(SceneObject& piece, const std::string& look) {
    BoardPieces::AddVisual(piece, look, glm::vec3(0.0f), glm::vec2(0.0f))
        .GetComponent<engine::ModelRenderer>()
        ->SetTint(kGhostTint);
}

}  // namespace

// The instance is built on the first call and lives until the program exits, so references taken
// from it stay valid throughout the run.
const GameTemplates& GameTemplates::Get() {
    static const GameTemplates templates;
    return templates;
}

// An unknown key gives null and adds no entry; the match is exact, including case. The map keeps
// ownership of the result.
const engine::Template* GameTemplates::Obstacle(const std::string& key) const {
    auto found = obstacles_.find(key);
    return found == obstacles_.end() ? nullptr : found->second.get();
}

GameTemplates::GameTemplates() {
    node_ = std::make_unique<Template>("SnakeNode", [](SceneObject& node) {
        BodyNode(node, false);
        // Added here and not in BodyNode, so the shared builder stays free of the pool marker.
        node.AddComponent<PooledObject>();
    });

    ghostHead_ = std::make_unique<Template>("GhostHead", [](SceneObject& piece) { GhostPiece(piece, "SnakeHead"); });
    ghostNode_ = std::make_unique<Template>("GhostNode", [](SceneObject& piece) { GhostPiece(piece, "SnakeNode"); });

    fruit_ = std::make_unique<Template>("Fruit", [](SceneObject& fruit) {
        fruit.SetTag(Tags::fruit);
        fruit.SetLayer(PhysicsLayers::Items);
        BoardPieces::AddVisual(fruit, "Fruit", glm::vec3(0.0f), glm::vec2(0.26f));
        fruit.AddComponent<engine::SphereCollider>(BoardPieces::kPieceRadius).SetTrigger(true);
        fruit.AddComponent<Fruit>().scoreAddition = 10;
    });

    bomb_ = std::make_unique<Template>("Bomb", [](SceneObject& bomb) {
        bomb.SetTag(Tags::bomb);
        bomb.SetLayer(PhysicsLayers::Items);
        BoardPieces::AddVisual(bomb, "Bomb", glm::vec3(0.0f), glm::vec2(0.28f));
        bomb.AddComponent<engine::SphereCollider>(BoardPieces::kPieceRadius).SetTrigger(true);
        auto& behaviour = bomb.AddComponent<Bomb>();
        behaviour.Minimum = 3.0f;
        behaviour.Maximum = 11.0f;
    });

    hitEffect_ = std::make_unique<Template>("HitEffect", [](SceneObject& effect) {
        // Indices 0, 3, 6, 9 and 12 become smoke and the rest sparks: 5 and 9 of the 14.
        for (int i = 0; i < 14; ++i) BoardPieces::AddVisual(effect, i % 3 == 0 ? "HitSmoke" : "HitSpark");
        effect.AddComponent<engine::ParticleBurst>();
        effect.AddComponent<DestroyDelayedGeneric>().duration = 1.0f;
    });

    struct Floating {
        const char* name;
        const char* text;
        glm::vec4 colour;
        // Used for both sides of the sprite's size.
        float height;
        float life;
        // The text pops up from this scale to full size.
        float startScale;
    };
    // Row order is the index that ScoreText(index) takes, and there must be a row for each slot of
    // scoreTexts_, whose size bounds the loop below.
    const Floating texts[] = {
        {"ScoreText5", "+5", {1.0f, 1.0f, 1.0f, 1.0f}, 0.32f, 0.6f, 0.5f},
        {"ScoreText10", "+10", {1.0f, 0.93f, 0.35f, 1.0f}, 0.34f, 0.6f, 0.5f},
        {"ScoreText20", "+20", {1.0f, 0.62f, 0.22f, 1.0f}, 0.38f, 0.7f, 0.45f},
        {"ScoreText50", "+50", {1.0f, 0.42f, 0.62f, 1.0f}, 0.44f, 0.8f, 0.4f},
        {"NewBestText", "NEW BEST!", {1.0f, 0.84f, 0.2f, 1.0f}, 0.5f, 1.4f, 0.3f},
    };
    for (std::size_t i = 0; i < scoreTexts_.size(); ++i) {
        // Captured by value because the recipe outlives this constructor and its local table; the
        // name and text pointers refer to string literals, which last.
        const Floating f = texts[i];
        scoreTexts_[i] = std::make_unique<Template>(f.name, [f](SceneObject& text) {
            text.GetTransform().SetLocalScale(glm::vec3(f.startScale));
            auto& sprite = text.AddComponent<engine::SpriteRenderer>();
            sprite.SetText(f.text);
            sprite.SetSize({f.height, f.height});
            sprite.SetColor(f.colour);
            // The leading :: is needed: inside this class, plain ScoreText names the accessor
            // method.
            auto& behaviour = text.AddComponent<::ScoreText>();
            behaviour.aliveDuration = f.life;
            behaviour.textColor = f.colour;
            text.AddComponent<DestroyDelayed>();
        });
    }

    for (const ObstacleKind& kind : kObstacles) {
        // The box is 0.1 smaller than its footprint, leaving 0.05 free on each side, so pieces in
        // neighbouring cells don't touch it. A Fence of 3 x 1 cells gets 0.8 x 0.2.
        const glm::vec3 size(0.3f * static_cast<float>(kind.width) - 0.1f, 0.3f * static_cast<float>(kind.height) - 0.1f, 0.6f);
        const std::string look = kind.key;
        obstacles_[kind.key] = std::make_unique<Template>(kind.key, [size, look](SceneObject& obstacle) {
            obstacle.SetTag(Tags::obstacle);
            obstacle.SetLayer(PhysicsLayers::Board);
            // The shadow reaches 0.06 past the box on each side: 0.92 x 0.32 for a Fence.
            BoardPieces::AddVisual(obstacle, look, glm::vec3(0.0f, 0.0f, 0.15f), glm::vec2(size) + 0.12f);
            obstacle.AddComponent<engine::BoxCollider>(size).SetTrigger(true);
            obstacle.AddComponent<Wall>();
        });
    }
}
