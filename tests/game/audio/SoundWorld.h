#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/storage/PreferenceStore.h"
#include "game/audio/IToggleView.h"
#include "game/audio/SoundControls.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"
#include "platform/headless/RecordingAudioDevice.h"

// A toggle widget that remembers what it was shown.
class FakeToggle final : public IToggleView {
public:
    std::optional<bool> shown;
    void SetIsOnWithoutNotify(bool isOn) override { shown = isOn; }
};

// One run of the game's sound: a main scene with the game manager, a music
// source at volume 0.5 and the sound manager with its effects source at
// volume 0.8, the three tracks and a few effects, and a toggle object with
// the sound controls. Nothing has been shown yet: the saved states are read
// by the first InitAudioButtons.
struct SoundWorld {
    using Kind = RecordingAudioDevice::Request::Kind;

    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kEffectsVolume = 0.8f;

    engine::PreferenceStore preferences;
    RecordingAudioDevice device;
    engine::Engine engine;
    GameManager* gm = nullptr;
    engine::AudioSource* music = nullptr;
    SoundManager* sound = nullptr;
    SoundControls* controls = nullptr;
    FakeToggle musicToggle;
    FakeToggle soundToggle;

    static engine::AudioClipPtr Clip(const std::string& file) {
        return std::make_shared<engine::AudioClip>(file, file);
    }

    engine::Template soundManager{"SoundManager", [this](engine::SceneObject& root) {
                                      root.AddComponent<engine::AudioSource>().SetVolume(kEffectsVolume);
                                      SoundManager& manager = root.AddComponent<SoundManager>();
                                      manager.musicAudioSrc = music->RefAs<engine::AudioSource>();
                                      manager.MusicAudios = {Clip("menu.wav"), Clip("village.wav"), Clip("egypt.wav")};
                                      manager.soundEffectAudios = {
                                          {SoundEffectName::HIT, Clip("hit.wav")},
                                          {SoundEffectName::EAT_FRUIT, Clip("eat.wav")},
                                          {SoundEffectName::COLLECT_FRUIT, Clip("collect.wav")},
                                          {SoundEffectName::COLLECT_FRUIT, Clip("collect-again.wav")},
                                      };
                                  }};

    SoundWorld() {
        GamePreferences::Install(&preferences);
        engine::AudioOutput::Install(&device);
        gm = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        music = &engine.CreateObject("Music").AddComponent<engine::AudioSource>();
        music->SetVolume(kMusicVolume);
        sound = engine.Clone(soundManager).GetComponent<SoundManager>();
        controls = &engine.CreateObject("SoundToggles").AddComponent<SoundControls>();
    }
    ~SoundWorld() {
        engine::AudioOutput::Install(nullptr);
        GamePreferences::Install(nullptr);
    }
    SoundWorld(const SoundWorld&) = delete;
    SoundWorld& operator=(const SoundWorld&) = delete;

    // What a screen with the sound toggles does when it is shown.
    void ShowToggles() { sound->InitAudioButtons(&musicToggle, &soundToggle); }

    std::vector<RecordingAudioDevice::Request> Music() const {
        std::vector<RecordingAudioDevice::Request> found;
        for (const auto& request : device.Requests())
            if (request.kind == Kind::PlayMusic) found.push_back(request);
        return found;
    }
    int Stops() const {
        int n = 0;
        for (const auto& request : device.Requests()) n += request.kind == Kind::StopMusic;
        return n;
    }
    std::vector<RecordingAudioDevice::Request> Effects() const {
        std::vector<RecordingAudioDevice::Request> found;
        for (const auto& request : device.Requests())
            if (request.kind == Kind::PlayEffect) found.push_back(request);
        return found;
    }
};
