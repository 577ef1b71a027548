#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformEvents.h"

// What a bindable key does.
enum class KeyAction { TurnLeft, TurnUp, TurnRight, TurnDown, Pause, Back };

// Which keys do which action: one row per action, read by the input mapper
// and filled from the settings file. A key does at most one action.
class KeyBindings {
public:
    struct Row {
        KeyAction action;
        std::string_view name;         // the settings file's name after "keys."
        std::string_view description;  // for the settings file's comments
        std::vector<engine::Key> defaults;
    };
    static constexpr std::size_t kActionCount = 6;
    // The keys asked for each action, by KeyAction's value.
    using Asked = std::array<std::optional<std::vector<engine::Key>>, kActionCount>;
    // Every action, in the order bindings are applied.
    static const std::vector<Row>& Table();

    KeyBindings();

    // The action of a key, if it has one.
    std::optional<KeyAction> ActionOf(engine::Key key) const;
    const std::vector<engine::Key>& KeysOf(KeyAction action) const;

    // Gives every action the keys asked for it (none: its defaults), in the
    // table's order. A key an earlier action already has stays there: an
    // action asking for it keeps its defaults instead, and the conflict goes
    // into `problems`; an action losing one of its defaults to an earlier
    // action just goes without it.
    void Assign(const Asked& asked, std::vector<std::string>& problems);

    // A key by its name in any case ("left", "ESCAPE", "w"); nothing for an
    // unknown name.
    static std::optional<engine::Key> ParseKey(std::string_view name);
    // Keys separated by commas or spaces; nothing, with the bad name in
    // `error`, when a name is unknown or there is no key.
    static std::optional<std::vector<engine::Key>> ParseKeys(std::string_view text, std::string& error);
    // "Left, A"
    static std::string Format(const std::vector<engine::Key>& keys);

private:
    std::array<std::vector<engine::Key>, kActionCount> keys_;
};
