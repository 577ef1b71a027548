/*
 * Turns the words of a scenario script into actions on a running game session and reads the
 * session's state back as text. A command is offered to the service commands first and then looked
 * up in a table of member functions. A field passes the preference and log names, the services and
 * the screens before the table of plain fields is tried. Taps and keys go in as input events,
 * while the area and difficulty are written straight to the game manager. Manager, snake and
 * screens are looked up again on each call, so a script can run across their creation and removal.
 */
#include "app/scenario/SessionScenario.h"

#include <charconv>
#include <sstream>

#include "app/session/GameView.h"
#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "engine/render/PngCodec.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/items/Bomb.h"
#include "game/items/Fruit.h"
#include "game/score/ScoreManager.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"
#include "ui/framework/UIFrame.h"
#include "ui/screens/HUDPanel.h"
#include "ui/screens/LoadingWindow.h"
#include "ui/screens/ScreenFields.h"

namespace {

using UIFramework::ScreenId;

// Also sets the order of names in the `panels` field, which is this order and not the order of
// opening. A screen left out of the list does not show up there even when it is open.
constexpr ScreenId kScreens[] = {ScreenId::LoadingWIndow, ScreenId::TitleWindow, ScreenId::GameOverWindow,
                                 ScreenId::HUDPanel, ScreenId::ControlsPanel, ScreenId::AreaSelectionWindow,
                                 ScreenId::LevelSelectionWindow, ScreenId::RateUsPopup, ScreenId::DailyWindow,
                                 ScreenId::RecordWindow};

std::optional<ScreenId> ParseScreen(const std::string& name) { return UIFramework::ParseScreenId(name); }

std::string ScreenName(ScreenId id) { return id == UIFramework::NoScreen ? "None" : UIFramework::ToString(id); }

// Joins the screens of a window history or queue with commas, in the container's own order. An
// entry without a screen still takes its place as "None". An empty container reads "None" as well,
// so it looks the same as a single entry without a screen.
template <class Entries>
std::string Names(const Entries& entries) {
    std::string names;
    for (const auto& entry : entries) {
        if (!names.empty()) names += ",";
        names += entry.Screen() ? ScreenName(entry.Screen()->ScreenId()) : std::string("None");
    }
    return names.empty() ? "None" : names;
}

// "SCREEN.FIELD" as the scene object the screen's field refers to.
engine::SceneObject* FieldObject(const std::string& path) {
    // The first dot splits the path, so later dots stay in the field name: "A.b.c" means field
    // "b.c" of screen "A". A missing dot, an unknown screen name and a screen that is not found
    // all give null, which the caller reports as an unknown field.
    const auto dot = path.find('.');
    if (dot == std::string::npos) return nullptr;
    const auto screen = ParseScreen(path.substr(0, dot));
    if (!screen) return nullptr;
    auto* fields = ScreenLookup::Find<ScreenFields>(*screen);
    return fields ? fields->FieldObject(path.substr(dot + 1)) : nullptr;
}

// Accepts only text that is a number to its very end. After "12" the stream has reached the end of
// the text, while "12px" and "12 " leave characters behind and are refused, as is empty text.
std::optional<double> ParseNumber(const std::string& text) {
    std::istringstream in(text);
    double value = 0.0;
    if (!(in >> value) || !in.eof()) return std::nullopt;
    return value;
}

// Default stream formatting keeps six significant digits, which hides the noise of a float widened
// to double: 0.1f prints as 0.1. Large values lose detail for the same reason: 1234.567 prints as
// 1234.57.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Gives null when there is no game manager or no player yet, so every reader of the snake has to
// cope with a missing controller.
PlayerController* Controller() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->player ? manager->player->GetComponent<PlayerController>() : nullptr;
}

