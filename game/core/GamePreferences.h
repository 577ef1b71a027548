#pragma once

namespace engine {
class PreferenceStore;
}

// The preference store that game code reads and writes. The app installs the
// store backed by the data directory at start-up; until then, and after
// Install(nullptr), game code uses a store that lives in memory only.
class GamePreferences {
public:
    static engine::PreferenceStore& Store();
    // The store is the caller's and must outlive its installation.
    static void Install(engine::PreferenceStore* store);
};
