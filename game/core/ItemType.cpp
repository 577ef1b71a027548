/*
 * Spells item kinds for saved keys, so renaming a string breaks lookups of stored values.
 */
#include "game/core/ItemType.h"

std::string ToString(ItemType value) {
    switch (value) {
        case ItemType::Fruit: return "Fruit";
        case ItemType::Bomb: return "Bomb";
        case ItemType::BigBomb: return "BigBomb";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
