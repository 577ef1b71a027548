#pragma once
#include "engine/render/Image.h"

// The game's desktop icon: the snake's head with its eyes turning towards a
// fruit, its body winding behind it, on a rounded dark tile. Painted from
// shapes with exact edge coverage, so every size from 16 pixels up is sharp
// and the same picture.
class AppIcon {
public:
    // An RGBA image of `size` x `size` pixels, transparent outside the tile.
    static engine::Image Paint(int size);
};
