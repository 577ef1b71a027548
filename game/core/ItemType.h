#pragma once
#include <cstdint>
#include <string>

// The kind of a spawnable item.
enum class ItemType : std::int32_t {
    Fruit = 0,
    Bomb = 1,
    BigBomb = 2,
};

// The value's name as saved keys spell it; a value without a name gives its decimal number.
std::string ToString(ItemType value);
