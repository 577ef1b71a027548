/*
 * Advances the world frame by frame, makes and destroys scene objects, and loads and unloads
 * scenes. Advance sets the order of the hooks; behaviours are reached through behaviours_, which
 * runs parallel to the bytes of hooksLive_, both indexed by registryIndex_. A new object gets its
 * activation hooks in CommitObject, at once or when the outermost ConstructionScope closes.
 * Destroy merely queues an object; ProcessDestroyQueue hands it to DestroyNow, which runs its last
 * hooks and frees it. Background scene requests are likewise queued, until a frame begins.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

// The engine constructed last. Destroying an older engine leaves it alone.
Engine* Engine::current_ = nullptr;

namespace {
std::uint64_t g_generation = 0;
}

// Scene 0 exists from the start, empty and active, so objects can be created before any scene is
// loaded.
Engine::Engine() : generation_(++g_generation), tweens_(), physics_(*this) {
    current_ = this;
    behaviours_.reserve(1024);
    firstFrameQueue_.reserve(256);
    firstFrameBatch_.reserve(256);
    destroyQueue_.reserve(256);
    activeScene_ = &MakeScene(0);
    scenes_.back()->name_ = "Main";
}

Engine::~Engine() {
    // Tear down every scene as an unload would, newest first, then the
    // surviving objects, so destruction hooks see a consistent world.
    while (!scenes_.empty()) UnloadNow(scenes_.back()->Number());
    if (current_ == this) current_ = nullptr;
}

Engine* Engine::Current() { return current_; }

// ---------------------------------------------------------------- the frame

template <class Fn>
void Engine::ForEachLiveBehaviour(std::uint8_t hook, Fn&& fn) {
    // Behaviours added during the walk start next frame; removed ones leave a
    // gap. A hook may switch behaviours further on, so each byte is read
    // after the hooks before it ran.
    const std::size_t count = behaviours_.size();
    // Copies the hook bit into all eight bytes: hook 2 gives 0x0202020202020202.
    const std::uint64_t lanes = 0x0101010101010101ull * hook;
    std::size_t i = 0;
    while (i < count) {
        // Skips eight behaviours at a time when none of them takes this hook. With 20 entries, the
        // words at 0 and 8 are tested and entries 16 to 19 are read one by one.
        if (i % 8 == 0 && i + 8 <= count) {
            std::uint64_t word;
            // memcpy reads the word without breaking aliasing rules. Byte order does not matter,
            // since the mask is the same in every byte.
            std::memcpy(&word, hooksLive_.data() + i, sizeof word);
            if ((word & lanes) == 0) {
                i += 8;
                continue;
            }
        }
        if (hooksLive_[i] & hook) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabledHookLive_) {
                // DestroyNow nulls the slot of a behaviour it frees, so after the call the slot is
                // compared with b before b is read again.
                fn(*b);
                // The behaviour's type leaves this hook empty: it gets no more calls.
                if (behaviours_[i] == b && (b->unusedFrameHooks_ & hook)) hooksLive_[i] &= static_cast<std::uint8_t>(~hook);
            }
        }
        ++i;
    }
}

// Runs one frame; a negative dt counts as zero time. Scene requests come first, so behaviours
// built by them get OnFirstFrame before this frame's physics and frame hooks. Tweens run between
// OnFrame and OnAfterFrame, so the latter sees tweened values.
void Engine::Advance(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    routines_.BeginFrame(time_.time, time_.frameCount);

    if (eventPump_) eventPump_();
    ProcessSceneRequests();
    routines_.ResumeSceneWaits();

    RunFirstFrameHooks();

    physicsBacklog_ += time_.deltaTime;
    int steps = 0;
    constexpr double kStep = Time::kPhysicsStep;
    // The small tolerance lets a backlog that rounding left just short of a full step still run
    // it. A backlog of 2.5 steps runs two and leaves half a step for the next frame, if the cap
    // allows two.
    while (physicsBacklog_ + 1e-7 >= kStep && steps < Time::kMaxPhysicsStepsPerFrame) {
        physicsBacklog_ -= kStep;
        ++steps;
        time_.physicsTime += kStep;
        time_.inPhysicsStep = true;
        ForEachLiveBehaviour(Behaviour::kPhysicsStepHook, [](Behaviour& b) { b.OnPhysicsStep(); });
        tweens_.Update(TweenUpdateKind::PhysicsStep, Time::kPhysicsStep, Time::kPhysicsStep);
        physics_.Step();
        time_.inPhysicsStep = false;
    }
    // At the cap, a remainder above one step is dropped, so a long stall does not burden later
    // frames. With a cap of N steps, a backlog of N + 1.5 ends at zero, while N + 0.5 keeps its
    // half step.
    if (steps == Time::kMaxPhysicsStepsPerFrame && physicsBacklog_ > kStep) physicsBacklog_ = 0.0;
    // The tolerance above can leave the backlog slightly negative.
    if (physicsBacklog_ < 0.0) physicsBacklog_ = 0.0;

    ForEachLiveBehaviour(Behaviour::kFrameHook, [](Behaviour& b) { b.OnFrame(); });
    routines_.ResumeFrameWaits();
    tweens_.Update(TweenUpdateKind::Frame, time_.deltaTime, time_.unscaledDeltaTime);
    ForEachLiveBehaviour(Behaviour::kAfterFrameHook, [](Behaviour& b) { b.OnAfterFrame(); });
    if (drawer_) drawer_();
    // What changes after the drawing (an object destroyed, a routine run at
    // the end of the frame) is not on screen yet: the next frame draws it.
    const bool resumedAfterDrawing = routines_.ResumeEndOfFrameWaits();
    keys_.Clear();
    // Read before the queue is processed, because processing empties it.
    changedAfterDrawing_ = resumedAfterDrawing || !destroyQueue_.empty();
    ProcessDestroyQueue();
    routines_.Sweep();
}

// The checks on the engine's own state come first, so the walk over the behaviours is reached only
// when none of them asks for a frame.
bool Engine::NeedsFrames() const {
    if (changedAfterDrawing_ || !sceneRequests_.empty() || !firstFrameQueue_.empty() || !destroyQueue_.empty() ||
        !pendingCommit_.empty())
        return true;
    if (tweens_.NeedsFrames(time_.timeScale) || routines_.NeedsFrames()) return true;
    if (routines_.SecondsUntilWake(time_.time) <= 0.0 && time_.timeScale > 0.0f) return true;
    return std::any_of(behaviours_.begin(), behaviours_.end(), [](const Behaviour* b) {
        return b && b->started_ && b->enabledHookLive_ && b->NeedsFrames();
    });
}

// Turns game time into real time: a wake 3 game seconds away at a time scale of 2 is 1.5 real
// seconds away. While the scale is zero, game time stands still and no timed wake can come.
double Engine::SecondsUntilTimedWake() const {
    if (time_.timeScale <= 0.0f) return std::numeric_limits<double>::infinity();
    return routines_.SecondsUntilWake(time_.time) / static_cast<double>(time_.timeScale);
}

// Moves the clocks without running a frame: 2 seconds at a time scale of 0.5 add 1 to time and 2
// to unscaledTime. The physics backlog is left as it is, so a long rest causes no burst of steps
// afterwards.
void Engine::PassIdleTime(double seconds) {
    if (seconds <= 0.0) return;
    time_.time += seconds * static_cast<double>(time_.timeScale);
    time_.unscaledTime += seconds;
}

Engine::ClockState Engine::SaveClock() const {
    return {time_.time, time_.unscaledTime, time_.physicsTime, physicsBacklog_, time_.timeScale};
}

void Engine::RestoreClock(const ClockState& clock) {
    // Must come before time_.time is overwritten, since the shift is the difference from the old
    // time: going from 50 back to 20 passes -30.
    routines_.ShiftClock(clock.time - time_.time);
    time_.time = clock.time;
    time_.unscaledTime = clock.unscaledTime;
    time_.physicsTime = clock.physicsTime;
    physicsBacklog_ = clock.physicsBacklog;
    SetTimeScale(clock.timeScale);
}

// Both lists grow together so that one index serves both. The byte starts at zero, which keeps the
// frame hooks off until NoteHookState sets it.
void Engine::RegisterBehaviour(Behaviour& behaviour) {
    behaviour.registryIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    hooksLive_.push_back(0);
}

// Recomputes the behaviour's byte from its flags: one that has left only the physics hook (2)
// unused gets 7 & ~2 = 5, and one not started or not enabled gets 0. The slot check keeps a stale
// index from writing over another behaviour's byte.
void Engine::NoteHookState(const Behaviour& behaviour) {
    const std::size_t i = behaviour.registryIndex_;
    if (i < behaviours_.size() && behaviours_[i] == &behaviour)
        hooksLive_[i] = behaviour.started_ && behaviour.enabledHookLive_
                            ? static_cast<std::uint8_t>(Behaviour::kFrameHooks & ~behaviour.unusedFrameHooks_)
                            : 0;
}

// pendingStart_ keeps a behaviour from being queued twice. The queue holds references, so one
// destroyed while waiting reads as null.
void Engine::QueueFirstFrame(Behaviour& behaviour) {
    if (behaviour.started_ || behaviour.pendingStart_) return;
    behaviour.pendingStart_ = true;
    firstFrameQueue_.push_back(behaviour.RefAs<Behaviour>());
}

void Engine::RunFirstFrameHooks() {
    while (!firstFrameQueue_.empty()) {
        // The hooks below may queue more behaviours, so they fill the other list while this one is
        // walked; the outer loop then starts those in the same frame.
        firstFrameBatch_.swap(firstFrameQueue_);
        for (auto& ref : firstFrameBatch_) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            // Cleared even when the behaviour is skipped as disabled, so that it can be queued
            // again later.
            b->pendingStart_ = false;
            if (b->started_ || !b->enabledHookLive_) continue;
            // Set before the hook runs, so that a hook which disables and enables its own
            // behaviour does not queue it a second time.
            b->started_ = true;
            NoteHookState(*b);
            b->OnFirstFrame();
        }
        firstFrameBatch_.clear();
    }
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::CreateObject(std::string name, Scene* scene) {
    Scene& target = scene ? *scene : *activeScene_;
    // The scene holds objects by unique_ptr, so their addresses stay the same when the list grows
    // or an object moves to another scene.
    target.objects_.push_back(std::make_unique<SceneObject>(*this, target, std::move(name)));
    SceneObject& object = *target.objects_.back();
    if (constructionDepth_ > 0)
        pendingCommit_.push_back(&object);
    else
        CommitObject(object);
    return object;
}

// Gives an object its first active state and activation hooks. hooksDeferred_ makes this happen
// once; a repeated call returns at once.
void Engine::CommitObject(SceneObject& object) {
    if (!object.token_->alive || !object.hooksDeferred_) return;
    object.hooksDeferred_ = false;
    object.GetTransform().MarkChanged();
    const Transform* parent = object.GetTransform().Parent();
    const bool parentActive = parent ? parent->Owner().activeInHierarchy_ : true;
    // An object whose destruction was requested while it was being built stays inactive and gets
    // no activation hooks.
    object.activeInHierarchy_ = object.activeSelf_ && parentActive && !object.destroyRequested_;
    if (object.activeInHierarchy_) object.RunActivationHooks();
    // Children committed before their parent (made or moved there by the hooks
    // of an object committed earlier) take the parent's state now.
    for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i) {
        SceneObject& child = object.GetTransform().GetChild(i)->Owner();
        if (!child.hooksDeferred_) child.RefreshActive(true);
    }
}

Engine::ConstructionScope::ConstructionScope(Engine& engine) : engine_(engine) { ++engine_.constructionDepth_; }

// Only the outermost scope commits, in order of creation, once everything built inside it is
// complete.
Engine::ConstructionScope::~ConstructionScope() {
    if (--engine_.constructionDepth_ > 0) return;
    // Objects made by the hooks below are committed by their own scopes.
    std::vector<SceneObject*> pending;
    pending.swap(engine_.pendingCommit_);
    std::vector<Ref<SceneObject>> refs;
    refs.reserve(pending.size());
    // References are taken before any hook runs, since the hooks of one object may destroy another
    // further on.
    for (SceneObject* object : pending) refs.push_back(object->GetRef());
    for (auto& ref : refs)
        if (SceneObject* object = ref.Get()) engine_.CommitObject(*object);
}

SceneObject& Engine::Clone(const Template& recipe, Transform* parent) {
    Ref<SceneObject> made;
    {
        // Holds the hooks back until the active flag, the parent and the recipe's contents are in
        // place.
        ConstructionScope scope(*this);
        Scene* scene = parent ? &parent->Owner().GetScene() : activeScene_;
        SceneObject& object = CreateObject(recipe.Name() + "(Clone)", scene);
        made = object.GetRef();
        object.activeSelf_ = recipe.Active();
        if (parent) object.GetTransform().SetParent(parent, false);
        recipe.Build(object);
    }
    return *made.Raw();
}

SceneObject& Engine::Clone(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent) {
    Ref<SceneObject> made;
    {
        // Nests around the scope of the inner Clone: the depth goes 1, 2, 1, 0, so the hooks run
        // after position and rotation are set.
        ConstructionScope scope(*this);
        SceneObject& object = Clone(recipe, parent);
        made = object.GetRef();
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(rotation);
    }
    return *made.Raw();
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyRequested_ || !object.token_->alive) return;
    object.destroyRequested_ = true;
    object.GetTransform().MarkChanged();
    destroyQueue_.push_back(object.GetRef());
}

void Engine::ProcessDestroyQueue() {
    // Destruction hooks may destroy more objects; those go in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // An object already freed along with its parent reads as null here.
        if (SceneObject* object = destroyQueue_[i].Get()) DestroyNow(*object);
    }
    destroyQueue_.clear();
    // Gaps are closed here rather than in DestroyNow, so that destroying an object does not shift
    // the entries behind it.
    if (behavioursHaveGaps_) {
        std::erase(behaviours_, nullptr);
        // This only fixes the length; the loop below corrects the contents. Closing the gap in A,
        // null, C leaves C with the old byte of the gap until NoteHookState rewrites it.
        hooksLive_.resize(behaviours_.size());
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            behaviours_[i]->registryIndex_ = i;
            NoteHookState(*behaviours_[i]);
        }
        behavioursHaveGaps_ = false;
    }
}

// Destroys a whole tree in passes: disable hooks, destruction hooks, detaching and marking dead,
// then freeing. Every hook therefore runs before this call frees any of the tree.
void Engine::DestroyNow(SceneObject& root) {
    SceneChanges::Note();
    std::vector<SceneObject*> doomed;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        doomed.push_back(object);
        const auto& children = object->GetTransform().Children();
        // Pushed in reverse so that they pop in order: a root with children A and B gives root, A,
        // A's descendants, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->Owner());
    }
    std::vector<Ref<SceneObject>> refs;
    refs.reserve(doomed.size());
    for (SceneObject* object : doomed) refs.push_back(object->GetRef());

    // Disable hooks first, for the whole tree, then destruction hooks.
    for (auto& ref : refs) {
        SceneObject* object = ref.Get();
        if (!object) continue;
        object->destroyRequested_ = true;
        if (object->activeInHierarchy_) {
            object->activeInHierarchy_ = false;
            // An object not yet committed never had its activation hooks, so it gets no matching
            // deactivation.
            if (!object->hooksDeferred_) object->RunDeactivationHooks();
        }
    }
    for (auto& ref : refs) {
        SceneObject* object = ref.Get();
        if (!object) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (!behaviour) continue;
            routines_.StopOwnedBy(*behaviour);
            // Pairs with OnCreated: a behaviour that was never active gets neither.
            if (behaviour->created_) behaviour->OnDestroyed();
        }
    }
    SceneObject* top = refs.front().Get();
    // Detaching the top is enough to keep the surviving parent from pointing at freed memory.
    if (top) top->GetTransform().DetachFromParent();
    for (auto& ref : refs) {
        SceneObject* object = ref.Get();
        if (!object) continue;
        for (auto& component : object->components_) {
            physics_.OnComponentRemoved(*component);
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                if (behaviour->registryIndex_ < behaviours_.size() && behaviours_[behaviour->registryIndex_] == behaviour) {
                    // Nulled rather than erased, so that a walk in progress keeps its indices.
                    behaviours_[behaviour->registryIndex_] = nullptr;
                    hooksLive_[behaviour->registryIndex_] = 0;
                    behavioursHaveGaps_ = true;
                }
            }
            component->token_->alive = false;
        }
        object->token_->alive = false;
    }
    // Free children before parents are gone from under them.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        // Raw, because Get returns null now that the token is dead.
        SceneObject* object = it->Raw();
        Scene& scene = *object->scene_;
        auto& objects = scene.objects_;
        auto found = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == object; });
        if (found == objects.end()) continue;
        // The children were freed earlier in this reverse walk, so these pointers must not be
        // followed.
        object->transform_.children_.clear();
        object->transform_.parent_ = nullptr;
        objects.erase(found);
        scene.NoteContentsChange();
    }
}

// Moves an object and its descendants by handing over ownership. It stops at an object already in
// the target scene, without looking at that object's children.
void Engine::MoveToScene(SceneObject& object, Scene& scene) {
    Scene& from = *object.scene_;
    if (&from == &scene) return;
    auto found = std::find_if(from.objects_.begin(), from.objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (found == from.objects_.end()) return;
    scene.objects_.push_back(std::move(*found));
    from.objects_.erase(found);
    object.scene_ = &scene;
    from.NoteContentsChange();
    scene.NoteContentsChange();
    for (Transform* child : object.GetTransform().Children()) MoveToScene(child->Owner(), scene);
}

void Engine::MarkSurviveSceneChanges(SceneObject& object) {
    // Only roots can survive on their own; a child goes with its root.
    Transform* root = &object.GetTransform();
    while (root->Parent()) root = root->Parent();
    // An unload destroys the roots of its own scene, so a tree moved out of it is not reached.
    MoveToScene(root->Owner(), SurvivingScene());
}

std::vector<Scene*> Engine::SearchOrder() const {
    std::vector<Scene*> order;
    order.reserve(scenes_.size());
    for (const auto& scene : scenes_) order.push_back(scene.get());
    return order;
}

// Returns the first match in scene order, then in the scene's object order. Inactive objects and
// those awaiting destruction are passed over.
SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& scene : scenes_)
        for (const auto& object : scene->objects_)
            if (object->ActiveInHierarchy() && !object->destroyRequested_ && object->CompareTag(tag)) return object.get();
    return nullptr;
}

// Appends to out without clearing it.
void Engine::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    for (const auto& scene : scenes_)
        for (const auto& object : scene->objects_)
            if (object->ActiveInHierarchy() && !object->destroyRequested_ && object->CompareTag(tag)) out.push_back(object.get());
}

// ---------------------------------------------------------------- scenes

Scene& Engine::MakeScene(int number) {
    scenes_.push_back(std::make_unique<Scene>(number, ""));
    return *scenes_.back();
}

Scene& Engine::SurvivingScene() {
    if (Scene* scene = GetScene(kSurvivingSceneNumber)) return *scene;
    Scene& scene = MakeScene(kSurvivingSceneNumber);
    scene.name_ = "SurvivesSceneChanges";
    return scene;
}

Scene* Engine::GetScene(int number) const {
    for (const auto& scene : scenes_)
        if (scene->Number() == number) return scene.get();
    return nullptr;
}

void Engine::RegisterScene(int number, std::string name, SceneRecipe recipe) {
    sceneRecipes_[number] = {std::move(name), std::move(recipe)};
}

void Engine::BuildScene(Scene& scene) {
    auto found = sceneRecipes_.find(scene.Number());
    if (found == sceneRecipes_.end()) return;
    scene.name_ = found->second.first;
    Scene* previous = activeScene_;
    // Objects the recipe creates without naming a scene land in this one. The scope closes before
    // the old active scene returns, so hooks it runs on closing create their objects here too.
    activeScene_ = &scene;
    {
        ConstructionScope scope(*this);
        found->second.second(scene);
    }
    activeScene_ = previous;
}

// Returns a scene that already holds objects as it is. One that exists but is empty, like the
// initial scene 0, is built from its recipe. An unregistered number gives null.
Scene* Engine::LoadSceneNow(int number) {
    if (Scene* loaded = GetScene(number); loaded && !loaded->objects_.empty()) return loaded;
    if (!sceneRecipes_.count(number)) {
        Log::Error("Scene " + std::to_string(number) + " is not registered and cannot be loaded.");
        return nullptr;
    }
    Scene* scene = GetScene(number);
    if (!scene) scene = &MakeScene(number);
    BuildScene(*scene);
    return scene;
}

// Queues the load for ProcessSceneRequests on the main thread; the shared flag tells the returned
// operation when it has been handled.
SceneOperation Engine::LoadSceneInBackground(int number) {
    auto done = std::make_shared<bool>(false);
    sceneRequests_.push_back({number, true, done});
    return SceneOperation(done);
}

SceneOperation Engine::UnloadSceneInBackground(int number) {
    auto done = std::make_shared<bool>(false);
    sceneRequests_.push_back({number, false, done});
    return SceneOperation(done);
}

void Engine::ProcessSceneRequests() {
    if (sceneRequests_.empty()) return;
    std::vector<SceneRequest> requests;
    // Requests made by recipes or hooks during this pass go into the emptied list and wait for the
    // next frame.
    requests.swap(sceneRequests_);
    for (auto& request : requests) {
        if (request.load) {
            if (!sceneRecipes_.count(request.number)) {
                // The request is still marked done below, so whoever waits on it is not held up by
                // the failure.
                Log::Error("Scene " + std::to_string(request.number) + " is not registered and cannot be loaded.");
            } else if (!GetScene(request.number)) {
                // Unlike LoadSceneNow, a background load leaves an existing scene alone even when
                // it is empty.
                BuildScene(MakeScene(request.number));
            }
        } else {
            UnloadNow(request.number);
        }
        *request.done = true;
    }
}

void Engine::UnloadNow(int number) {
    Scene* scene = GetScene(number);
    if (!scene) return;
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* root : scene->Roots()) roots.push_back(root->GetRef());
    for (auto& ref : roots)
        if (SceneObject* root = ref.Get()) DestroyNow(*root);
    // Objects that destruction hooks destroyed in turn go now too.
    ProcessDestroyQueue();
    // Cleared before the scene is freed; the oldest remaining scene then becomes active, or none
    // if this was the last.
    if (activeScene_ == scene) activeScene_ = nullptr;
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == scene; });
    if (!activeScene_ && !scenes_.empty()) activeScene_ = scenes_.front().get();
}

// ---------------------------------------------------------------- application

void Engine::NotifyFocus(bool focused) {
    // The size is read again on each pass, so behaviours registered by a focus hook are told as
    // well.
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledHookLive_) b->OnApplicationFocus(focused);
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the hooks, so a hook that calls Quit again returns at once.
    quit_ = true;
    // Disabled behaviours are told too, as long as they were created.
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->created_) b->OnApplicationQuit();
}

}  // namespace engine
