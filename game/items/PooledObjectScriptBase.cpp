/*
 * Empty default hooks, so a derived behaviour overrides just those it needs.
 */
#include "game/items/PooledObjectScriptBase.h"

void PooledObjectScriptBase::OnPooledObjectActivated() {}

void PooledObjectScriptBase::OnPooledObjectDeactivated() {}
