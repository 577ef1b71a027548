/*
 * Sets up the scene that score tests run in and lets them drive it by raising the game manager's
 * events. The constructor installs the preferences and audio device and makes the game manager and
 * sound manager, but not the score keeper. A test first stores the values it needs, then calls
 * MakeScoreManager, and then uses Commence, Eat, GameOver and Reset. What follows can be read from
 * the watcher's entries, from the clones in the scenes and from the effects the device has
 * recorded.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/storage/PreferenceStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"
#include "game/score/ScoreManager.h"
#include "platform/headless/RecordingAudioDevice.h"

// Writes down every update event of the score keeper with the value it reads
// back at that moment ("score 10", "best 40", "length 4").
class ScoreWatcher : public engine::Behaviour {
public:
    // Must be set before an event arrives, since the handlers dereference it. MakeScoreManager
    // does so before it adds the listeners.
    ScoreManager* score = nullptr;
    // Entries stay in the order the events came, so a test can check their sequence as well as
    // their number.
    std::vector<std::string> seen;

    void OnScore() { seen.push_back("score " + std::to_string(score->CurrentScore())); }
    void OnBest() { seen.push_back("best " + std::to_string(score->BestScore())); }
    void OnLength() { seen.push_back("length " + std::to_string(score->SnakeLength())); }
    // Compares whole entries, so "score 10" does not count "score 100".
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& s : seen) n += s == entry;
        return n;
    }
};

// A main scene with the game manager, a sound manager whose effects include
// the new-best sound (effects switched on), and the score keeper with five
// empty score-text templates; a watcher listens to the keeper's events.
struct ScoreFixture : ::testing::Test {
    // The store and the device are declared before the engine and so outlive it. The engine's
    // objects can be torn down while both still exist.
    engine::PreferenceStore preferences;
    RecordingAudioDevice device;
    engine::Engine engine;
    GameManager* gm = nullptr;
    ScoreManager* score = nullptr;
    ScoreWatcher* watcher = nullptr;

    // The recipes add nothing, so a clone is known by its name alone. That is enough to tell which
    // score text was made and how often.
    engine::Template score5{"Score5", [](engine::SceneObject&) {}};
    engine::Template score10{"Score10", [](engine::SceneObject&) {}};
    engine::Template score20{"Score20", [](engine::SceneObject&) {}};
    engine::Template score50{"Score50", [](engine::SceneObject&) {}};
    engine::Template newBest{"NewBest", [](engine::SceneObject&) {}};
    engine::Template soundManager{"SoundManager", [](engine::SceneObject& root) {
                                      // The audio source is added first, so it is already on the
                                      // object when the sound manager is added.
                                      root.AddComponent<engine::AudioSource>();
                                      root.AddComponent<SoundManager>().soundEffectAudios = {
                                          {SoundEffectName::NEW_HIGH_SCORE,
                                           std::make_shared<engine::AudioClip>("NewHighScore", "new_high_score.wav")}};
                                  }};

    ScoreFixture() {
        // The global preferences and audio output are set before any object is made, so code that
        // runs during creation finds the test's own ones.
        GamePreferences::Install(&preferences);
        engine::AudioOutput::Install(&device);
        gm = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        engine.Clone(soundManager).GetComponent<SoundManager>()->InitAudioButtons(nullptr, nullptr);
    }
    ~ScoreFixture() override {
        // Both globals are cleared before the members they point to are destroyed, so the next
        // test does not start with a dangling pointer.
        engine::AudioOutput::Install(nullptr);
        GamePreferences::Install(nullptr);
    }

    // Makes the score keeper, after the test has stored what it needs.
    void MakeScoreManager() {
        // Until this runs, score and watcher are null. Values stored in the preferences afterwards
        // may come too late for the keeper to read at its start.
        score = &engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
        score->SetScoreTemplates({&score5, &score10, &score20, &score50, &newBest});
        watcher = &engine.CreateObject("Watcher").AddComponent<ScoreWatcher>();
        watcher->score = score;
        // The watcher is added once the keeper and its templates are in place, so it records
        // updates raised from here on and not any raised while the keeper was being added.
        score->CurrentScoreUpdatedEvent.AddListener(watcher, &ScoreWatcher::OnScore);
        score->BestScoreUpdatedEvent.AddListener(watcher, &ScoreWatcher::OnBest);
        score->SnakeLengthUpdatedEvent.AddListener(watcher, &ScoreWatcher::OnLength);
    }

    void Commence() {
        // The state is changed before the event is raised, so listeners that look at it already
        // see Playing.
        gm->gameState = GameState::Playing;
        gm->GameCommencingEvent.Raise();
    }
    // The default position lies on the board plane at Z = 5.78. Both values go straight to the
    // event's listeners, as if a fruit had been eaten there.
    void Eat(std::int32_t points = 10, glm::vec3 at = {0.3f, -0.6f, 5.78f}) { gm->FruitAteEvent.Raise(points, at); }
    void EatMany(int count, std::int32_t points = 10) {
        // Raises one event per fruit, so EatMany(3) reports 10 points three times and not 30 once.
        // A count of 0 raises nothing.
        for (int i = 0; i < count; ++i) Eat(points);
    }
    void GameOver() { gm->GameOverEvent.Raise(); }
    void Reset() { gm->ResetEvent.Raise(); }

    // The clones of a template, in all loaded scenes.
    std::vector<engine::SceneObject*> ClonesOf(const engine::Template& t) const {
        // The whole name must match, so "Score5" finds "Score5(Clone)" but not "Score50(Clone)".
        // The scenes own the objects, so the pointers are good only until those objects are
        // destroyed.
        std::vector<engine::SceneObject*> found;
        for (const auto& scene : engine.Scenes())
            for (const auto& object : scene->Objects())
                if (object->Name() == t.Name() + "(Clone)") found.push_back(object.get());
        return found;
    }
    int CountOf(const engine::Template& t) const { return static_cast<int>(ClonesOf(t).size()); }
    int NewBestSounds() const {
        int n = 0;
        // Counts by the clip's path, which must stay the same as the one given to the sound
        // manager's template above. Other effects add 0.
        for (const std::string& path : device.PlayedEffects()) n += path == "new_high_score.wav";
        return n;
    }
};
