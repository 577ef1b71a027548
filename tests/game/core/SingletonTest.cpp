/*
 * Follows Instance() through a run: it finds an instance already in a scene or creates one that
 * outlives scene unloads, and once that instance is destroyed or the engine quits, it returns null
 * with a warning. A new Engine starts afresh. Each test builds its Engine before calling
 * Instance(), which takes no engine as an argument. Two small managers cover finding, creating and
 * self-reference, while GameManager is used where the warning is checked.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"

using engine::Engine;

namespace {

class ProbeManager : public Singleton<ProbeManager> {
public:
    static constexpr std::string_view FullName() { return "ProbeManager"; }
};

// Reaches for itself while it is being created, as a manager that registers
// on its own events through Instance() would.
class SelfReachingManager : public Singleton<SelfReachingManager> {
public:
    static constexpr std::string_view FullName() { return "SelfReachingManager"; }
    // This runs while the outer Instance() call is still creating the object. The nested call has
    // to return this object and not start a second creation.
    void OnCreated() override { seenFromCreation = Instance(); }
    SelfReachingManager* seenFromCreation = nullptr;
};

// Adds up the objects of all scenes the engine lists, so one created outside the test's own scene
// is counted too.
std::size_t ObjectCount(const Engine& engine) {
    std::size_t count = 0;
    for (const auto& scene : engine.Scenes()) count += scene->Objects().size();
    return count;
}

const std::string kDestroyedWarning = "[Singleton] Instance 'GameManager' already destroyed. Returning null.";

}  // namespace

TEST(Singleton, FindsTheOneInTheScenesAndCreatesNothing) {
    Engine engine;
    engine::SceneObject& managers = engine.CreateObject("Managers");
    ProbeManager& placed = managers.AddComponent<ProbeManager>();
    // Taken before the first Instance() call, so an object added by the lookup would show as a
    // difference.
    const std::size_t objects = ObjectCount(engine);

    EXPECT_EQ(ProbeManager::Instance(), &placed);
    EXPECT_EQ(ProbeManager::Instance(), &placed);
    EXPECT_EQ(ObjectCount(engine), objects);
    // Only a created instance is marked to survive scene changes.
    EXPECT_EQ(managers.GetScene().Number(), 0);
}

TEST(Singleton, CreatesANamedInstanceThatSurvivesASceneUnload) {
    Engine engine;
    engine.RegisterScene(1, "Village", [](engine::Scene&) {});
    engine.LoadSceneNow(1);

    ProbeManager* created = ProbeManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Owner().Name(), "ProbeManager (Singleton)");
    EXPECT_EQ(ProbeManager::Instance(), created);

    const engine::SceneOperation unload0 = engine.UnloadSceneInBackground(0);
    const engine::SceneOperation unload1 = engine.UnloadSceneInBackground(1);
    engine.Advance(0.02f);
    // Both unloads must be complete, or the survival checked below could be due to one still
    // pending.
    ASSERT_TRUE(unload0.IsDone() && unload1.IsDone());
    EXPECT_EQ(ProbeManager::Instance(), created);
    EXPECT_EQ(created->Owner().Name(), "ProbeManager (Singleton)");
}

TEST(Singleton, AfterDestructionWarnsAndReturnsNullEvenWithAnotherInstance) {
    Engine engine;
    engine::ScopedLogCapture log;
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    engine.Destroy(first->Owner());
    engine.Advance(0.02f);

    // A new manager in the scene doesn't undo the shutdown: the calls below still return null.
    engine.CreateObject("Managers").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    std::size_t warnings = 0;
    for (const auto& line : log.Sink().Lines())
        if (line.level == engine::LogLevel::Warning && line.text == kDestroyedWarning) ++warnings;
    // One warning for each of the two calls, not just for the first.
    EXPECT_EQ(warnings, 2u);
}

TEST(Singleton, QuittingShutsItDown) {
    Engine engine;
    engine::ScopedLogCapture log;
    ASSERT_NE(GameManager::Instance(), nullptr);
    engine.Quit();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, kDestroyedWarning));
}

TEST(Singleton, EachEngineIsANewRun) {
    {
        Engine first;
        ASSERT_NE(GameManager::Instance(), nullptr);
    }  // tearing the engine down destroys the instance
    Engine second;
    // Capturing starts after the first engine is gone, so its messages can't be mistaken for the
    // second's.
    engine::ScopedLogCapture log;
    GameManager* fresh = GameManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Owner().Name(), "GameManager (Singleton)");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "already destroyed"));
}

TEST(Singleton, ACreatedInstanceReachingForItselfOnCreationGetsItself) {
    Engine engine;
    SelfReachingManager* created = SelfReachingManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->seenFromCreation, created);
    // One object in all: the nested call made no second one.
    EXPECT_EQ(ObjectCount(engine), 1u);
}
