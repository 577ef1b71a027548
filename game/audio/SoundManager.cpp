/*
 * Keeps the on/off states and the current track in static members and drives a music source and an
 * effects source from them. InitAudioButtons loads the saved states; after that each toggle flips
 * its state and saves it, and the play methods check the state before they touch a source. The
 * static getters call BeginRun first, so they don't report values left by an earlier engine. The
 * other methods read the fields directly and rely on the constructor having made that call.
 */
#include "game/audio/SoundManager.h"

#include <cstddef>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/score/PlayerSettings.h"

namespace {

constexpr std::int32_t kOn = 1;
constexpr std::int32_t kOff = 0;
// Passed for a volume, stands for the source's starting volume.
constexpr float kDefaultVolume = -1.0f;

}  // namespace

SoundManager::SoundManager() { BeginRun(); }

std::int32_t SoundManager::MusicState() {
    BeginRun();
    return musicState;
}

std::int32_t SoundManager::SoundState() {
    BeginRun();
    return soundState;
}

PlayingMusicType SoundManager::MusicType() {
    BeginRun();
    return musicType;
}

void SoundManager::BeginRun() {
    const engine::Engine* engine = engine::Engine::Current();
    // The reset happens once per engine generation, as later calls find the numbers equal. With no
    // current engine the values stay as they were.
    if (!engine || engine->Generation() == runGeneration) return;
    runGeneration = engine->Generation();
    musicState = kOff;
    soundState = kOff;
    musicType = PlayingMusicType::NONE;
}

void SoundManager::OnCreated() { InitSources(); }

void SoundManager::InitSources() {
    // InitAudioButtons calls this again in the main menu. Without the early return, that call
    // would clear musicType, and PlayMenuMusic would then restart a menu track that is already
    // playing.
    if (audioSrc) return;
    if (engine::AudioSource* own = Owner().GetComponent<engine::AudioSource>())
        audioSrc = own->RefAs<engine::AudioSource>();
    musicType = PlayingMusicType::NONE;
    if (audioSrc) startingVol = audioSrc->Volume();
    if (musicAudioSrc) musicStartingVol = musicAudioSrc->Volume();
}

void SoundManager::InitAudioButtons(IToggleView* musicToggle, IToggleView* soundToggle) {
    // The flag belongs to the instance but the states are shared, so a new manager reads the
    // settings again. The toggles save at once, so that read finds the latest choice.
    if (!getUserPref) {
        getUserPref = true;
        musicState = PlayerSettings::GetMusicState();
        soundState = PlayerSettings::GetSoundEffectsState();
    }
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(musicState == kOn);
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(soundState == kOn);

    const GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameState != GameState::MainMenu) return;
    InitSources();
    PlayMenuMusic();
}

void SoundManager::ToggleMuteSoundEffects() {
    soundState = soundState == kOff ? kOn : kOff;
    PlayerSettings::SetSoundEffectsState(soundState);
}

void SoundManager::PlaySoundEffect(SoundEffectName effectName, float vol) {
    if (soundState != kOn) return;
    for (const SoundEffect& effect : soundEffectAudios) {
        if (effect.effectName != effectName) continue;
        if (audioSrc) audioSrc->PlayOneShot(effect.effectAudio, vol == kDefaultVolume ? startingVol : vol);
        return;
    }
}

void SoundManager::ToggleMuteMusic(bool playNow) {
    if (musicState == kOn) {
        musicType = PlayingMusicType::NONE;
        musicState = kOff;
        if (musicAudioSrc) musicAudioSrc->Stop();
    } else {
        musicState = kOn;
        if (playNow) PlayMenuMusic();
    }
    PlayerSettings::SetMusicState(musicState);
}

void SoundManager::PlayMenuMusic() {
    if (musicType == PlayingMusicType::MENU && musicAudioSrc && musicAudioSrc->IsPlaying()) return;
    musicType = PlayingMusicType::MENU;
    if (MusicAudios.empty() || musicState != kOn) return;
    if (engine::AudioSource* source = musicAudioSrc.Get()) {
        source->SetClip(MusicAudios.front());
        source->SetLoop(true);
        source->SetVolume(musicStartingVol);
        source->Play();
    }
}

void SoundManager::PlayMusic(PlayingMusicType type, float vol) {
    if (MusicAudios.empty() || musicState != kOn) return;
    const auto index = static_cast<std::size_t>(type);
    // A negative type casts to a huge index, so the one upper bound rejects it too. The bound must
    // come before the element is read: with three tracks, VILLAGE reads entry 1, while a value of
    // 3 stops at the size test.
    if (type == PlayingMusicType::NONE || index >= MusicAudios.size() || !MusicAudios[index]) {
        engine::Log::Warning("[SoundManager] No music track for " + ToString(type) + "; " +
                             std::to_string(MusicAudios.size()) + " tracks are listed.");
        return;
    }
    if (engine::AudioSource* source = musicAudioSrc.Get()) {
        source->SetClip(MusicAudios[index]);
        source->SetLoop(true);
        source->SetVolume(vol == kDefaultVolume ? musicStartingVol : vol);
        source->Play();
    }
    musicType = type;
}

void SoundManager::StopMusic() {
    musicType = PlayingMusicType::NONE;
    if (musicAudioSrc) musicAudioSrc->Stop();
}