// Looks only at the direct children of the tagged pickups parent. Without that parent the count is
// 0, not an error, so a script can read it before a level exists.
int CountItems(engine::Engine& engine, bool bombs) {
    engine::SceneObject* pickups = engine.FindWithTag(Tags::pickupsParent);
    if (!pickups) return 0;
    int count = 0;
    for (engine::Transform* child : pickups->GetTransform().Children()) {
        engine::SceneObject& item = child->Owner();
        // An item that is inactive, itself or through a parent, may still sit in the tree but is
        // not in play.
        if (!item.ActiveInHierarchy()) continue;
        if (bombs ? item.GetComponent<Bomb>() != nullptr : item.GetComponent<Fruit>() != nullptr) ++count;
    }
    return count;
}

// Node 0 is taken as the head; axis 0 is x and axis 1 is y. The checks run from left to right, so
// the node list is read only when there is a controller, and its first element only when the list
// is not empty.
std::string Head(PlayerController* controller, int axis) {
    if (!controller || controller->Nodes().empty() || !controller->Nodes()[0]) return "none";
    return Number(controller->Nodes()[0]->Position()[axis]);
}

// The comma is chosen while `names` is still unchanged, so the first open panel gets none and each
// later one does. A null frame reads the same as no open panel.
std::string OpenPanels(UIFramework::UIFrame* frame) {
    std::string names;
    for (ScreenId id : kScreens)
        if (frame && frame->IsPanelOpen(id)) names += (names.empty() ? "" : ",") + ScreenName(id);
    return names.empty() ? std::string("None") : names;
}

// The count is taken only from a loading window that is active; a hidden one reads 0 whatever it
// last showed.
std::string Eyes() {
    auto* loading = ScreenLookup::Find<LoadingWindow>(ScreenId::LoadingWIndow);
    return std::to_string(loading && loading->Owner().ActiveInHierarchy() ? loading->EyesShown() : 0);
}

}  // namespace

// Compares with the text ToString gives, so spelling and case must match exactly. The main area is
// accepted too; a caller that wants only playable areas has to refuse it itself, as the `area`
// command does.
std::optional<Levels> ParseArea(const std::string& name) {
    for (Levels area : {Levels::Main, Levels::Village, Levels::Egypt})
        if (ToString(area) == name) return area;
    return std::nullopt;
}

// A difficulty added to the enum must also be added to this list before a script can name it.
std::optional<LevelDifficulty> ParseDifficulty(const std::string& name) {
    for (LevelDifficulty d : {LevelDifficulty::Easy, LevelDifficulty::Medium, LevelDifficulty::Hard, LevelDifficulty::VeryHard})
        if (ToString(d) == name) return d;
    return std::nullopt;
}

namespace {

using Args = std::vector<std::string>;

// Builds the message from the command word as typed: `seed` without an argument fails with "seed
// takes one whole number". Handlers call it first because they read args[0] right after.
bool One(const std::string& name, const Args& args, const char* what, std::string& error) {
    if (args.size() == 1) return true;
    error = name + " takes " + what;
    return false;
}

}  // namespace

const std::map<std::string, SessionScenario::CommandRun>& SessionScenario::Commands() {
    // Built once, on first use, and shared by all instances: the entries are member pointers and
    // hold no object. `pause` and `resume` share one handler, which tells them apart by the name
    // it is given.
    static const std::map<std::string, CommandRun> commands = {
        {"seed", &SessionScenario::Seed},           {"area", &SessionScenario::Area},
        {"difficulty", &SessionScenario::Difficulty}, {"start", &SessionScenario::Start},
        {"press", &SessionScenario::Press},         {"tap", &SessionScenario::Tap},
        {"arrow", &SessionScenario::Arrow},         {"pause", &SessionScenario::Pause},
        {"resume", &SessionScenario::Pause},        {"autoplay", &SessionScenario::Autoplay},
        {"key", &SessionScenario::Key},             {"screenshot", &SessionScenario::Screenshot},
    };
    return commands;
}

