#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"
#include "game/score/ScoreManager.h"

// An engine with the game manager, the score keeper and an in-memory
// preference store, and a canvas to put screens on; frames of a chosen
// length.
struct ScreenWorld : ::testing::Test {
    engine::PreferenceStore preferences;
    engine::Engine engine;
    GameManager* manager = nullptr;
    ScoreManager* score = nullptr;
    engine::SceneObject* canvas = nullptr;

    ScreenWorld() {
        GamePreferences::Install(&preferences);
        manager = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        score = &engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>().Stretch();
    }
    ~ScreenWorld() override { GamePreferences::Install(nullptr); }

    // A new inactive object on the canvas, as a screen starts.
    engine::SceneObject& ScreenObject(const char* name) {
        engine::SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetParent(&canvas->GetTransform(), false);
        object.AddComponent<engine::RectTransform>().Stretch();
        object.SetActive(false);
        return object;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Advance(dt);
    }
};
