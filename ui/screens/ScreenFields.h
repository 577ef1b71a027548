#pragma once
#include <string_view>

namespace engine {
class SceneObject;
}

// What tools may read of a screen's editor-assigned fields: the scene object
// that a field (a label, a toggle, a button, a transform) refers to, by the
// field's name as the screen declares it; null for an unknown name or a
// field that is not set.
class ScreenFields {
public:
    virtual ~ScreenFields() = default;
    virtual engine::SceneObject* FieldObject(std::string_view name) const = 0;

protected:
    ScreenFields() = default;
    ScreenFields(const ScreenFields&) = default;
    ScreenFields& operator=(const ScreenFields&) = default;
};