bool SessionScenario::Command(const std::string& name, const Args& args, std::string& error) {
    // An empty result means the command is not a service's and the search goes on. A result of
    // false means it was theirs and failed, so it is returned at once with its own error. Both
    // sides know a `press`, so the services must decline one aimed at a game screen for it to
    // reach Press below.
    if (const auto handled = services_.Command(name, args, error)) return *handled;
    const auto found = Commands().find(name);
    if (found == Commands().end()) {
        error = "unknown command '" + name + "'";
        return false;
    }
    return (this->*found->second)(name, args, error);
}

bool SessionScenario::Seed(const std::string& name, const Args& args, std::string& error) {
    if (!One(name, args, "one whole number", error)) return false;
    std::uint32_t seed = 0;
    // Both results are needed. "12x" parses as 12 without an error code and is caught only because
    // `ptr` stops at the x, while 4294967296 is all digits and is caught by the range error in
    // `ec`. A sign or a leading space is refused too.
    auto [ptr, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), seed);
    if (ec != std::errc() || ptr != args[0].data() + args[0].size()) {
        error = "seed takes a whole number from 0 to 4294967295, not '" + args[0] + "'";
        return false;
    }
    // Changes only the numbers drawn after this point, so a script that needs a repeatable game
    // seeds before it starts one.
    session_.Engine().GetRandom().Seed(seed);
    return true;
}

bool SessionScenario::Area(const std::string& name, const Args& args, std::string& error) {
    if (!One(name, args, "an area name (Village or Egypt)", error)) return false;
    const auto area = ParseArea(args[0]);
    // The main area parses but is no choice for a game here, so it gets the same error as a
    // misspelt name.
    if (!area || *area == Levels::Main) {
        error = "unknown area '" + args[0] + "' (Village or Egypt)";
        return false;
    }
    GameManager::Instance()->selectedArea = *area;
    return true;
}

bool SessionScenario::Difficulty(const std::string& name, const Args& args, std::string& error) {
    if (!One(name, args, "a difficulty name", error)) return false;
    const auto difficulty = ParseDifficulty(args[0]);
    if (!difficulty) {
        error = "unknown difficulty '" + args[0] + "' (Easy, Medium, Hard or VeryHard)";
        return false;
    }
    GameManager::Instance()->selectedDifficulty = *difficulty;
    return true;
}

bool SessionScenario::Start(const std::string&, const Args& args, std::string& error) {
    // Refusing arguments makes a line such as `start Village` fail instead of starting a game in
    // whatever area was set before.
    if (!args.empty()) {
        error = "start takes nothing (set area and difficulty first)";
        return false;
    }
    return session_.StartGame(&error);
}

bool SessionScenario::Press(const std::string&, const Args& args, std::string& error) {
    // The dot test protects the splitting below: without a dot, find gives npos, and npos + 1
    // wraps to 0, so the whole text would serve as both screen and button name.
    if (args.empty() || args.size() > 2 || args[0].find('.') == std::string::npos) {
        error = "press takes SCREEN.NAME [ARG], e.g. press TitleWindow.OnPlay";
        return false;
    }
    const std::string& target = args[0];
    const auto screen = ParseScreen(target.substr(0, target.find('.')));
    if (!screen) {
        error = "unknown screen '" + target.substr(0, target.find('.')) + "'";
        return false;
    }
    ScreenPresser presser(session_.Pointers());
    // `press A.B` passes empty text as the button's argument, `press A.B 2` passes "2". The name
    // is everything after the first dot.
    engine::Pressable* button =
        presser.Find(*screen, target.substr(target.find('.') + 1), args.size() == 2 ? args[1] : "", error);
    // A null button ends the expression before Tap, so it is dereferenced only when one was found.
    return button && presser.Tap(*button, error);
}

bool SessionScenario::Tap(const std::string&, const Args& args, std::string& error) {
    // A wrong number of arguments is turned into missing numbers, so the one test below covers
    // both mistakes and args is not read out of range. `tap 540 960` is the centre of the canvas.
    const auto x = args.size() == 2 ? ParseNumber(args[0]) : std::nullopt;
    const auto y = args.size() == 2 ? ParseNumber(args[1]) : std::nullopt;
    if (!x || !y) {
        error = "tap takes X Y, reference canvas units from the top-left (1080 x 1920)";
        return false;
    }
    ScreenPresser(session_.Pointers()).TapAt({static_cast<float>(*x), static_cast<float>(*y)});
    return true;
}

