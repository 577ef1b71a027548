#pragma once
#include <charconv>
#include <cstddef>
#include <optional>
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

    // The N of a field named "prefix.N" (one of a list), when N is a whole
    // number below `count`; none for any other name.
    static std::optional<std::size_t> Index(std::string_view name, std::string_view prefix, std::size_t count) {
        if (name.size() <= prefix.size() + 1 || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '.')
            return std::nullopt;
        const std::string_view digits = name.substr(prefix.size() + 1);
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (error != std::errc() || end != digits.data() + digits.size() || index >= count) return std::nullopt;
        return index;
    }

protected:
    ScreenFields() = default;
    ScreenFields(const ScreenFields&) = default;
    ScreenFields& operator=(const ScreenFields&) = default;
};
