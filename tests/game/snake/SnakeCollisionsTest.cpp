/*
 * Checks which contacts end the game: the head against a wall, anything but fruit entering a body
 * node, and a solid contact between the head and a node. Each of them goes through the
 * GameManager, so the tests set its state, let physics run and count the game-over events with a
 * listener. Contacts outside play must count for nothing, and one that lasts must count once. The
 * closing tests follow the head's fruit listener as the snake is switched off and on and as the
 * engine shuts down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SnakeFixture.h"
#include "engine/base/Log.h"
#include "game/snake/Wall.h"

namespace {

constexpr float kZ = Metrics::DEFAULT_HEIGHT;

// Searches the objects of each scene by exact name. Objects already asked to be destroyed are
// still listed until the engine removes them, so they are left out of the count.
std::vector<engine::SceneObject*> ObjectsNamed(engine::Engine& engine, const std::string& name) {
    std::vector<engine::SceneObject*> found;
    for (const auto& scene : engine.Scenes())
        for (const auto& object : scene->Objects())
            if (object->Name() == name && !object->IsDestroyRequested()) found.push_back(object.get());
    return found;
}

// Records where the head was when the game ended.
class HeadAtGameOver : public engine::Behaviour {
public:
    // Must be set before the event is raised, as OnGameOver reads through it without a check.
    engine::Ref<engine::SceneObject> head;
    glm::vec3 position{0.0f};
    void OnGameOver() { position = head->GetTransform().Position(); }
};

using SnakeCollisions = SnakeFixture;

TEST_F(SnakeCollisions, RunningIntoAWallEndsTheGameOnceWithOneHitEffectAtTheHead) {
    Make({0.0f, 0.0f, 0.0f}, PlayerDirection::Left);
    engine::SceneObject& wall = engine.CreateObject("Wall");
    // Centred at x -1.05 and 0.3 wide, the wall reaches from -1.2 to -0.9, so its near face lies
    // on the head's third cell.
    wall.GetTransform().SetPosition({-1.05f, 0.0f, kZ});
    wall.AddComponent<engine::BoxCollider>(glm::vec3(0.3f, 3.0f, 1.0f)).SetTrigger(true);
    wall.AddComponent<Wall>();
    auto& recorder = engine.CreateObject("Recorder").AddComponent<HeadAtGameOver>();
    // The head is the snake's first child.
    recorder.head = snake->GetTransform().GetChild(0)->Owner().GetRef();
    gm->GameOverEvent.AddListener(&recorder, &HeadAtGameOver::OnGameOver);
    gm->gameState = GameState::Playing;

    // Far more frames than the way to the wall needs, so a repeated game over or a second effect
    // would have time to appear.
    Frames(100);  // the head reaches the wall on its third step and then presses on into it

    EXPECT_EQ(gameOvers->count, 1);
    EXPECT_EQ(gm->gameState, GameState::GameOver);
    // Two steps bring the head to -0.6, so a position beyond that means the contact came during
    // the third step and not earlier.
    EXPECT_LT(recorder.position.x, -0.6f);
    const auto effects = ObjectsNamed(engine, "HitEffect(Clone)");
    ASSERT_EQ(effects.size(), 1u);
    ExpectNear(effects[0]->GetTransform().Position(), recorder.position, "hit effect at the head");
    EXPECT_EQ(effects[0]->GetTransform().Parent(), nullptr);
    // The quaternion is given with w first, so this is no rotation at all.
    EXPECT_EQ(effects[0]->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Wall, ContactsCountOnlyWhilePlaying) {
    const GameState states[] = {GameState::Playing, GameState::Paused, GameState::MainMenu, GameState::GameOver};
    // Each state gets an engine and listener of its own, and the manager is looked up again, so a
    // game over in one round cannot affect the count of the next.
    for (GameState state : states) {
        engine::Engine world;
        GameManager* manager = GameManager::Instance();
        auto& counter = world.CreateObject("Counter").AddComponent<GameOverCounter>();
        manager->GameOverEvent.AddListener(&counter, &GameOverCounter::OnGameOver);
        engine::SceneObject& wall = world.CreateObject("Wall");
        wall.AddComponent<engine::BoxCollider>(glm::vec3(0.3f)).SetTrigger(true);
        wall.AddComponent<Wall>();
        // Neither object is moved from where it was created, so the two overlap as soon as physics
        // runs. The visitor's name and missing tag show that the wall does not ask who touches it.
        engine::SceneObject& visitor = world.CreateObject("Anything");
        visitor.AddComponent<engine::RigidBody>();
        visitor.AddComponent<engine::SphereCollider>(0.1f);
        // Set before the only Advance, because the contact is reported in that one physics step.
        manager->gameState = state;
        world.Advance(0.02f);
        EXPECT_EQ(counter.count, state == GameState::Playing ? 1 : 0) << ToString(state);
    }
}

class SecondNodePair : public SnakeFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondNodePair, HeadTouchingTheSecondNodeNeverEndsTheGame) {
    // Has to be set before Make, which builds the snake's colliders.
    secondNodeIgnoresHead = GetParam();
    engine::ScopedLogCapture log;
    // Starts far to the right because some twenty steps of 0.3 carry the head about 6 units to the
    // left.
    Make({2.1f, 0.0f, 0.0f}, PlayerDirection::Left);
    gm->gameState = GameState::Playing;

    Frames(150);  // about twenty steps, the head and the second node touching all along

    if (secondNodeIgnoresHead) {
        EXPECT_EQ(gameOvers->count, 0);
        EXPECT_EQ(gm->gameState, GameState::Playing);
    } else {
        // The same layout without the ignored pair shows that the two do touch.
        EXPECT_EQ(gameOvers->count, 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Head collided with node Node1"));
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheIgnoredPair, SecondNodePair, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Ignored" : "NotIgnored";
                         });

// A visitor's tag and the game state, with whether its entry into a body node should end the game.
struct NodeVisitorCase {
    const char* tag;
    GameState state;
    bool endsGame;
};

void PrintTo(const NodeVisitorCase& c, std::ostream* out) { *out << c.tag << " while " << ToString(c.state); }

class NodeVisitors : public SnakeFixture, public ::testing::WithParamInterface<NodeVisitorCase> {};

TEST_P(NodeVisitors, AnythingButFruitEnteringABodyNodeEndsTheGameWhilePlaying) {
    const NodeVisitorCase c = GetParam();
    engine::ScopedLogCapture log;
    Make({0.0f, 0.0f, 0.0f}, PlayerDirection::Left);
    gm->gameState = c.state;
    engine::SceneObject& visitor = engine.CreateObject("Visitor");
    visitor.SetTag(c.tag);
    // Placed on the last node, away from the head, so that the contact is with a body node and the
    // log names Node2.
    visitor.GetTransform().SetPosition(NodePosition(2));
    visitor.AddComponent<engine::SphereCollider>(0.14f).SetTrigger(true);

    Frames(1);

    EXPECT_EQ(gameOvers->count, c.endsGame ? 1 : 0) << c.tag;
    // The message is logged only when the contact ends the game, so a fruit or a contact outside
    // play leaves no line.
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Visitor collided with node Node2"), c.endsGame) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(Tags, NodeVisitors,
                         ::testing::Values(NodeVisitorCase{"Fruit", GameState::Playing, false},
                                           NodeVisitorCase{"Bomb", GameState::Playing, true},
                                           NodeVisitorCase{"Untagged", GameState::Playing, true},
                                           NodeVisitorCase{"Untagged", GameState::Paused, false},
                                           NodeVisitorCase{"Untagged", GameState::GameOver, false}),
                         [](const ::testing::TestParamInfo<NodeVisitorCase>& info) {
                             // Joins tag and state, for example "BombPlaying", which keeps the
                             // three Untagged rows distinct.
                             return std::string(info.param.tag) + ToString(info.param.state);
                         });

TEST(HitSelfCollision, SolidContactWithANodeEndsTheGameWhilePlaying) {
    struct Case {
        const char* tag;
        GameState state;
        int gameOvers;
    };
    // Only the first row meets both conditions, the tag "Node" and the playing state. Each other
    // row breaks one of them.
    const Case cases[] = {{"Node", GameState::Playing, 1},
                          {"Untagged", GameState::Playing, 0},
                          {"Fruit", GameState::Playing, 0},
                          {"Node", GameState::Paused, 0},
                          {"Node", GameState::GameOver, 0}};
    for (const Case& c : cases) {
        engine::Engine world;
        engine::ScopedLogCapture log;
        GameManager* manager = GameManager::Instance();
        auto& counter = world.CreateObject("Counter").AddComponent<GameOverCounter>();
        manager->GameOverEvent.AddListener(&counter, &GameOverCounter::OnGameOver);
        engine::SceneObject& self = world.CreateObject("Head");
        self.AddComponent<engine::RigidBody>();
        // Neither sphere is made a trigger, so the engine reports a solid collision here, unlike
        // the trigger entries tested above.
        self.AddComponent<engine::SphereCollider>(0.1f);
        self.AddComponent<HitSelfCollision>();
        engine::SceneObject& other = world.CreateObject("Other");
        other.SetTag(c.tag);
        other.AddComponent<engine::SphereCollider>(0.1f);
        manager->gameState = c.state;
        world.Advance(0.02f);
        EXPECT_EQ(counter.count, c.gameOvers) << c.tag << " " << ToString(c.state);
        // The logged message belongs to the trigger path of the body nodes; this check keeps the
        // two paths apart.
        EXPECT_FALSE(log.Sink().Contains("collided")) << "the solid contact logs nothing";
    }
}

using SnakeHeadTest = SnakeFixture;

TEST_F(SnakeHeadTest, EatingShakesTheBodyOnlyWhileTheHeadIsEnabledAndRegisteredOnce) {
    Make();
    Frames(1);
    // Counts the tweens started by one fruit as the difference in active tweens right after the
    // event, before any frame can end one. The frames that follow let them run out, so that the
    // next call starts from a quiet count.
    auto shakesPerFruit = [&] {
        const std::size_t before = engine.Tweens().ActiveCount();
        gm->FruitAteEvent.Raise(10, glm::vec3(0.0f));
        const std::size_t started = engine.Tweens().ActiveCount() - before;
        Frames(30);  // every shake is over
        return started;
    };
    EXPECT_EQ(shakesPerFruit(), 3u) << "one shake per node";

    snake->SetActive(false);
    EXPECT_EQ(shakesPerFruit(), 0u) << "the disabled head does not listen";
    snake->SetActive(true);
    // A listener added again on enabling without having been removed on disabling would give 6
    // here.
    EXPECT_EQ(shakesPerFruit(), 3u) << "listening again, once";
}

TEST_F(SnakeHeadTest, DisablingTheHeadAtShutdownRemovesNothingAndReportsNothing) {
    Make();
    Frames(1);
    // Quit comes before the capture, so the lines examined are those logged from the head's
    // disabling on and not those of the shutdown itself.
    engine.Quit();
    engine::ScopedLogCapture log;
    snake->GetTransform().GetChild(0)->Owner().SetActive(false);
    // Info lines are allowed and an empty log passes; a line of another level fails and prints its
    // text.
    for (const engine::LogLine& line : log.Sink().Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
