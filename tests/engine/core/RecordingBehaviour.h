/*
 * Gives tests a behaviour that writes each hook it receives into a list owned by the test, so the
 * order of hooks across several objects can be compared with an expected list. Recorders sharing
 * one list are told apart by their labels.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Collider.h"
#include "engine/core/SceneObject.h"

// Records every hook it receives as "<label>:<hook>" in a shared journal.
class RecordingBehaviour : public engine::Behaviour {
public:
    RecordingBehaviour(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnAfterFrame() override { Note("after"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    // The entry names the other collider's object, so a ball hitting a recorder labelled wall
    // gives "wall:collision:ball" from the collision hook below.
    void OnTriggerEntered(engine::Collider& other) override { Note("trigger:" + other.Owner().Name()); }
    void OnCollisionBegan(engine::Collider& other) override { Note("collision:" + other.Owner().Name()); }
    void OnApplicationQuit() override { Note("quit"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }

private:
    void Note(const std::string& hook) { journal_.push_back(label_ + ":" + hook); }
    // Held by reference: the list must outlive the behaviour.
    std::vector<std::string>& journal_;
    std::string label_;
};
