/*
 * Keeps lists of reusable clones, one per registered template, found by a key made from the
 * template's name. Handing out marks a clone as in use, activates it and queues its activation
 * hooks; giving back deactivates it and queues its deactivation hooks. After each frame's updates
 * at most one entry of each queue is processed. A returned clone becomes free only after its
 * deactivation hooks, so it cannot be handed out again while they are pending.
 */
#include "game/items/ObjectsPoolManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/items/PooledObject.h"

namespace {

template <class Queue>
auto FindQueued(Queue& queue, std::uint32_t id) {
    // Matching by id still finds an entry whose object has been destroyed and whose ref is empty.
    return std::find_if(queue.begin(), queue.end(), [id](const auto& entry) { return entry.id == id; });
}

}  // namespace

// ---------------------------------------------------------------- life

void ObjectsPoolManager::OnCreated() { InitPool(); }

void ObjectsPoolManager::InitPool() {
    engine::Engine& engine = Owner().GetEngine();
    for (std::size_t i = 0; i < ObjectsPoolPropertiesList.size(); ++i) {
        const ObjectsPoolProperties& entry = ObjectsPoolPropertiesList[i];
        if (!entry.ObjectTemplate) {
            engine::Log::Error("[ObjectsPoolManager] Pool entry " + std::to_string(i) +
                               " has no object template; it gets no pool.");
            continue;
        }
        // Copied, because the function returns a reference to a buffer that its next call
        // overwrites.
        const std::string key = GetPooledObjectTemplateName(*entry.ObjectTemplate);
        // The earlier entry stays when a key is taken, and set-up stops there: for templates A, B,
        // A, C, only A and B get pools, and a request for C is served by a plain clone.
        if (!HashedObjectsPoolPropertiesList.emplace(key, entry).second) {
            engine::Log::Error("[ObjectsPoolManager] Pool entry " + std::to_string(i) + " has the key '" + key +
                               "', which an earlier entry already registered (two templates named '" +
                               entry.ObjectTemplate->Name() + "'); this entry and every later one get no pool.");
            return;
        }
        // This creates the list even when the initial count is 0; such a pool fills on demand.
        auto& clones = ObjectsPool[key];
        for (std::int32_t n = 0; n < entry.InitialCount; ++n) {
            engine::SceneObject& clone = engine.Clone(*entry.ObjectTemplate);
            clone.SetActive(false);
            clones.push_back(clone.GetRef());
        }
    }
}

void ObjectsPoolManager::OnDisabled() { DestroyPool(); }

void ObjectsPoolManager::DestroyPool() {
    engine::Engine& engine = Owner().GetEngine();
    for (auto& [key, clones] : ObjectsPool)
        for (auto& ref : clones)
            if (engine::SceneObject* clone = ref.Get()) engine.Destroy(*clone);
}

const std::string& ObjectsPoolManager::GetPooledObjectTemplateName(const engine::Template& objectTemplate) {
    // One buffer is reused for each key, so the returned reference holds only until the next call;
    // keep a copy for longer use.
    key_.assign(objectTemplate.Name());
    key_.append("(Clone)");
    return key_;
}

// ---------------------------------------------------------------- handing out

engine::SceneObject& ObjectsPoolManager::GetPooledObject(const engine::Template& objectTemplate) {
    engine::Engine& engine = Owner().GetEngine();
    const std::string& key = GetPooledObjectTemplateName(objectTemplate);
    const auto entry = HashedObjectsPoolPropertiesList.find(key);
    // A template without a pool gets a plain clone, which is neither marked as in use nor queued
    // for activation hooks.
    if (entry == HashedObjectsPoolPropertiesList.end()) return engine.Clone(objectTemplate);

    auto& clones = ObjectsPool[key];
    for (auto& ref : clones) {
        engine::SceneObject* clone = ref.Get();
        // A clone destroyed by someone else (its parent's scene went away) can
        // never be handed out again.
        if (!clone || clone->IsDestroyRequested() || IsInUse(clone->Id())) continue;
        // Marked before activation, so that code run by the activation which asks the pool for an
        // object cannot receive this one.
        MarkInUse(clone->Id());
        clone->SetActive(true);
        RegisterOnPooledObjectActivated(*clone);
        return *clone;
    }

    // Every clone is in use: grow by one, from the registered template.
    engine::SceneObject& clone = engine.Clone(*entry->second.ObjectTemplate);
    MarkInUse(clone.Id());
    // The new clone joins the list and is reused after its return: with 2 initial clones and 3 out
    // at once, the pool has 3 from then on.
    clones.push_back(clone.GetRef());
    RegisterOnPooledObjectActivated(clone);
    return clone;
}

