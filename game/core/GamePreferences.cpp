/*
 * Hands out one shared preference store: the installed one if set, otherwise a static one built on
 * first use, whose values outlast later installs.
 */
#include "game/core/GamePreferences.h"

#include "engine/storage/PreferenceStore.h"

namespace {

engine::PreferenceStore& InMemoryStore() {
    static engine::PreferenceStore store;
    return store;
}

engine::PreferenceStore* g_installed = nullptr;

}  // namespace

engine::PreferenceStore& GamePreferences::Store() { return g_installed ? *g_installed : InMemoryStore(); }

void GamePreferences::Install(engine::PreferenceStore* store) { g_installed = store; }
