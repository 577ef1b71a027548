#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Random.h"
#include "engine/core/Behaviour.h"
#include "engine/core/KeyPresses.h"
#include "engine/core/PhysicsSystem.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The engine: scenes and their objects, the frame, time, routines, tweens and
// physics. One engine is current at a time (Engine::Current()); game code
// reaches it through that, tests make a fresh one per test.
class Engine {
public:
    // Scene number of the scene that holds objects marked to survive scene changes.
    static constexpr int kSurvivingSceneNumber = -1;
    using SceneRecipe = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    // Counts engines made in this process; a new run of the game starts with each.
    std::uint64_t Generation() const { return generation_; }

    // ---- the frame
    // Runs one frame of dt seconds of unscaled time, in this order:
    //  1. platform events (the event pump), then finished scene loads and
    //     unloads, and the routines waiting for them;
    //  2. before-first-frame hooks of behaviours enabled since the last frame;
    //  3. physics steps of 0.02 s of scaled time, as many as are owed (at most
    //     kMaxPhysicsStepsPerFrame): physics-step hooks, physics-step tweens,
    //     then contacts and their enter hooks;
    //  4. per-frame hooks;
    //  5. routines waiting for seconds, the next frame, a condition or a routine;
    //  6. per-frame tweens;
    //  7. after-update hooks;
    //  8. drawing (the drawer);
    //  9. routines waiting for the end of the frame (then the key presses
    //     of this frame are forgotten);
    // 10. destruction of objects destroyed during the frame.
    void Advance(float dt);
    void SetEventPump(std::function<void()> pump) { eventPump_ = std::move(pump); }
    void SetDrawer(std::function<void()> drawer) { drawer_ = std::move(drawer); }

    // ---- rest
    // Whether a frame may change anything by itself: a tween or a timed
    // routine that moves on, a scene load, first-frame hooks or destruction
    // pending, an enabled behaviour that says so (Behaviour::NeedsFrames), or
    // a change made after the last frame was drawn (an object destroyed, a
    // routine run at the frame's end), which only the next frame shows.
    // While it is false, no input comes and nothing new was drawn, a loop may
    // sleep until an event or SecondsUntilTimedWake.
    bool NeedsFrames() const;
    // Unscaled seconds until a routine waiting for seconds wakes; infinity
    // when none will (none waits, or time stands still).
    double SecondsUntilTimedWake() const;
    // Time that passed without frames (a loop slept): the clocks move on, so
    // routines waiting for seconds wake on time, and nothing else happens.
    void PassIdleTime(double seconds);

    const Time& GetTime() const { return time_; }
    // The clocks and the physics backlog at one moment: what a replay of a
    // game must restore to run the game's frames as they first ran.
    struct ClockState {
        double time = 0.0;
        double unscaledTime = 0.0;
        double physicsTime = 0.0;
        double physicsBacklog = 0.0;
        float timeScale = 1.0f;
    };
    ClockState SaveClock() const;
    // Sets the clocks within a frame; routines waiting for seconds keep the
    // time they still have to wait.
    void RestoreClock(const ClockState& clock);
    float TimeScale() const { return time_.timeScale; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    PhysicsSystem& Physics() { return physics_; }
    // Keys pressed since the last frame; cleared as each frame ends.
    KeyPresses& Keys() { return keys_; }

    // ---- scene objects
    // Makes an empty object at the root of a scene (the active scene when none is given).
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
    // Makes a clone of a template, named "<name>(Clone)", under a parent or at
    // the root of the active scene. A clone of an active template has run its
    // creation and enable hooks when this returns.
    SceneObject& Clone(const Template& recipe, Transform* parent = nullptr);
    SceneObject& Clone(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                       Transform* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    void Destroy(SceneObject& object);
    void MarkSurviveSceneChanges(SceneObject& object);

    // The first active object with the tag in all loaded scenes, or null.
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    // The first active and enabled behaviour of a type in all loaded scenes, or null.
    template <class T>
    T* FindActiveBehaviour() const {
        for (Scene* scene : SearchOrder())
            for (const auto& object : scene->Objects()) {
                if (!object->ActiveInHierarchy() || object->hooksDeferred_ || object->destroyRequested_) continue;
                for (const auto& c : object->Components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled()) return t;
            }
        return nullptr;
    }

    // ---- scenes
    void RegisterScene(int number, std::string name, SceneRecipe recipe);
    // Loads a scene at once (start-up). Loading a loaded scene returns it.
    Scene* LoadSceneNow(int number);
    // Loads a scene next to the loaded ones; done on a later frame.
    SceneOperation LoadSceneInBackground(int number);
    // Unloads a scene, destroying its objects; done on a later frame.
    SceneOperation UnloadSceneInBackground(int number);
    Scene* GetScene(int number) const;
    bool IsSceneLoaded(int number) const { return GetScene(number) != nullptr; }
    Scene& ActiveScene() const { return *activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }

    // Holds back creation hooks of objects made inside it until the outermost
    // scope ends; then they run in the order the objects were made.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& engine);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& engine_;
    };

    // ---- application
    void NotifyFocus(bool focused);
    // Runs the application-quit hooks once.
    void Quit();
    bool HasQuit() const { return quit_; }

private:
    friend class SceneObject;
    friend class Behaviour;

    struct SceneRequest {
        int number;
        bool load;
        std::shared_ptr<bool> done;
    };

    std::vector<Scene*> SearchOrder() const;
    Scene& SurvivingScene();
    Scene& MakeScene(int number);
    void BuildScene(Scene& scene);
    void CommitObject(SceneObject& object);
    void RegisterBehaviour(Behaviour& behaviour);
    void QueueFirstFrame(Behaviour& behaviour);
    // Keeps hooksLive_ in step with a behaviour's started and enabled state.
    void NoteHookState(const Behaviour& behaviour);
    void RunFirstFrameHooks();
    void ProcessSceneRequests();
    void UnloadNow(int number);
    void DestroyNow(SceneObject& object);
    void ProcessDestroyQueue();
    void MoveToScene(SceneObject& object, Scene& scene);
    // Calls `fn` on the behaviours that get the frame hook `hook` now.
    template <class Fn>
    void ForEachLiveBehaviour(std::uint8_t hook, Fn&& fn);

    static Engine* current_;
    std::uint64_t generation_;
    Time time_;
    double physicsBacklog_ = 0.0;
    Random random_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    PhysicsSystem physics_;
    KeyPresses keys_;
    std::function<void()> eventPump_;
    std::function<void()> drawer_;

    std::map<int, std::pair<std::string, SceneRecipe>> sceneRecipes_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::vector<SceneRequest> sceneRequests_;

    std::vector<Behaviour*> behaviours_;
    // One byte per entry of behaviours_: while it is started and enabled in an
    // active object, the bits of the frame hooks (Behaviour::kFrameHook...) it
    // has its own code for, as far as known; else 0. The frame's hook walks
    // read these bytes eight at a time and touch only the behaviours that get
    // the hook (most screens' widgets are hidden, most behaviours have no
    // frame hooks).
    std::vector<std::uint8_t> hooksLive_;
    bool behavioursHaveGaps_ = false;
    std::vector<Ref<Behaviour>> firstFrameQueue_;
    std::vector<Ref<Behaviour>> firstFrameBatch_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<SceneObject*> pendingCommit_;
    bool changedAfterDrawing_ = false;
    int constructionDepth_ = 0;
    std::uint32_t nextObjectId_ = 1;
    bool quit_ = false;
    bool destroying_ = false;
};

}  // namespace engine
