/*
 * Keeps a short list of keys for each action and searches the lists for a key, with no separate
 * map from key to action. Assign rebuilds the lists in table order and sees to it that no key
 * stands in two of them, which ActionOf relies on. ParseKeys and Format convert between such a
 * list and the settings file's text.
 */
#include "app/desktop/KeyBindings.h"

#include <algorithm>
#include <cctype>

using engine::Key;

namespace {

// The enum's values index keys_ and Asked, so they have to run from 0 to kActionCount - 1 without
// gaps.
std::size_t Index(KeyAction action) { return static_cast<std::size_t>(action); }

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts are needed because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Earlier rows win contested keys, so reordering changes the bindings players get. A new action
// needs an enumerator, a row and a higher kActionCount.
const std::vector<KeyBindings::Row>& KeyBindings::Table() {
    static const std::vector<Row> table = {
        {KeyAction::TurnLeft, "left", "turn the snake left", {Key::Left, Key::A}},
        {KeyAction::TurnUp, "up", "turn the snake up", {Key::Up, Key::W}},
        {KeyAction::TurnRight, "right", "turn the snake right", {Key::Right, Key::D}},
        {KeyAction::TurnDown, "down", "turn the snake down", {Key::Down, Key::S}},
        {KeyAction::Pause, "pause", "pause and resume", {Key::P, Key::Space}},
        {KeyAction::Back, "back", "leave the game", {Key::Escape, Key::Back}},
    };
    return table;
}

// No key occurs in two rows' defaults, so this starting state needs no check for clashes.
KeyBindings::KeyBindings() {
    for (const Row& row : Table()) keys_[Index(row.action)] = row.defaults;
}

std::optional<KeyAction> KeyBindings::ActionOf(Key key) const {
    for (const Row& row : Table()) {
        const auto& keys = keys_[Index(row.action)];
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return row.action;
    }
    return std::nullopt;
}

const std::vector<Key>& KeyBindings::KeysOf(KeyAction action) const { return keys_[Index(action)]; }

// If up asks for A and left asks for nothing, left takes Left and A first; up's request is
// reported and it keeps Up and W. If left asks for W and up for nothing, up is cut down to Up
// without a report.
void KeyBindings::Assign(const Asked& asked, std::vector<std::string>& problems) {
    std::vector<Key> taken;
    auto isTaken = [&taken](Key key) { return std::find(taken.begin(), taken.end(), key) != taken.end(); };
    for (const Row& row : Table()) {
        std::vector<Key> keys = row.defaults;
        if (const auto& wanted = asked[Index(row.action)]) {
            // One taken key refuses the whole request, not just that key.
            const auto clash = std::find_if(wanted->begin(), wanted->end(), isTaken);
            if (clash == wanted->end()) {
                keys = *wanted;
            } else {
                problems.push_back("keys." + std::string(row.name) + ": " + std::string(engine::KeyName(*clash)) +
                                   " already does another action; keeping the defaults (" + Format(row.defaults) +
                                   ")");
            }
        }
        // Changes defaults alone, as an accepted request holds no taken key. It can leave an
        // action without keys: if left asks for Up and W, up's defaults are both gone.
        std::erase_if(keys, isTaken);
        taken.insert(taken.end(), keys.begin(), keys.end());
        keys_[Index(row.action)] = std::move(keys);
    }
}

std::optional<Key> KeyBindings::ParseKey(std::string_view name) {
    // A name's index is the Key's value. The search starts at 1, so the name at index 0 is not
    // accepted.
    for (std::size_t i = 1; i < engine::kKeyNames.size(); ++i) {
        if (SameName(engine::kKeyNames[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::optional<std::vector<Key>> KeyBindings::ParseKeys(std::string_view text, std::string& error) {
    std::vector<Key> keys;
    std::size_t i = 0;
    while (i < text.size()) {
        // Each separator ends a name, and the empty names between them are skipped: in "Left, A"
        // the comma ends Left, the space ends an empty name, and A runs to the end.
        const std::size_t end = text.find_first_of(", \t", i);
        const std::string_view name = text.substr(i, end == std::string_view::npos ? end : end - i);
        i = end == std::string_view::npos ? text.size() : end + 1;
        if (name.empty()) continue;
        const auto key = ParseKey(name);
        if (!key) {
            error = "unknown key '" + std::string(name) + "'";
            return std::nullopt;
        }
        // A key repeated in the list is stored once.
        if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
    }
    // Reached for empty text and for separators alone, such as ",".
    if (keys.empty()) {
        error = "no key given";
        return std::nullopt;
    }
    return keys;
}

std::string KeyBindings::Format(const std::vector<Key>& keys) {
    std::string text;
    for (Key key : keys) text += (text.empty() ? "" : ", ") + std::string(engine::KeyName(key));
    return text;
}
