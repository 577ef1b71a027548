/*
 * Checks that key names turn into keys and back, and that the keys a player asks for are settled
 * against the defaults. ParseKeys reports a bad list through its error text, while Assign collects
 * its problems and still leaves working bindings.
 */
#include <gtest/gtest.h>

#include "app/desktop/KeyBindings.h"

using engine::Key;

TEST(KeyBindings, KeysParseInAnyCaseSeparatedByCommasOrSpaces) {
    std::string error;
    EXPECT_EQ(KeyBindings::ParseKeys("left, a", error), (std::vector<Key>{Key::Left, Key::A}));
    EXPECT_EQ(KeyBindings::ParseKeys("ESCAPE  F11,,3", error), (std::vector<Key>{Key::Escape, Key::F11, Key::Num3}));
    // Both letters name the same key, which is listed once.
    EXPECT_EQ(KeyBindings::ParseKeys("Q q", error), (std::vector<Key>{Key::Q}));
    // One unknown name refuses the whole list, so Left is not kept on its own.
    EXPECT_FALSE(KeyBindings::ParseKeys("Left, Unknown", error));
    EXPECT_EQ(error, "unknown key 'Unknown'");
    EXPECT_FALSE(KeyBindings::ParseKeys(" , ", error));
    EXPECT_EQ(error, "no key given");
    EXPECT_EQ(KeyBindings::Format({Key::Up, Key::W}), "Up, W");
}

TEST(KeyBindings, AKeyDoesOneActionAndAClashKeepsTheLaterActionsDefaults) {
    KeyBindings::Asked asked;
    asked[static_cast<std::size_t>(KeyAction::TurnLeft)] = std::vector<Key>{Key::W};  // up's default
    asked[static_cast<std::size_t>(KeyAction::Back)] = std::vector<Key>{Key::W, Key::Q};
    asked[static_cast<std::size_t>(KeyAction::Pause)] = std::vector<Key>{Key::Enter};
    KeyBindings keys;
    std::vector<std::string> problems;
    // Left asks for W and takes it from up, which keeps its Up key. Back then asks for W too,
    // finds it taken and loses its whole request, so Q stays unbound and back remains on Escape
    // and Back.
    keys.Assign(asked, problems);
    EXPECT_EQ(keys.KeysOf(KeyAction::TurnLeft), std::vector<Key>{Key::W});
    EXPECT_EQ(keys.KeysOf(KeyAction::TurnUp), std::vector<Key>{Key::Up});  // W went to left
    EXPECT_EQ(keys.KeysOf(KeyAction::Pause), std::vector<Key>{Key::Enter});
    EXPECT_EQ(keys.KeysOf(KeyAction::Back), (std::vector<Key>{Key::Escape, Key::Back}));
    EXPECT_EQ(keys.ActionOf(Key::W), KeyAction::TurnLeft);
    EXPECT_FALSE(keys.ActionOf(Key::A));
    EXPECT_FALSE(keys.ActionOf(Key::Q));
    // Only the clash between two requests is a problem; taking W from up's defaults goes
    // unreported.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "keys.back: W already does another action; keeping the defaults (Escape, Back)");
}

TEST(KeyBindings, TheDefaultsGiveEveryActionKeysAndNoKeyTwoActions) {
    const KeyBindings keys;
    // Gathers the keys of all actions so far, so a key bound twice is caught at its second action.
    std::vector<Key> seen;
    for (const KeyBindings::Row& row : KeyBindings::Table()) {
        EXPECT_FALSE(keys.KeysOf(row.action).empty()) << row.name;
        for (Key key : keys.KeysOf(row.action)) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0) << engine::KeyName(key);
            seen.push_back(key);
        }
    }
}
