#include <gtest/gtest.h>

#include "tests/ui/framework/ScreenFixture.h"

namespace {

TEST(ScreenController, CompilesForEachKind) {
    engine::Engine engine;
    auto& window = engine.CreateObject("Window").AddComponent<TestWindow>();
    auto& message = engine.CreateObject("Message").AddComponent<MessageWindow>();
    auto& panel = engine.CreateObject("Panel").AddComponent<TestPanel>();
    window.Show();
    message.Show(std::make_shared<MessageProps>("hi"));
    panel.Show();
    EXPECT_EQ(panel.Priority(), UIFramework::PanelPriority::None);
}

}  // namespace
