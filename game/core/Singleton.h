#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Engine.h"

// The base of the game's managers: T derives from Singleton<T> and gives its
// name as written through `static constexpr std::string_view FullName()`.
//
// Instance() finds the one active T in the loaded scenes, or creates one on a
// new scene object named "<FullName> (Singleton)" that survives scene changes.
// Once the application quits or any T is destroyed, Instance() logs a warning
// and returns null for the rest of the run. Subclasses that override
// OnApplicationQuit or OnDestroyed call these versions too.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        engine::Engine* engine = engine::Engine::Current();
        // No engine, no run of the game: nothing to find or create.
        if (!engine) return nullptr;
        BeginRun(engine->Generation());
        if (m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + std::string(T::FullName()) +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        // The one found before is still there: the usual case, every frame.
        if (T* live = m_Instance.Get()) return live;
        std::unique_lock lock(m_Lock);
        if (!m_Instance) {
            if (T* found = engine->template FindActiveBehaviour<T>()) {
                m_Instance = found->template RefAs<T>();
            } else {
                // The new T's creation hooks wait for the end of this scope,
                // after the lock is released: a T that reaches Instance() from
                // its own creation hook then gets itself instead of deadlocking.
                engine::Engine::ConstructionScope hooksAfterUnlock(*engine);
                engine::SceneObject& object = engine->CreateObject(std::string(T::FullName()) + " (Singleton)");
                m_Instance = object.AddComponent<T>().template RefAs<T>();
                engine->MarkSurviveSceneChanges(object);
                lock.unlock();
            }
        }
        return m_Instance.Get();
    }

    void OnApplicationQuit() override { ShutDown(); }
    void OnDestroyed() override { ShutDown(); }

protected:
    Singleton() = default;

private:
    void ShutDown() {
        BeginRun(Owner().GetEngine().Generation());
        m_ShuttingDown = true;
    }

    // The class-level values belong to one run of the game, that is one
    // engine: the app makes a single engine, but tests make one per test, and
    // the previous engine's teardown destroyed its T and set m_ShuttingDown.
    // They are reset when the engine's generation differs from the one they
    // were set in.
    static void BeginRun(std::uint64_t generation) {
        if (m_Generation == generation) return;
        m_Generation = generation;
        m_ShuttingDown = false;
        m_Instance.Reset();
    }

    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
    static inline std::uint64_t m_Generation = 0;
};
