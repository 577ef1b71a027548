#pragma once
#include <string>

namespace engine {
class Template;
}

namespace UIFramework {

// One screen of the settings: the name of its ScreenId, exact letters, and
// the template its object is cloned from (null when the asset named none
// that the catalogue knows).
struct UIData {
    std::string ScreenId;
    const engine::Template* Template = nullptr;
};

}  // namespace UIFramework
