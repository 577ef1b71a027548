#pragma once
#include <memory>
#include <utility>

namespace engine {

// The result of a background scene load or unload; done on a later frame.
class SceneOperation {
public:
    SceneOperation() = default;
    bool IsDone() const { return state_ && *state_; }
    bool IsValid() const { return state_ != nullptr; }

private:
    friend class Engine;
    explicit SceneOperation(std::shared_ptr<bool> state) : state_(std::move(state)) {}
    std::shared_ptr<bool> state_;
};

}  // namespace engine
