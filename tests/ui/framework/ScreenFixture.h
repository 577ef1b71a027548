/*
 * Provides test screens that write their hook calls to a shared journal, and a window property
 * type with a text of its own. JournalScreen wraps a controller base, and its overrides pass
 * through Note, which puts the screen's id before the hook name. Whoever creates the screen
 * assigns the journal, which must outlive it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/APanelController.h"
#include "ui/framework/AWindowController.h"
#include "ui/framework/PanelProperties.h"
#include "ui/framework/WindowProperties.h"

// Records the hooks a screen receives, in order, into a shared journal.
struct HookJournal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
};

// A window's own properties, as a game window would derive them.
class MessageProps : public UIFramework::WindowProperties {
public:
    MessageProps() = default;
    explicit MessageProps(std::string text) : message(std::move(text)) {}
    // Hiding on foreground loss is fixed to false, so the object differs visibly from a default
    // one.
    MessageProps(UIFramework::WindowPriority priority, bool suppress)
        : UIFramework::WindowProperties(priority, false, suppress) {}
    std::string message;
};

template <class Base>
class JournalScreen : public Base {
public:
    HookJournal* journal = nullptr;
    int propertiesSet = 0;
    using Base::Properties;

protected:
    void Note(const std::string& what) {
        // Screens cloned from the tests' templates get no journal, so their hooks have to pass
        // silently.
        if (journal) journal->Add(UIFramework::ToString(this->ScreenId()) + "." + what);
    }
    void AddListeners() override { Note("AddListeners"); }
    void RemoveListeners() override { Note("RemoveListeners"); }
    void OnPropertiesSet() override {
        ++propertiesSet;
        Note("OnPropertiesSet");
    }
    void WhileHiding() override { Note("WhileHiding"); }
    void HierarchyFixOnShow() override {
        Note("HierarchyFixOnShow");
        // Unlike the other hooks here, this one forwards to the base, whose own work on show would
        // otherwise be lost.
        Base::HierarchyFixOnShow();
    }
};

using TestWindow = JournalScreen<UIFramework::AWindowController<>>;
using MessageWindow = JournalScreen<UIFramework::AWindowController<MessageProps>>;
using TestPanel = JournalScreen<UIFramework::APanelController<>>;