bool SessionScenario::Arrow(const std::string& name, const Args& args, std::string& error) {
    if (!One(name, args, "a direction from 0 to 3", error)) return false;
    // Exactly one character from '0' to '3' keeps the subtraction below within 0 to 3: "2" becomes
    // '2' - '0' = 2, right. "12" and "-1" already fail on length.
    if (args[0].size() != 1 || args[0][0] < '0' || args[0][0] > '3') {
        error = "arrow takes 0 (left), 1 (up), 2 (right) or 3 (down), not '" + args[0] + "'";
        return false;
    }
    GameManager* manager = GameManager::Instance();
    PlayerInput* input = manager->player ? manager->player->GetComponent<PlayerInput>() : nullptr;
    if (!input) {
        error = "there is no snake to steer yet (start a game first)";
        return false;
    }
    input->OnMobileArrowButton(args[0][0] - '0');
    return true;
}

// pause and resume.
bool SessionScenario::Pause(const std::string& name, const Args&, std::string&) {
    // The score panel's own pause when it is up, so its buttons follow.
    const bool pause = name == "pause";
    GameManager* manager = GameManager::Instance();
    // OnPause serves both directions, so it is called only when the panel's state differs from the
    // wanted one; otherwise `resume` on a running game would pause it. A panel that is missing,
    // hidden or already in the wanted state leaves the call to the manager.
    auto* hud = ScreenLookup::Find<HUDPanel>(ScreenId::HUDPanel);
    if (hud && hud->Owner().ActiveInHierarchy() && hud->IsPaused() != pause)
        hud->OnPause();
    else if (pause)
        manager->PauseGame();
    else
        manager->UnpauseGame();
    return true;
}

bool SessionScenario::Autoplay(const std::string& name, const Args& args, std::string& error) {
    if (!One(name, args, "on or off", error)) return false;
    if (args[0] != "on" && args[0] != "off") {
        error = "autoplay takes on or off, not '" + args[0] + "'";
        return false;
    }
    // Read by AdvanceFrame, so the pilot takes over or lets go with the next frame.
    autoplay_ = args[0] == "on";
    return true;
}

bool SessionScenario::Key(const std::string& name, const Args& args, std::string& error) {
    if (!One(name, args, "a key name", error)) return false;
    const engine::Key key = engine::KeyFromName(args[0]);
    if (key == engine::Key::Unknown) {
        error = "unknown key '" + args[0] + "' (e.g. Left, Right, Up, Down, W, A, S, D, Escape, P, Space)";
        return false;
    }
    // Press and release are both handled before another frame runs, so a script's key works as a
    // short stroke and is not held down across frames.
    input_->Handle(engine::PlatformEvent::KeyDown(key));
    input_->Handle(engine::PlatformEvent::KeyUp(key));
    return true;
}

bool SessionScenario::Screenshot(const std::string& name, const Args& args, std::string& error) {
    if (!One(name, args, "a file name", error)) return false;
    if (!view_) {
        error = "screenshot needs drawing: run the script with --offscreen";
        return false;
    }
    // Reads the board back from the view, so it shows what was drawn last; a command run since
    // then is not in it until another frame is drawn.
    const engine::Image board = view_->ReadBoard();
    std::string problem;
    // An empty image skips the write, which leaves `problem` empty, and the message then says that
    // nothing has been drawn yet. When the write fails, its own text is used.
    if (board.Empty() || !engine::PngCodec::WriteFile(args[0], board, problem)) {
        error = "cannot write the screenshot: " + (problem.empty() ? std::string("nothing has been drawn yet") : problem);
        return false;
    }
    return true;
}

