#include "game/items/PooledObject.h"

// Defined here so the marker's type information has one home.
PooledObject::~PooledObject() = default;
