/*
 * Sets the starting values of a window's properties. No constructor makes a popup; that takes
 * SetIsPopup afterwards.
 */
#include "ui/framework/WindowProperties.h"

namespace UIFramework {

WindowProperties::WindowProperties()
    : hideOnForegroundLost(true),
      windowQueuePriority(WindowPriority::ForceForeground),
      isPopup(false),
      suppressTemplateProperties_(false) {}

WindowProperties::WindowProperties(bool suppressTemplateProperties)
    : hideOnForegroundLost(false),
      windowQueuePriority(WindowPriority::ForceForeground),
      isPopup(false),
      suppressTemplateProperties_(suppressTemplateProperties) {}

// With WindowPriority::Enqueue alone, suppression stays off and the window layer goes by the
// window's own priority when it decides on queueing. Pass true as the third argument to make the
// given priority count.
WindowProperties::WindowProperties(UIFramework::WindowPriority priority, bool hideOnForegroundLost,
                                   bool suppressTemplateProperties)
    : hideOnForegroundLost(hideOnForegroundLost),
      windowQueuePriority(priority),
      isPopup(false),
      suppressTemplateProperties_(suppressTemplateProperties) {}

}  // namespace UIFramework