engine::SceneObject& ObjectsPoolManager::GetPooledObject(const engine::Template& objectTemplate,
                                                         const glm::vec3& position, const glm::quat& rotation) {
    engine::SceneObject& obj = GetPooledObject(objectTemplate);
    // The clone is already active when it is moved, but its pool activation hooks wait for
    // OnAfterFrame and so see the final position.
    obj.GetTransform().SetPosition(position);
    obj.GetTransform().SetRotation(rotation);
    return obj;
}

void ObjectsPoolManager::RegisterOnPooledObjectActivated(engine::SceneObject& obj) {
    // An object's deactivation hooks always run before its next activation
    // hooks. While a returning object stays in use it cannot be handed out, so
    // this only guards that order.
    if (auto queued = FindQueued(NeedToCallOnDeactivate, obj.Id()); queued != NeedToCallOnDeactivate.end()) {
        // The size and the element are read afresh on each pass, so a hook that adds a component
        // does not leave a stale iterator behind.
        for (std::size_t i = 0; i < obj.Components().size(); ++i)
            if (auto* script = dynamic_cast<PooledObjectScriptBase*>(obj.Components()[i].get()))
                script->OnPooledObjectDeactivated();
        // Searched again, because the hooks may have changed the queue and made the earlier
        // iterator invalid.
        if (queued = FindQueued(NeedToCallOnDeactivate, obj.Id()); queued != NeedToCallOnDeactivate.end())
            NeedToCallOnDeactivate.erase(queued);
    }
    // Queued rather than called, which gives the caller time to place and attach the object before
    // its hooks run.
    NeedToCallOnActivate.push_back({obj.GetRef(), obj.Id()});
}

void ObjectsPoolManager::OnPooledObjectActivated(const QueuedObject& entry) {
    engine::SceneObject* obj = entry.object.Get();
    // An object destroyed while queued gets no hooks; OnAfterFrame still removes its entry.
    if (!obj) return;
    for (std::size_t i = 0; i < obj->Components().size(); ++i)
        if (auto* script = dynamic_cast<PooledObjectScriptBase*>(obj->Components()[i].get()))
            script->OnPooledObjectActivated();
}

// ---------------------------------------------------------------- taking back

bool ObjectsPoolManager::IsPooledObject(const engine::SceneObject& obj) {
    // The component decides, not the lists, so the answer does not depend on which pool, if any,
    // an object came from.
    return obj.GetComponent<PooledObject>() != nullptr;
}

void ObjectsPoolManager::DestroyPooledObject(engine::SceneObject& obj) {
    if (!IsPooledObject(obj)) {
        obj.GetEngine().Destroy(obj);
        return;
    }
    // An object that is already free is left alone, so a repeated return does nothing. One still
    // waiting for its hooks passes this test, but is not queued twice.
    if (!IsInUse(obj.Id())) return;
    obj.SetActive(false);
    RegisterOnPooledObjectDeactivated(obj);
}

void ObjectsPoolManager::DestroyPooledObject(engine::SceneObject& obj, float delay) {
    // The routine belongs to the pool manager, so deactivating the object does not stop the
    // countdown.
    StartRoutine(DestroyPooledObjectDelayed(obj.GetRef(), delay));
}

engine::Routine ObjectsPoolManager::DestroyPooledObjectDelayed(engine::Ref<engine::SceneObject> obj, float delay) {
    co_await engine::WaitSeconds{delay};
    // The object may have been destroyed during the delay; the ref then gives null and nothing is
    // done.
    if (engine::SceneObject* target = obj.Get()) DestroyPooledObject(*target);
}

