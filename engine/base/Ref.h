#pragma once
#include <memory>

namespace engine {

// Shared between a scene object or behaviour and every reference to it. It
// outlives the thing it describes, so a reference can tell that its target is
// gone without touching freed memory.
struct LifeToken {
    bool alive = true;
};

using LifeTokenPtr = std::shared_ptr<LifeToken>;

// A liveness-checked reference: reads as none once the target is destroyed.
// Copying one never allocates.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, LifeTokenPtr token) : target_(target), token_(std::move(token)) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(other.Raw()), token_(other.Token()) {}

    T* Get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True for a reference that once pointed at something which is now gone.
    bool IsDangling() const { return token_ && !token_->alive; }
    void Reset() { target_ = nullptr; token_.reset(); }

    T* Raw() const { return target_; }
    const LifeTokenPtr& Token() const { return token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* target_ = nullptr;
    LifeTokenPtr token_;
};

}  // namespace engine
