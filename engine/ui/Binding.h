#pragma once
#include <functional>
#include <string>

namespace engine {

// What a button or toggle calls, kept with the name of the operation and the
// argument it was bound with, so tools can list widgets by what they do and
// press them.
template <class... Args>
struct Binding {
    std::string operation;  // e.g. "TitleWindow.OnPlay"
    std::string argument;   // as bound, e.g. "1"; empty for an operation without one
    std::function<void(Args...)> call;
};

}  // namespace engine
