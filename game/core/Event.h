#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/Ref.h"

// Anything whose life a LifeToken tracks: behaviours and other components.
template <class T>
concept LifeTracked = requires(const T& t) {
    { t.Token() } -> std::convertible_to<const engine::LifeTokenPtr&>;
};

// A multicast list of listeners, each a member function bound to a
// life-tracked object. Rules:
// - Raise calls every listener once, in the order they were added; a listener
//   added twice is called twice.
// - RemoveListener removes every registration of that method on that object.
// - A listener whose object has been destroyed is skipped (and forgotten).
// - Listeners added or removed while a raise runs take effect from the next
//   raise; the raise in progress calls the list as it was when it began, also
//   when a listener raises the same event again.
// Raising allocates nothing: it walks the list by index up to the length it
// had when it began, and a removal during a raise only stamps the entry with
// the version at which it was removed; stamped entries are erased once the
// outermost raise ends. Not thread-safe: the main thread only.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <LifeTracked Object, class Class>
        requires std::derived_from<Object, Class>
    void AddListener(Object* object, void (Class::*method)(Args...)) {
        if (!object) return;
        if (raiseDepth_ == 0) ForgetDead();
        listeners_.push_back(Bind(object, method));
    }

    template <LifeTracked Object, class Class>
        requires std::derived_from<Object, Class>
    void RemoveListener(Object* object, void (Class::*method)(Args...)) {
        if (!object) return;
        const Listener key = Bind(object, method);
        if (raiseDepth_ == 0) {
            std::erase_if(listeners_, [&](const Listener& l) { return l.SameAs(key); });
            return;
        }
        const std::uint64_t removedAt = ++version_;
        for (Listener& l : listeners_)
            if (l.removedAt == 0 && l.SameAs(key)) l.removedAt = removedAt;
    }

    void Raise(Args... args) {
        const std::uint64_t raisedAt = version_;
        const std::size_t count = listeners_.size();
        RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            // Copied out: a listener may add listeners and so move the list.
            const Listener& listener = listeners_[i];
            if (listener.removedAt != 0 && listener.removedAt <= raisedAt) continue;
            if (!listener.token->alive) continue;
            void* object = listener.object;
            const MethodBytes method = listener.method;
            const Invoker invoke = listener.invoke;
            invoke(object, method, args...);
        }
    }

private:
    // A member function pointer as plain bytes, so listeners of different
    // classes share one list and compare without knowing their class.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoker = void (*)(void* object, const MethodBytes& method, Args... args);

    template <class Class>
    static constexpr char kClassTag = 0;

    struct Listener {
        engine::LifeTokenPtr token;
        void* object;
        // Tells apart equal method bytes of unrelated classes.
        const void* classTag;
        MethodBytes method;
        Invoker invoke;
        // The version at which a raise-time removal happened; 0 while registered.
        std::uint64_t removedAt = 0;

        bool SameAs(const Listener& other) const {
            return object == other.object && classTag == other.classTag && method == other.method;
        }
    };

    struct RaiseScope {
        explicit RaiseScope(Event& event) : event_(event) { ++event_.raiseDepth_; }
        ~RaiseScope() {
            if (--event_.raiseDepth_ == 0) event_.ForgetDead();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& event_;
    };

    template <class Class>
    static void Invoke(void* object, const MethodBytes& bytes, Args... args) {
        void (Class::*method)(Args...);
        std::memcpy(&method, bytes.data(), sizeof method);
        (static_cast<Class*>(object)->*method)(args...);
    }

    template <class Object, class Class>
    static Listener Bind(Object* object, void (Class::*method)(Args...)) {
        static_assert(sizeof method <= sizeof(MethodBytes), "member function pointers are two words on this ABI");
        Listener listener{object->Token(), static_cast<Class*>(object), &kClassTag<Class>, {}, &Invoke<Class>};
        std::memcpy(listener.method.data(), &method, sizeof method);
        return listener;
    }

    // Drops removed entries and those of destroyed objects; only between raises.
    void ForgetDead() {
        std::erase_if(listeners_, [](const Listener& l) { return l.removedAt != 0 || !l.token->alive; });
    }

    std::vector<Listener> listeners_;
    std::uint64_t version_ = 0;
    int raiseDepth_ = 0;
};
