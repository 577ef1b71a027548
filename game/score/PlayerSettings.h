#pragma once
#include <cstdint>

// Every setting the game keeps between runs, read and written through the
// game's preference store. The best score and the snake length are kept per
// area and difficulty: their keys are the prefix followed by the names of the
// game manager's selected area and difficulty at the moment of the call
// ("bestScoreEgyptVeryHard"). The plays counter, "PLAYS_COUNT", is read and
// written where it is used.
//
// Without a game manager (after shutdown) there is no selection: the
// per-selection reads give their defaults and the writes store nothing.
class PlayerSettings {
public:
    static constexpr const char* bestScoreKey = "bestScore";
    static constexpr const char* musicStateKey = "MusicState";
    static constexpr const char* soundStateKey = "SoundEffectsState";
    static constexpr const char* snakeLengthKey = "SnakeLength";
    // Read wherever something would move.
    static constexpr const char* reducedMotionKey = "ReducedMotion";

    PlayerSettings() = delete;

    // Default 0.
    static std::int32_t GetBestScore();
    static void SetBestScore(std::int32_t score);
    // Default 3.
    static std::int32_t GetSnakeLength();
    static void SetSnakeLength(std::int32_t length);
    // 1 music on, 0 off; default 1.
    static std::int32_t GetMusicState();
    static void SetMusicState(std::int32_t state);
    // 1 effects on, 0 off; default 1.
    static std::int32_t GetSoundEffectsState();
    static void SetSoundEffectsState(std::int32_t state);
    // 1 when shakes and screen slides are to be short fades instead, 0 for
    // the full motion. While the player has not chosen, the platform's wish
    // (below), else 0.
    static std::int32_t GetReducedMotion();
    static void SetReducedMotion(std::int32_t state);
    // What the platform knows the player wants (a browser page's
    // reduced-motion preference), called at start-up and whenever it changes.
    // It is the default only: a choice made in the settings panel wins, and
    // nothing is saved.
    static void SetPlatformPrefersReducedMotion(bool prefers);
};
