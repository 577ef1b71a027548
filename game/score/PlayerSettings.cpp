/*
 * Reads and writes the player's settings as integers in the preference store, passing each read
 * the default to fall back on. Scores and lengths go through a key built from the current
 * selection, while the sound and motion settings use one fixed key each. Values are stored as
 * given, with no range check.
 */
#include "game/score/PlayerSettings.h"

#include <optional>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"

namespace {

constexpr std::int32_t kDefaultBestScore = 0;
// The same length as the three nodes a snake starts with.
constexpr std::int32_t kDefaultSnakeLength = 3;
constexpr std::int32_t kDefaultSoundState = 1;
// Main thread only, as every setting.
std::int32_t defaultReducedMotion = 0;

// The prefix followed by the selected area's and difficulty's names; none
// without a game manager.
std::optional<std::string> SelectionKey(const char* prefix) {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return std::nullopt;
    // Built anew on each call, so changing the selection switches to another entry at once.
    return prefix + ToString(gm->selectedArea) + ToString(gm->selectedDifficulty);
}

std::int32_t GetForSelection(const char* prefix, std::int32_t defaultValue) {
    const std::optional<std::string> key = SelectionKey(prefix);
    return key ? GamePreferences::Store().GetInt(*key, defaultValue) : defaultValue;
}

void SetForSelection(const char* prefix, std::int32_t value) {
    if (const std::optional<std::string> key = SelectionKey(prefix)) GamePreferences::Store().SetInt(*key, value);
}

}  // namespace

std::int32_t PlayerSettings::GetBestScore() { return GetForSelection(bestScoreKey, kDefaultBestScore); }

// Does not compare with the stored score: a lower value replaces a higher one, so the caller
// decides what counts as a best.
void PlayerSettings::SetBestScore(std::int32_t score) { SetForSelection(bestScoreKey, score); }

std::int32_t PlayerSettings::GetSnakeLength() { return GetForSelection(snakeLengthKey, kDefaultSnakeLength); }

void PlayerSettings::SetSnakeLength(std::int32_t length) { SetForSelection(snakeLengthKey, length); }

std::int32_t PlayerSettings::GetMusicState() {
    return GamePreferences::Store().GetInt(musicStateKey, kDefaultSoundState);
}

void PlayerSettings::SetMusicState(std::int32_t state) { GamePreferences::Store().SetInt(musicStateKey, state); }

std::int32_t PlayerSettings::GetSoundEffectsState() {
    return GamePreferences::Store().GetInt(soundStateKey, kDefaultSoundState);
}

void PlayerSettings::SetSoundEffectsState(std::int32_t state) {
    GamePreferences::Store().SetInt(soundStateKey, state);
}

std::int32_t PlayerSettings::GetReducedMotion() {
    // The default is looked up at each read, so a changed platform wish shows at the next read as
    // long as no choice is stored.
    return GamePreferences::Store().GetInt(reducedMotionKey, defaultReducedMotion);
}

void PlayerSettings::SetReducedMotion(std::int32_t state) { GamePreferences::Store().SetInt(reducedMotionKey, state); }

void PlayerSettings::SetPlatformPrefersReducedMotion(bool prefers) { defaultReducedMotion = prefers ? 1 : 0; }
