#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Ref.h"
#include "game/audio/IToggleView.h"
#include "game/audio/PlayingMusicType.h"
#include "game/audio/SoundEffect.h"
#include "game/audio/SoundEffectName.h"
#include "game/core/Singleton.h"

// The game's one owner of sound: one looping music track at a time on the
// music source, and one-shot effects on the audio source of the manager's own
// object, each gated by an on/off state the player toggles and the saved
// player settings keep ("MusicState", "SoundEffectsState").
//
// The two states and the track last started are shared by every instance.
// They read off (0) and NONE until the first InitAudioButtons loads the saved
// states, so nothing sounds before a screen with the sound toggles has shown.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr std::string_view FullName() { return "SoundManager"; }

    SoundManager();

    // Editor-set, before the manager is created (in its template's recipe):
    // the starting volumes are read from the sources on creation.
    // The source that plays music, apart from the effects source.
    engine::Ref<engine::AudioSource> musicAudioSrc;
    // Editor-set: tracks indexed by PlayingMusicType: menu, Village, Egypt.
    std::vector<engine::AudioClipPtr> MusicAudios;
    // Editor-set: the effect clips; the first entry with a name wins.
    std::vector<SoundEffect> soundEffectAudios;

    // 1 on; anything else off.
    static std::int32_t MusicState();
    static std::int32_t SoundState();
    static PlayingMusicType MusicType();

    void OnCreated() override;

    // Loads the saved states (once per manager), shows them on the toggles
    // (either may be null) without notifying, and in the main menu starts the
    // menu music. Called when a screen with the sound toggles is shown.
    void InitAudioButtons(IToggleView* musicToggle, IToggleView* soundToggle);
    // Flips the effects state and saves it; an effect already sounding plays on.
    void ToggleMuteSoundEffects();
    // Plays the first clip listed for the name once, over anything sounding;
    // vol -1 is the effects source's starting volume. Silent while effects
    // are off or when no clip is listed.
    void PlaySoundEffect(SoundEffectName effectName, float vol);
    // Flips the music state and saves it. Off stops the music at once; on
    // starts the menu music only when playNow.
    void ToggleMuteMusic(bool playNow);
    // Starts the menu track from its beginning, unless it is already playing.
    // Records MENU as the track even when music is off.
    void PlayMenuMusic();
    // Starts a track in a loop; vol -1 is the music source's starting volume.
    // Silent, recording nothing, while music is off or no tracks are listed.
    void PlayMusic(PlayingMusicType type, float vol);
    void StopMusic();

private:
    // Takes the effects source from the manager's own object and the default
    // volumes from the sources; only until an effects source has been found.
    void InitSources();
    // The class-level state belongs to one run of the game (one engine).
    static void BeginRun();

    static inline std::int32_t musicState = 0;
    static inline std::int32_t soundState = 0;
    static inline PlayingMusicType musicType = PlayingMusicType::NONE;
    static inline std::uint64_t runGeneration = 0;

    engine::Ref<engine::AudioSource> audioSrc;
    float startingVol = 1.0f;
    float musicStartingVol = 1.0f;
    bool getUserPref = false;
};
