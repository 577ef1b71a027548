#pragma once

namespace UIFramework {

// Marks an object that configures a screen each time it is shown. Screens
// hold their properties by shared pointer: the object a caller passes
// becomes the screen's own and may be kept in the window history.
class IScreenProperties {
public:
    virtual ~IScreenProperties() = default;

protected:
    IScreenProperties() = default;
    IScreenProperties(const IScreenProperties&) = default;
    IScreenProperties& operator=(const IScreenProperties&) = default;
};

}  // namespace UIFramework
