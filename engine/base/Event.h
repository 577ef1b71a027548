#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Anything whose life a LifeToken tracks: behaviours and other components.
template <class T>
concept LifeTracked = requires(const T& t) {
    { t.Token() } -> std::convertible_to<const LifeTokenPtr&>;
};

// A multicast list of listeners: member functions bound to life-tracked
// objects (AddListener) and plain callbacks named by the id Add returns.
// Rules:
// - Raise calls every listener once, in the order they were added; a listener
//   added twice is called twice.
// - RemoveListener removes every registration of that method on that object;
//   Remove the one callback of that id (an unknown id changes nothing).
// - A listener whose object has been destroyed is skipped (and forgotten).
// - Listeners added or removed while a raise runs take effect from the next
//   raise; the raise in progress calls the list as it was when it began, also
//   when a listener raises the same event again or destroys the event's owner.
// Raising allocates nothing: it walks the list by index up to the length it
// had when it began, and a removal during a raise only stamps the entry with
// the version at which it was removed; stamped entries are erased once the
// outermost raise ends. Not thread-safe: the main thread only.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    // Names one added callback; 0 names none.
    using HandlerId = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <LifeTracked Object, class Class>
        requires std::derived_from<Object, Class>
    void AddListener(Object* object, void (Class::*method)(Args...)) {
        if (!object) return;
        if (state_->raiseDepth == 0) state_->ForgetDead();
        state_->listeners.push_back(Bind(object, method));
    }

    template <LifeTracked Object, class Class>
        requires std::derived_from<Object, Class>
    void RemoveListener(Object* object, void (Class::*method)(Args...)) {
        if (!object) return;
        const Listener key = Bind(object, method);
        state_->RemoveWhere([&](const Listener& l) { return !l.handler && l.SameAs(key); });
    }

    HandlerId Add(Handler handler) {
        if (state_->raiseDepth == 0) state_->ForgetDead();
        Listener listener;
        listener.id = state_->nextId++;
        listener.handler = std::make_shared<const Handler>(std::move(handler));
        state_->listeners.push_back(std::move(listener));
        return state_->listeners.back().id;
    }
    void Remove(HandlerId id) {
        if (id == 0) return;
        state_->RemoveWhere([id](const Listener& l) { return l.id == id; });
    }
    // Removes every listener.
    void Clear() {
        state_->RemoveWhere([](const Listener&) { return true; });
    }
    // Whether a listener is registered (its object alive).
    bool HasListeners() const { return Count() != 0; }
    std::size_t Count() const {
        std::size_t count = 0;
        for (const Listener& l : state_->listeners) count += l.Live() ? 1 : 0;
        return count;
    }

    void Raise(Args... args) {
        // Held for the raise: a listener may destroy this event's owner.
        const std::shared_ptr<State> state = state_;
        const std::uint64_t raisedAt = state->version;
        const std::size_t count = state->listeners.size();
        RaiseScope scope(*state);
        for (std::size_t i = 0; i < count; ++i) {
            // Copied out: a listener may add listeners and so move the list.
            const Listener& listener = state->listeners[i];
            if (listener.removedAt != 0 && listener.removedAt <= raisedAt) continue;
            if (listener.handler) {
                const std::shared_ptr<const Handler> handler = listener.handler;
                (*handler)(args...);
                continue;
            }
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

    // Either a bound member function (token set) or a callback (handler set).
    struct Listener {
        LifeTokenPtr token;
        void* object = nullptr;
        // Tells apart equal method bytes of unrelated classes.
        const void* classTag = nullptr;
        MethodBytes method{};
        Invoker invoke = nullptr;
        std::shared_ptr<const Handler> handler;
        HandlerId id = 0;
        // The version at which a raise-time removal happened; 0 while registered.
        std::uint64_t removedAt = 0;

        bool SameAs(const Listener& other) const {
            return object == other.object && classTag == other.classTag && method == other.method;
        }
        bool Live() const { return removedAt == 0 && (handler || token->alive); }
    };

    struct State {
        std::vector<Listener> listeners;
        std::uint64_t version = 0;
        HandlerId nextId = 1;
        int raiseDepth = 0;

        template <class Match>
        void RemoveWhere(Match match) {
            if (raiseDepth == 0) {
                std::erase_if(listeners, match);
                return;
            }
            const std::uint64_t removedAt = ++version;
            for (Listener& l : listeners)
                if (l.removedAt == 0 && match(l)) l.removedAt = removedAt;
        }
        // Drops removed entries and those of destroyed objects; only between raises.
        void ForgetDead() {
            std::erase_if(listeners, [](const Listener& l) { return !l.Live(); });
        }
    };

    struct RaiseScope {
        explicit RaiseScope(State& state) : state_(state) { ++state_.raiseDepth; }
        ~RaiseScope() {
            if (--state_.raiseDepth == 0) state_.ForgetDead();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        State& state_;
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
        Listener listener;
        listener.token = object->Token();
        listener.object = static_cast<Class*>(object);
        listener.classTag = &kClassTag<Class>;
        listener.invoke = &Invoke<Class>;
        std::memcpy(listener.method.data(), &method, sizeof method);
        return listener;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
