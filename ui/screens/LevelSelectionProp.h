#pragma once
#include <cstdint>

#include "ui/framework/WindowProperties.h"

// Which area's artwork the level selection window shows: 0 Village, 1 Egypt
// (the area's value minus one).
class LevelSelectionProp : public UIFramework::WindowProperties {
public:
    explicit LevelSelectionProp(std::int32_t area) : selectedArea(area) {}

    std::int32_t selectedArea;
};
