#pragma once
#include "engine/core/Behaviour.h"

// A behaviour that hears from the object pool. The pool calls these after a
// frame's updates, a frame or more after the call that handed the object out
// or took it back; each handing-out runs OnPooledObjectActivated once and
// each return runs OnPooledObjectDeactivated once. Overrides call the base
// version first.
class PooledObjectScriptBase : public engine::Behaviour {
public:
    virtual void OnPooledObjectActivated();
    virtual void OnPooledObjectDeactivated();

protected:
    PooledObjectScriptBase() = default;
};