void SessionScenario::AdvanceFrame() {
    // A game that has quit runs no more frames, as a window's loop stops.
    if (session_.Engine().HasQuit()) return;
    // The pilot steers before the session advances, so its choice counts in this very frame. Both
    // get the same frame time.
    if (autoplay_) pilot_.Drive(session_.Engine(), frameTime_);
    // The frame itself can end the game, so the quit state is asked again before the input is
    // updated.
    session_.Advance(frameTime_);
    // A window run's event pump does this; a headless one has none.
    if (input_ == &ownInput_ && !session_.Engine().HasQuit()) ownInput_.Update();
}

namespace {

// What a field reads from: the session and the game's managers.
struct FieldSource {
    GameSession& session;
    InputMapper& input;
    GameManager& manager;
    // This pointer and the two after it may be null, so every reader in the table tests them
    // before use. The manager is a reference because Field returns before building this struct
    // when there is none.
    ScoreManager* score;
    PlayerController* controller;
    UIFramework::UIFrame* frame;
};

using FieldRead = std::string (*)(const FieldSource&);

// Such fields compare as text, so a script has to expect true or false, not 1 or 0.
std::string Flag(bool value) { return value ? "true" : "false"; }

// The plain fields (dump lists them), read while the game manager lives.
const std::map<std::string, FieldRead>& PlainFields() {
    using S = const FieldSource&;
    // The readers capture nothing, which lets them convert to plain function pointers; they work
    // from the FieldSource and global lookups alone. A name added here is also picked up by
    // AllFields. With their source missing, counts read 0, snake values "none" and window names
    // "None".
    static const std::map<std::string, FieldRead> fields = {
        {"state", [](S s) { return ToString(s.manager.gameState); }},
        {"activeLevel", [](S s) { return ToString(s.manager.activeLevel); }},
        {"selectedArea", [](S s) { return ToString(s.manager.selectedArea); }},
        {"selectedDifficulty", [](S s) { return ToString(s.manager.selectedDifficulty); }},
        {"score", [](S s) { return std::to_string(s.score ? s.score->CurrentScore() : 0); }},
        {"bestScore", [](S s) { return std::to_string(s.score ? s.score->BestScore() : 0); }},
        {"length", [](S s) { return std::to_string(s.score ? s.score->SnakeLength() : 0); }},
        {"lastScore", [](S s) { return std::to_string(s.score ? s.score->lastCurrentScore : 0); }},
        {"lastLength", [](S s) { return std::to_string(s.score ? s.score->lastSnakeLength : 0); }},
        {"nodes", [](S s) { return std::to_string(s.controller ? s.controller->Nodes().size() : 0); }},
        {"headX", [](S s) { return Head(s.controller, 0); }},
        {"headY", [](S s) { return Head(s.controller, 1); }},
        {"direction", [](S s) { return s.controller ? ToString(s.controller->direction) : std::string("none"); }},
        {"fruits", [](S s) { return std::to_string(CountItems(s.session.Engine(), false)); }},
        {"bombs", [](S s) { return std::to_string(CountItems(s.session.Engine(), true)); }},
        {"movementFrequency",
         [](S s) { return s.controller ? Number(s.controller->movementFrequency) : std::string("none"); }},
        {"timeScale", [](S s) { return Number(s.session.Engine().TimeScale()); }},
        {"music", [](S) { return ToString(SoundManager::MusicType()); }},
        {"gameTime", [](S s) { return Number(s.session.Engine().GetTime().time); }},
        {"frame", [](S s) { return std::to_string(s.session.Engine().GetTime().frameCount); }},
        {"window", [](S s) { return s.frame ? ScreenName(s.frame->CurrentWindow()) : std::string("None"); }},
        {"panels", [](S s) { return OpenPanels(s.frame); }},
        {"history", [](S s) { return s.frame ? Names(s.frame->WindowHistory()) : std::string("None"); }},
        {"queue", [](S s) { return s.frame ? Names(s.frame->WindowQueue()) : std::string("None"); }},
        {"inputBlocked", [](S) { return Flag(ScreenLookup::InputBlocked()); }},
        {"eyes", [](S) { return Eyes(); }},
        {"quit", [](S s) { return Flag(s.session.Engine().HasQuit()); }},
        {"levelIsLoaded", [](S s) { return Flag(s.manager.LevelIsLoaded()); }},
        {"showAdCounter", [](S s) { return std::to_string(s.manager.ShowAdCounter()); }},
        {"highlight",
         [](S s) {
             // Asks the same mapper that the `key` command feeds, so the highlight follows a
             // script's key strokes.
             engine::Pressable* lit = s.input.Navigator().Highlighted();
             return lit ? lit->Owner().Name() : std::string("None");
         }},
        {"screenshotPath",
         [](S s) { return s.manager.ScreenShotPath().empty() ? std::string("none") : s.manager.ScreenShotPath(); }},
    };
    return fields;
}

// "text.", "interactable.", "active." and "on." (a toggle) followed by SCREEN.FIELD.
std::optional<std::string> ScreenField(const std::string& name) {
    for (const char* kind : {"text.", "interactable.", "active.", "on."}) {
        const std::string prefix(kind);
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. "interactable.TitleWindow.OnPlay" loses its prefix and goes on as
        // "TitleWindow.OnPlay".
        if (name.rfind(prefix, 0) != 0) continue;
        engine::SceneObject* object = FieldObject(name.substr(prefix.size()));
        // A missing object, or one without the component asked for, gives nothing instead of
        // "false", so a wrong name in a script is not mistaken for a real state.
        if (!object) return std::nullopt;
        if (prefix == "active.") return Flag(object->ActiveInHierarchy());
        if (prefix == "interactable.") {
            auto* pressable = object->GetComponent<engine::Pressable>();
            if (!pressable) return std::nullopt;
            return Flag(pressable->IsInteractable());
        }
        if (prefix == "on.") {
            auto* toggle = object->GetComponent<engine::Toggle>();
            if (!toggle) return std::nullopt;
            return Flag(toggle->IsOn());
        }
        // Only "text." gets this far, because the other prefixes have returned by now.
        auto* text = object->GetComponent<engine::Text>();
        if (!text) return std::nullopt;
        return text->GetText();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SessionScenario::Field(const std::string& name) {
    // "prefs." has six characters, so the rest is the key. An absent key reads "none", which keeps
    // it apart from a stored 0; values are read as integers.
    if (name.rfind("prefs.", 0) == 0) {
        const std::string key = name.substr(6);
        if (!session_.Preferences().HasKey(key)) return std::string("none");
        return std::to_string(session_.Preferences().GetInt(key, 0));
    }
    // The log, like the preferences above and the services below, is answered before the manager
    // is needed, so it can be read without one.
    if (name == "log") {
        std::string all;
        for (const auto& line : session_.LogLines().Lines()) all += line.text + "\n";
        return all;
    }
    if (auto value = services_.Field(name)) return value;
    // The table has this field too, but the table is reached only with a live manager; answering
    // here lets a script check for a quit without one.
    if (name == "quit") return Flag(session_.Engine().HasQuit());
    GameManager* manager = GameManager::Instance();
    if (!manager) return std::nullopt;
    // A screen field that was not found falls through to the table, which has no names with a dot,
    // and so still ends as unknown.
    if (auto value = ScreenField(name)) return value;
    const auto found = PlainFields().find(name);
    if (found == PlainFields().end()) return std::nullopt;
    // Gathered anew for each read, so none of these pointers is kept after the call.
    const FieldSource source{session_, *input_, *manager, ScoreManager::Instance(), Controller(),
                             manager->Frame().Get()};
    return found->second(source);
}

std::map<std::string, std::string> SessionScenario::AllFields() {
    std::map<std::string, std::string> all;
    // Uses the table only for its names and reads through Field, so a dump shows what a single
    // read would, and fields that need the manager drop out when it is gone. Preferences, the log
    // and screen fields are not in the table, so this loop does not list them.
    for (const auto& [field, read] : PlainFields())
        if (auto value = Field(field)) all[field] = *value;
    services_.AddFields(all);
    return all;
}
