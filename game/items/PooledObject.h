#pragma once
#include "game/items/PooledObjectScriptBase.h"

// The marker of a pooled object: the pool recycles an object that carries a
// PooledObject (or a behaviour derived from it) and destroys one that does not.
class PooledObject : public PooledObjectScriptBase {
public:
    PooledObject() = default;
    ~PooledObject() override;
};
