#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

class PooledObject;

// Keeps ready-made clones of templates, hands a free one out instead of
// cloning again and takes one back by deactivating it.
//
// An object learns that it was handed out or taken back later: the pool
// queues it, and after every frame's updates it runs the pooled-object hooks
// of at most one queued activation and then one queued deactivation. A
// returned object stays in use until its deactivation hooks have run, so it
// cannot be handed out before that. Whether an object is recycled is decided
// by its PooledObject marker, not by the pool's lists.
//
// A pool's key is its template's name followed by "(Clone)". The pool holds
// references only; the scene owns the clones, and the pool destroys them all
// when it is disabled.
class ObjectsPoolManager : public engine::Behaviour {
public:
    // One pool's settings.
    struct ObjectsPoolProperties {
        const engine::Template* ObjectTemplate = nullptr;
        // Clones made when the pool starts.
        std::int32_t InitialCount = 1;
    };

    ObjectsPoolManager() = default;
    explicit ObjectsPoolManager(std::vector<ObjectsPoolProperties> pools)
        : ObjectsPoolPropertiesList(std::move(pools)) {}

    // One entry per pool, read once when the pool is created.
    std::vector<ObjectsPoolProperties> ObjectsPoolPropertiesList;

    // A free clone of the template's pool, activated; a new clone added to
    // the pool when every clone is in use; a plain untracked clone when the
    // template has no pool.
    engine::SceneObject& GetPooledObject(const engine::Template& objectTemplate);
    // As above, then placed at a world position and rotation.
    engine::SceneObject& GetPooledObject(const engine::Template& objectTemplate, const glm::vec3& position,
                                         const glm::quat& rotation);
    // True when the object carries a PooledObject (or a behaviour derived from it).
    static bool IsPooledObject(const engine::SceneObject& obj);
    // Gives an object back: one without the marker is destroyed; a pooled one
    // in use is deactivated and queued for its deactivation hooks; any other
    // pooled one is left alone.
    void DestroyPooledObject(engine::SceneObject& obj);
    // Gives the object back after `delay` seconds of scaled game time.
    void DestroyPooledObject(engine::SceneObject& obj, float delay);
    // Gives back every active pooled object of the hierarchy (each detached
    // to its scene's root first, keeping its world placement), then the root.
    void DestroyObjectWithPooledChildren(engine::SceneObject& obj);

    void OnCreated() override;
    void OnAfterFrame() override;
    // Queued activation and deactivation hooks run one a frame.
    bool NeedsFrames() const override { return !NeedToCallOnActivate.empty() || !NeedToCallOnDeactivate.empty(); }
    void OnDisabled() override;

private:
    struct QueuedObject {
        engine::Ref<engine::SceneObject> object;
        // Kept apart from the reference so an object destroyed while queued
        // can still be freed.
        std::uint32_t id;
    };

    void InitPool();
    void DestroyPool();
    // The pool key; the returned string is reused by the next call.
    const std::string& GetPooledObjectTemplateName(const engine::Template& objectTemplate);
    void RegisterOnPooledObjectActivated(engine::SceneObject& obj);
    void OnPooledObjectActivated(const QueuedObject& entry);
    void RegisterOnPooledObjectDeactivated(engine::SceneObject& obj);
    void OnPooledObjectDeactivated(const QueuedObject& entry);
    engine::Routine DestroyPooledObjectDelayed(engine::Ref<engine::SceneObject> obj, float delay);

    bool IsInUse(std::uint32_t id) const;
    void MarkInUse(std::uint32_t id);
    void MarkFree(std::uint32_t id);

    std::unordered_map<std::string, ObjectsPoolProperties> HashedObjectsPoolPropertiesList;
    // First in, first out.
    std::vector<QueuedObject> NeedToCallOnActivate;
    // First in, first out; an object at most once.
    std::vector<QueuedObject> NeedToCallOnDeactivate;
    // Ids of the objects handed out whose return is not complete, sorted, so
    // that handing out and taking back allocate nothing once warm.
    std::vector<std::uint32_t> CurrentlyUsedObjects;
    // Every clone made for a key, in the order of making, free or in use.
    std::unordered_map<std::string, std::vector<engine::Ref<engine::SceneObject>>> ObjectsPool;

    std::string key_;
    // Behaviours collected by DestroyObjectWithPooledChildren; each call uses
    // the part above where the calls it runs inside stopped, so nested calls
    // from hooks share it without allocating.
    std::vector<PooledObject*> collected_;
};