void ObjectsPoolManager::DestroyObjectWithPooledChildren(engine::SceneObject& obj) {
    // The shared list is used like a stack: if it holds 4 entries on entry, this call works from
    // index 4 and cuts back to 4 at the end. A nested call thus leaves the outer call's entries
    // alone, and indices stay valid if the list reallocates.
    const std::size_t begin = collected_.size();
    obj.GetComponentsInChildren(collected_, false);
    const std::size_t end = collected_.size();
    for (std::size_t i = begin; i < end; ++i) {
        engine::SceneObject& pooled = collected_[i]->Owner();
        // Pooled objects are detached before the root is dealt with, so that destroying or
        // deactivating it does not take them along.
        pooled.GetTransform().SetParent(nullptr, true);
        if (IsInUse(pooled.Id())) {
            pooled.SetActive(false);
            RegisterOnPooledObjectDeactivated(pooled);
        }
    }
    collected_.resize(begin);
    // If the root was itself among the collected objects, it is already queued, and this call adds
    // no second entry.
    DestroyPooledObject(obj);
}

void ObjectsPoolManager::RegisterOnPooledObjectDeactivated(engine::SceneObject& obj) {
    // One entry per object, so that several returns before the hooks run still lead to one round
    // of hooks.
    if (FindQueued(NeedToCallOnDeactivate, obj.Id()) != NeedToCallOnDeactivate.end()) return;
    NeedToCallOnDeactivate.push_back({obj.GetRef(), obj.Id()});
}

void ObjectsPoolManager::OnPooledObjectDeactivated(const QueuedObject& entry) {
    if (engine::SceneObject* obj = entry.object.Get()) {
        for (std::size_t i = 0; i < obj->Components().size(); ++i)
            if (auto* script = dynamic_cast<PooledObjectScriptBase*>(obj->Components()[i].get()))
                script->OnPooledObjectDeactivated();
    }
    // Freed after the hooks, so no new user receives a clone that is still being cleaned up. The
    // id is released even if the object is gone, or it would stay in the set.
    MarkFree(entry.id);
}

// ---------------------------------------------------------------- after the frame's updates

void ObjectsPoolManager::OnAfterFrame() {
    // Entries are copied before their hooks run, and removed by identity
    // afterwards, because hooks may hand out or give back objects.
    if (!NeedToCallOnActivate.empty()) {
        // One entry per frame: three objects handed out together get their activation hooks over
        // three frames, in the order of the requests.
        const QueuedObject entry = NeedToCallOnActivate.front();
        OnPooledObjectActivated(entry);
        if (auto queued = FindQueued(NeedToCallOnActivate, entry.id); queued != NeedToCallOnActivate.end())
            NeedToCallOnActivate.erase(queued);
    }
    if (!NeedToCallOnDeactivate.empty()) {
        // Returns are also handled one per frame, so the third of three clones given back together
        // becomes free two frames after the first.
        const QueuedObject entry = NeedToCallOnDeactivate.front();
        OnPooledObjectDeactivated(entry);
        if (auto queued = FindQueued(NeedToCallOnDeactivate, entry.id); queued != NeedToCallOnDeactivate.end())
            NeedToCallOnDeactivate.erase(queued);
    }
}

// ---------------------------------------------------------------- the in-use set

bool ObjectsPoolManager::IsInUse(std::uint32_t id) const {
    // The binary search relies on the ids being sorted, which MarkInUse and MarkFree preserve.
    return std::binary_search(CurrentlyUsedObjects.begin(), CurrentlyUsedObjects.end(), id);
}

void ObjectsPoolManager::MarkInUse(std::uint32_t id) {
    const auto at = std::lower_bound(CurrentlyUsedObjects.begin(), CurrentlyUsedObjects.end(), id);
    // Inserting at the lower bound keeps the order: 5 goes before 7 in 3, 7, 9. Marking 7 again
    // changes nothing, so an id occurs once and a single MarkFree removes it.
    if (at == CurrentlyUsedObjects.end() || *at != id) CurrentlyUsedObjects.insert(at, id);
}

void ObjectsPoolManager::MarkFree(std::uint32_t id) {
    const auto at = std::lower_bound(CurrentlyUsedObjects.begin(), CurrentlyUsedObjects.end(), id);
    // The lower bound may be the next larger id, so equality is checked; freeing an id that is not
    // in the set does nothing.
    if (at != CurrentlyUsedObjects.end() && *at == id) CurrentlyUsedObjects.erase(at);
}
