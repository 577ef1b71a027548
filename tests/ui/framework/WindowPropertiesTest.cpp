/*
 * Builds window properties through the different constructor forms and checks the flags a caller
 * gets without naming them.
 */
#include <gtest/gtest.h>

#include "ui/framework/WindowProperties.h"

namespace {

using UIFramework::WindowPriority;
using UIFramework::WindowProperties;

struct ConstructorCase {
    const char* name;
    WindowProperties props;
    bool hideOnForegroundLost;
    WindowPriority priority;
    bool suppress;
};

// A lone bool sets suppression, not hiding: WindowProperties(true) gives suppress true and hide
// false. With no arguments hide is true, so moving a window to another form can change whether it
// hides.
TEST(WindowProperties, EachConstructorHasItsOwnDefaults) {
    const ConstructorCase cases[] = {
        {"no arguments", WindowProperties(), true, WindowPriority::ForceForeground, false},
        {"suppress", WindowProperties(true), false, WindowPriority::ForceForeground, true},
        {"not suppress", WindowProperties(false), false, WindowPriority::ForceForeground, false},
        {"priority", WindowProperties(WindowPriority::Enqueue), false, WindowPriority::Enqueue, false},
        {"priority, hide, suppress", WindowProperties(WindowPriority::Enqueue, true, true), true,
         WindowPriority::Enqueue, true},
    };
    for (const ConstructorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.props.HideOnForegroundLost(), c.hideOnForegroundLost);
        EXPECT_EQ(c.props.WindowQueuePriority(), c.priority);
        // None of the forms makes a popup; that takes a later SetIsPopup.
        EXPECT_FALSE(c.props.IsPopup());
        EXPECT_EQ(c.props.SuppressTemplateProperties(), c.suppress);
    }
}

}  // namespace
