#pragma once
#include "engine/core/Template.h"
#include "game/core/ItemType.h"

// One entry of the spawner's item list, authored with the scene: the kind of
// item and the template its clones are made from.
struct Pickups {
    // Label only: the spawner picks entries by index, never by type.
    ItemType type = ItemType::Fruit;
    // `template` is a keyword, hence the trailing underscore.
    const engine::Template* template_ = nullptr;
};
