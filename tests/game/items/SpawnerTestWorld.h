/*
 * Builds a running item world for each test and offers helpers to step it and look inside. The
 * member initialisers do the building, so declaration order is construction order: recording
 * devices, engine, game manager and sound, templates, then scene objects, pool and spawner. The
 * constructor body links these together and advances one frame. Tests then drive the world with
 * events and Frames, and read it through Items, Sounds and NextCandidate.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/RigidBody.h"
#include "engine/core/Template.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/items/Bomb.h"
#include "game/items/Fruit.h"
#include "game/items/ItemSpawner.h"
#include "game/audio/SoundManager.h"
#include "game/items/ObjectsPoolManager.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "services/Vibration.h"

// A small board for the item tests: the game manager, a pool with fruit and
// bomb templates, the pickups parent, a snake root whose first child is the
// head, the spawner, and a sound manager whose effects are recorded by file
// name ("COLLECT_FRUIT.wav", ...). Vibration requests are recorded too.
// Nothing of the real content is used.
struct SpawnerTestWorld : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr glm::vec3 kFruitScale{2.0f, 2.0f, 2.0f};
    static constexpr glm::vec3 kBombVisualScale{1.5f, 1.5f, 1.5f};

    // audio and vibrations come before the engine, so they are ready when MakeSoundManager
    // installs them and are destroyed after the engine.
    RecordingAudioDevice audio;
    std::vector<int> vibrations;
    engine::Engine engine;
    GameManager& game = *GameManager::Instance();
    SoundManager& sound = MakeSoundManager();

    engine::Template fruitTemplate{"Fruit", [](engine::SceneObject& root) {
                                       root.SetTag(Tags::fruit);
                                       root.GetTransform().SetLocalScale(kFruitScale);
                                       root.AddComponent<engine::SphereCollider>(0.15f).SetTrigger(true);
                                       root.AddComponent<Fruit>();
                                   }};
    engine::Template bombTemplate{"Bomb", [](engine::SceneObject& root) {
                                      root.SetTag(Tags::bomb);
                                      root.AddComponent<engine::SphereCollider>(0.15f).SetTrigger(true);
                                      // The visual is made in the root's own scene. Its scale is
                                      // separate from the root's, which stays untouched here.
                                      engine::SceneObject& visual = root.GetEngine().CreateObject("visual", &root.GetScene());
                                      visual.GetTransform().SetParent(&root.GetTransform(), false);
                                      visual.GetTransform().SetLocalScale(kBombVisualScale);
                                      root.AddComponent<Bomb>();
                                  }};
    engine::Template poolTemplate{"Pool", [this](engine::SceneObject& root) {
                                      root.SetTag(Tags::PoolManager);
                                      auto& pool = root.AddComponent<ObjectsPoolManager>();
                                      // Two fruit clones allow a replacement while the eaten one
                                      // still waits for its deactivation hook, and three bombs
                                      // cover a wave of three without growth.
                                      pool.ObjectsPoolPropertiesList = {{&fruitTemplate, 2}, {&bombTemplate, 3}};
                                  }};

    engine::SceneObject& pickupsParentObject = MakeTagged("Pickups", Tags::pickupsParent);
    engine::SceneObject& player = MakeTagged("Snake", Tags::player);
    engine::SceneObject& head = MakeChild(player, "Head");
    // Cloned only once the fruit and bomb templates exist, because the pool's list points to them.
    ObjectsPoolManager& pool = *engine.Clone(poolTemplate).GetComponent<ObjectsPoolManager>();
    engine::SceneObject& spawnerObject = engine.CreateObject("Spawner");
    ItemSpawner& spawner = spawnerObject.AddComponent<ItemSpawner>();

    SpawnerTestWorld() {
        game.player = player.GetRef();
        game.ObjectsPoolManager = pool.RefAs<ObjectsPoolManager>();
        game.gameState = GameState::Playing;
        // The Bomb entry has no template, so the bombs placed in the tests come from the BigBomb
        // entry.
        spawner.pickups = {{ItemType::Fruit, &fruitTemplate}, {ItemType::Bomb, nullptr}, {ItemType::BigBomb, &bombTemplate}};
        // Keep the head well away from the board unless a test places it.
        head.GetTransform().SetPosition({100.0f, 100.0f, 5.78f});
        engine.Advance(kFrame);
    }
    // The audio output and vibration device are set through static calls and refer to this
    // fixture. They are cleared here, before the members they point to are destroyed.
    ~SpawnerTestWorld() override {
        Vibration::SetDevice(nullptr);
        engine::AudioOutput::Install(nullptr);
    }

    SoundManager& MakeSoundManager() {
        engine::AudioOutput::Install(&audio);
        Vibration::SetDevice([this](int milliseconds) { vibrations.push_back(milliseconds); });
        engine::SceneObject& object = engine.CreateObject("Sound");
        object.AddComponent<engine::AudioSource>();
        SoundManager& manager = object.AddComponent<SoundManager>();
        // Each clip gets its file name as its name too, so the recorded effects can be compared
        // with file names.
        for (auto [name, file] : {std::pair{SoundEffectName::COLLECT_FRUIT, "COLLECT_FRUIT.wav"},
                                  {SoundEffectName::EAT_FRUIT, "EAT_FRUIT.wav"},
                                  {SoundEffectName::SPAWN_BOMB, "SPAWN_BOMB.wav"}})
            manager.soundEffectAudios.push_back({name, std::make_shared<engine::AudioClip>(file, file)});
        // Effects are on in a fresh store; this reads that state.
        manager.InitAudioButtons(nullptr, nullptr);
        return manager;
    }
    std::vector<std::string> Sounds() const { return audio.PlayedEffects(); }

    engine::SceneObject& MakeTagged(const std::string& name, const std::string& tag) {
        engine::SceneObject& object = engine.CreateObject(name);
        object.SetTag(tag);
        return object;
    }
    engine::SceneObject& MakeChild(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& child = engine.CreateObject(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }
    // At the default step 60 frames make one second, and 5 frames about 0.083 s.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.Advance(dt);
    }

    // The items under the pickups parent, in child order.
    std::vector<engine::SceneObject*> Items() const {
        // A snapshot: giving an item back detaches it and changes the parent's child list, so
        // callers can do that while looping over this copy.
        std::vector<engine::SceneObject*> out;
        for (engine::Transform* child : pickupsParentObject.GetTransform().Children()) out.push_back(&child->Owner());
        return out;
    }
    template <class T>
    std::vector<engine::SceneObject*> ItemsWith() const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* item : Items())
            if (item->GetComponent<T>()) out.push_back(item);
        return out;
    }

    // The cell the spawner will try next with the given grid step, drawn
    // from a copy of the engine's random source.
    glm::vec3 NextCandidate(float step, int skipDraws = 0) {
        // Working on a copy leaves the engine's source where it was, so repeated calls give the
        // same cell until the spawner draws.
        engine::Random copy = engine.GetRandom();
        for (int i = 0; i < skipDraws; ++i) copy.Bits();
        // x has to be drawn before y, as separate statements, to match the order in which the
        // spawner consumes values.
        const float x = copy.Range(-2.1000001f, 2.1000001f);
        const float y = copy.Range(-2.7f, 4.5f);
        // For example x = 1.0 becomes 0.9 with the fruit step of 0.3, and 1.05 with the bomb step
        // of 0.15.
        return {ItemSpawner::RoundToMultipleOf(x, step), ItemSpawner::RoundToMultipleOf(y, step), 5.78f};
    }
};
